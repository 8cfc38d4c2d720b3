/*
 * Builds one message in a single growing buffer. The constructor lays down the version, the type
 * and two placeholder length bytes, the field methods append behind them, and Finish fills in the
 * length and gives the buffer away. A writer therefore serves one message, with Finish called
 * last.
 */
#include "packages/netsdk/detail/WireWriter.h"

#include <cstring>
#include <variant>

namespace netsdk::detail {

WireWriter::WireWriter(MessageType type) : bytes_{kWireVersion, static_cast<std::uint8_t>(type), 0, 0} {}

void WireWriter::U8(std::uint8_t value) {
    bytes_.push_back(value);
}

void WireWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value & 0xff));
    U8(static_cast<std::uint8_t>(value >> 8));
}

// Lowest byte first: 0x01020304 goes out as 04 03 02 01.
void WireWriter::U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        U8(static_cast<std::uint8_t>((value >> shift) & 0xff));
    }
}

void WireWriter::I32(std::int32_t value) {
    U32(static_cast<std::uint32_t>(value));
}

void WireWriter::F32(float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void WireWriter::Vec(const engine::Vector3& value) {
    F32(value.x);
    F32(value.y);
    F32(value.z);
}

void WireWriter::Quat(const engine::Quaternion& value) {
    F32(value.x);
    F32(value.y);
    F32(value.z);
    F32(value.w);
}

void WireWriter::Text(const std::string& text) {
    // The prefix must state the cut length, or the reader would take the following fields for
    // text.
    const std::size_t length = text.size() > kMaxNameLength ? kMaxNameLength : text.size();
    U8(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

void WireWriter::Value(const StreamValue& value) {
    // Reordering StreamValue's alternatives changes these tags, so both ends must agree on the
    // order.
    U8(static_cast<std::uint8_t>(value.index() + 1));
    std::visit([this](const auto& held) { Scalar(held); }, value);
}

void WireWriter::Scalar(float value) {
    F32(value);
}

void WireWriter::Scalar(std::int32_t value) {
    I32(value);
}

void WireWriter::Scalar(bool value) {
    U8(value ? 1 : 0);
}

void WireWriter::Scalar(const engine::Vector3& value) {
    Vec(value);
}

void WireWriter::Scalar(const engine::Quaternion& value) {
    Quat(value);
}

void WireWriter::RoomFlags(bool visible, bool open, bool cleanupCacheOnLeave) {
    U8(static_cast<std::uint8_t>((visible ? 1 : 0) | (open ? 2 : 0) | (cleanupCacheOnLeave ? 4 : 0)));
}

Bytes WireWriter::Finish() {
    // The header is not counted. A payload of 300 bytes is stored as 44, 1; two bytes hold at most
    // 65535.
    const std::size_t payload = bytes_.size() - kHeaderSize;
    bytes_[2] = static_cast<std::uint8_t>(payload & 0xff);
    bytes_[3] = static_cast<std::uint8_t>(payload >> 8);
    // A member is not moved on return by itself; without std::move the buffer would be copied.
    return std::move(bytes_);
}

} // namespace netsdk::detail
