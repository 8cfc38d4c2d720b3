#pragma once

#include "packages/netsdk/WireFormat.h"

#include <cstddef>
#include <string>
#include <vector>

namespace netsdk::detail {

/// Appends a message's fields in wire order (WireFormat.h gives the layout). Its operations mirror
/// WireReader's, so one field list (VisitMessageFields) drives both directions.
class WireWriter {
public:
    /// Starts a message of `type`; the payload length is filled in by Finish.
    explicit WireWriter(MessageType type);

    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I32(std::int32_t value);
    void F32(float value);
    void Vec(const engine::Vector3& value);
    /// x, y, z, w.
    void Quat(const engine::Quaternion& value);
    /// Cut to kMaxNameLength bytes.
    void Text(const std::string& text);
    /// A tag byte (the alternative's position in StreamValue + 1), then the value.
    void Value(const StreamValue& value);
    /// The room options packed into one byte: visible 1, open 2, clean-up on leave 4.
    void RoomFlags(bool visible, bool open, bool cleanupCacheOnLeave);
    /// Checks only concern what is read.
    void Require(bool) {}

    /// A count byte, then `each` for the first `limit` items.
    template <typename T, typename Each>
    void List(const std::vector<T>& items, std::size_t limit, Each&& each) {
        const std::size_t count = items.size() < limit ? items.size() : limit;
        U8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            each(items[i]);
        }
    }

    /// The whole message with its header's payload length set.
    Bytes Finish();

private:
    void Scalar(float value);
    void Scalar(std::int32_t value);
    void Scalar(bool value);
    void Scalar(const engine::Vector3& value);
    void Scalar(const engine::Quaternion& value);

    Bytes bytes_;
};

} // namespace netsdk::detail
