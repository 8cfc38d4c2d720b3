/*
 * Passing values to the constructor makes a reading stream for good; only the default constructor
 * gives a writing one.
 */
#include "packages/netsdk/SerializationStream.h"

namespace netsdk {

SerializationStream::SerializationStream(std::vector<StreamValue> values)
    : writing_(false), values_(std::move(values)) {}

void SerializationStream::SendNext(const StreamValue& value) {
    if (writing_ && values_.size() < kMaxStreamValues) {
        values_.push_back(value);
    }
}

} // namespace netsdk
