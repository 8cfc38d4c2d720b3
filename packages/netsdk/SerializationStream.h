#pragma once

#include "packages/netsdk/WireFormat.h"

#include <cstddef>
#include <vector>

namespace netsdk {

/// The values one observed object writes for the others, or reads from its owner's update.
/// Readers take values in the order the writer sent them.
class SerializationStream {
public:
    /// A stream to write into.
    SerializationStream() = default;
    /// A stream reading `values`.
    explicit SerializationStream(std::vector<StreamValue> values);

    bool isWriting() const { return writing_; }
    bool isReading() const { return !writing_; }

    /// Appends a value; ignored on a reading stream or once kMaxStreamValues were written.
    void SendNext(const StreamValue& value);
    /// Takes the next value into `out` when it has type T; false (and `out` untouched) when the
    /// stream is at its end or the value has another type.
    template <typename T> bool Receive(T& out) {
        if (writing_ || next_ >= values_.size()) {
            return false;
        }
        if (const T* value = std::get_if<T>(&values_[next_])) {
            out = *value;
            ++next_;
            return true;
        }
        return false;
    }

    const std::vector<StreamValue>& values() const { return values_; }

private:
    bool writing_ = true;
    std::vector<StreamValue> values_;
    std::size_t next_ = 0;
};

/// A component that shares its state through its object's NetworkView.
class Observable {
public:
    virtual ~Observable() = default;
    /// Called at the send rate on the owner's copy with a writing stream, and on every other copy
    /// with a reading stream when the owner's update arrives.
    virtual void OnSerializeView(SerializationStream& stream) = 0;
};

} // namespace netsdk
