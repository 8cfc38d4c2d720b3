#pragma once

#include "packages/netsdk/WireFormat.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace netsdk::detail {

/// Reads a message's fields in wire order into the given places, validating each (WireFormat.h gives
/// the rules). The first bad field makes every later read fail and leaves its target as it was or
/// zero. Its operations mirror WireWriter's, so one field list (VisitMessageFields) drives both.
class WireReader {
public:
    /// Reads the payload that follows the header of the `size` bytes at `data`.
    WireReader(const std::uint8_t* data, std::size_t size);

    /// Every field so far was well formed.
    bool ok() const { return ok_; }
    /// Every field was well formed and the payload is used up.
    bool AtEnd() const { return ok_ && at_ == size_; }

    void U8(std::uint8_t& value);
    void U16(std::uint16_t& value);
    void U32(std::uint32_t& value);
    void I32(std::int32_t& value);
    /// Finite only.
    void F32(float& value);
    void Vec(engine::Vector3& value);
    /// x, y, z, w; unit length only.
    void Quat(engine::Quaternion& value);
    /// Up to kMaxNameLength printable ASCII bytes.
    void Text(std::string& text);
    /// A known tag, then a valid value of its kind.
    void Value(StreamValue& value);
    /// The room options from one byte; bits other than 1, 2 and 4 are malformed.
    void RoomFlags(bool& visible, bool& open, bool& cleanupCacheOnLeave);
    /// A field just read breaks a rule of its own.
    void Require(bool holds);

    /// A count byte of at most `limit`, then `each` on that many fresh items appended to `items`.
    template <typename T, typename Each> void List(std::vector<T>& items, std::size_t limit, Each&& each) {
        std::uint8_t count = 0;
        U8(count);
        Require(count <= limit);
        for (std::uint8_t i = 0; i < count && ok_; ++i) {
            T item{};
            each(item);
            items.push_back(std::move(item));
        }
    }

private:
    bool Need(std::size_t count);
    void Scalar(float& value);
    void Scalar(std::int32_t& value);
    void Scalar(bool& value);
    void Scalar(engine::Vector3& value);
    void Scalar(engine::Quaternion& value);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_;
    bool ok_ = true;
};

} // namespace netsdk::detail
