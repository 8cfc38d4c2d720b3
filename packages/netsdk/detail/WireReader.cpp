/*
 * Decodes a message payload into caller-supplied fields, least significant byte first. Integer
 * reads pass through Need, which checks the bytes left before at_ advances, and the larger readers
 * are built from them. A failure clears ok_ for good, so a caller can run a whole field list and
 * check ok() or AtEnd() once afterwards. Targets may hold partial or rejected data until that
 * check passes.
 */
#include "packages/netsdk/detail/WireReader.h"

#include <cmath>
#include <cstring>
#include <variant>

namespace netsdk::detail {
namespace {

/// The StreamValue holding a zero of its alternative number `index`.
template <std::size_t... I> StreamValue ZeroOf(std::size_t index, std::index_sequence<I...>) {
    // The fold tests each alternative number in turn, and the one equal to `index` replaces the
    // default value.
    StreamValue zero;
    ((index == I ? void(zero.emplace<I>()) : void()), ...);
    return zero;
}

} // namespace

// `size` must be at least kHeaderSize, because Need subtracts at_ from it without a sign.
WireReader::WireReader(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(size), at_(kHeaderSize) {}

bool WireReader::Need(std::size_t count) {
    if (!ok_ || size_ - at_ < count) {
        ok_ = false;
        return false;
    }
    return true;
}

void WireReader::Require(bool holds) {
    if (!holds) {
        ok_ = false;
    }
}

void WireReader::U8(std::uint8_t& value) {
    if (Need(1)) {
        value = data_[at_++];
    }
}

void WireReader::U16(std::uint16_t& value) {
    if (Need(2)) {
        // Bytes 0x34, 0x12 give 0x1234.
        value = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
    }
}

void WireReader::U32(std::uint32_t& value) {
    if (!Need(4)) {
        return;
    }
    value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(data_[at_++]) << (8 * i);
    }
}

// Unlike U32, a failed read here overwrites the target with 0.
void WireReader::I32(std::int32_t& value) {
    std::uint32_t bits = 0;
    U32(bits);
    value = static_cast<std::int32_t>(bits);
}

void WireReader::F32(float& value) {
    std::uint32_t bits = 0;
    U32(bits);
    float read = 0.0f;
    std::memcpy(&read, &bits, sizeof read);
    Require(std::isfinite(read));
    value = ok_ ? read : 0.0f;
}

void WireReader::Vec(engine::Vector3& value) {
    F32(value.x);
    F32(value.y);
    F32(value.z);
}

// The tolerance applies to the squared length: a length of 1.004 gives about 1.008 and passes,
// 1.006 gives about 1.012 and fails.
void WireReader::Quat(engine::Quaternion& value) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    F32(x);
    F32(y);
    F32(z);
    F32(w);
    // Only unit rotations are meaningful; anything far from one is garbage, not a pose.
    Require(std::fabs(x * x + y * y + z * z + w * w - 1.0f) <= 0.01f);
    // The wire carries w last, but the quaternion is built with w first.
    value = {w, x, y, z};
}

void WireReader::Text(std::string& text) {
    std::uint8_t length = 0;
    U8(length);
    Require(length <= kMaxNameLength);
    // Also stops here when the length was refused, so `text` keeps its old content.
    if (!Need(length)) {
        return;
    }
    text.assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    for (char c : text) {
        // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7e).
        Require(c >= 0x20 && c <= 0x7e);
    }
}

void WireReader::Value(StreamValue& value) {
    std::uint8_t tag = 0;
    U8(tag);
    constexpr std::size_t kinds = std::variant_size_v<StreamValue>;
    Require(tag >= 1 && tag <= kinds);
    if (!ok_) {
        return;
    }
    // The alternative must be in place before the visit, since its type picks the Scalar overload;
    // tag 1 selects index 0.
    value = ZeroOf(tag - 1u, std::make_index_sequence<kinds>{});
    std::visit([this](auto& held) { Scalar(held); }, value);
}

void WireReader::Scalar(float& value) {
    F32(value);
}

void WireReader::Scalar(std::int32_t& value) {
    I32(value);
}

void WireReader::Scalar(bool& value) {
    std::uint8_t byte = 0;
    U8(byte);
    Require(byte <= 1);
    value = byte == 1;
}

void WireReader::Scalar(engine::Vector3& value) {
    Vec(value);
}

void WireReader::Scalar(engine::Quaternion& value) {
    Quat(value);
}

void WireReader::RoomFlags(bool& visible, bool& open, bool& cleanupCacheOnLeave) {
    std::uint8_t flags = 0;
    U8(flags);
    // 7 is 1 + 2 + 4; a byte of 5 means visible and clean-up, but not open.
    Require(flags <= 7);
    visible = flags & 1;
    open = flags & 2;
    cleanupCacheOnLeave = flags & 4;
}

} // namespace netsdk::detail
