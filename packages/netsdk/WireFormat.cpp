/*
 * Turns a Message into bytes and back. A message is a header of version, type and two-byte payload
 * length, followed by the fields its type uses in a fixed order, without names or padding. Encode
 * appends them through Writer; Decode checks the header and reads them through Reader. Both
 * switches must list the same fields in the same order, since Decode also demands that the last
 * field ends exactly at the end of the data. Writer shortens what is too long, while Reader
 * refuses it.
 */
#include "packages/netsdk/WireFormat.h"

#include <cmath>
#include <cstring>

namespace netsdk {
namespace {

// Sent before each value, so the numbers are part of the format: changing one breaks exchange with
// programs built before.
enum class ValueTag : std::uint8_t { Float = 1, Int = 2, Bool = 3, Vector3 = 4, Quaternion = 5 };

class Writer {
public:
    // The last two header bytes hold the payload length, unknown until Finish fills them in.
    explicit Writer(MessageType type) { bytes_ = {kWireVersion, static_cast<std::uint8_t>(type), 0, 0}; }

    void U8(std::uint8_t value) { bytes_.push_back(value); }
    // Low byte first whatever the machine's own order: 0x1234 goes out as 34 12.
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value & 0xff));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            U8(static_cast<std::uint8_t>((value >> shift) & 0xff));
        }
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // Sends the bit pattern, so the value arrives exactly; 1.0 goes out as 00 00 80 3f.
    void F32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    void Vec(const engine::Vector3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    // The order on the wire is x, y, z, w, unlike the constructor's w first; Reader::Quat turns it
    // back.
    void Quat(const engine::Quaternion& q) {
        F32(q.x);
        F32(q.y);
        F32(q.z);
        F32(q.w);
    }
    // One length byte, then the characters. Longer text is cut because Reader::Str would refuse
    // the whole message.
    void Str(const std::string& text) {
        const std::size_t length = text.size() > kMaxNameLength ? kMaxNameLength : text.size();
        U8(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    }
    void Value(const StreamValue& value) {
        if (const auto* f = std::get_if<float>(&value)) {
            U8(static_cast<std::uint8_t>(ValueTag::Float));
            F32(*f);
        } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
            U8(static_cast<std::uint8_t>(ValueTag::Int));
            I32(*i);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            U8(static_cast<std::uint8_t>(ValueTag::Bool));
            U8(*b ? 1 : 0);
        } else if (const auto* v = std::get_if<engine::Vector3>(&value)) {
            U8(static_cast<std::uint8_t>(ValueTag::Vector3));
            Vec(*v);
        } else {
            // Takes whatever is left, so a type added to StreamValue needs a branch of its own, or
            // std::get throws.
            U8(static_cast<std::uint8_t>(ValueTag::Quaternion));
            Quat(std::get<engine::Quaternion>(value));
        }
    }
    // The length leaves out the header and goes low byte first: a payload of 300 gives 2c 01. The
    // buffer is moved out, so the Writer is finished after this.
    Bytes Finish() {
        const std::size_t payload = bytes_.size() - kHeaderSize;
        bytes_[2] = static_cast<std::uint8_t>(payload & 0xff);
        bytes_[3] = static_cast<std::uint8_t>(payload >> 8);
        return std::move(bytes_);
    }

private:
    Bytes bytes_;
};

/// Reads fields in order; the first bad field makes every later read fail.
class Reader {
public:
    // Needs size to be at least kHeaderSize, which Decode checks first; otherwise the subtraction
    // in Need would wrap around.
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), at_(kHeaderSize) {}

    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == size_; }

    std::uint8_t U8() {
        if (!Need(1)) {
            return 0;
        }
        return data_[at_++];
    }
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    std::uint32_t U32() {
        // Asks for all four bytes at once, so a value cut short is not read in part.
        if (!Need(4)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(data_[at_++]) << (8 * i);
        }
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() {
        const std::uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // NaN and infinity are refused, as they would otherwise end up in stored poses and be
        // relayed to the whole room.
        if (!std::isfinite(value)) {
            ok_ = false;
            return 0.0f;
        }
        return value;
    }
    bool Bool() {
        const std::uint8_t value = U8();
        if (value > 1) {
            ok_ = false;
        }
        return value == 1;
    }
    engine::Vector3 Vec() {
        const float x = F32();
        const float y = F32();
        return {x, y, F32()};
    }
    engine::Quaternion Quat() {
        const float x = F32();
        const float y = F32();
        const float z = F32();
        const float w = F32();
        // Only unit rotations are meaningful; anything far from one is garbage, not a pose.
        const float lengthSquared = x * x + y * y + z * z + w * w;
        // Allows for rounding in the sender's floats: (0, 0, 0, 1) has squared length 1 and
        // passes, (0, 0, 0, 0.9) has 0.81 and is refused.
        if (ok_ && std::fabs(lengthSquared - 1.0f) > 0.01f) {
            ok_ = false;
        }
        return {w, x, y, z};
    }
    std::string Str() {
        const std::uint8_t length = U8();
        if (length > kMaxNameLength || !Need(length)) {
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        // Only printable ASCII passes, which keeps line breaks in a name out of the log. Bytes
        // from 0x80 up fail whether char is signed or not. Empty text is accepted; handlers that
        // need some check for it.
        for (char c : text) {
            if (c < 0x20 || c > 0x7e) {
                ok_ = false;
            }
        }
        return text;
    }
    // A tag read past the end comes back as 0, which is no tag, so it falls through to the failure
    // below.
    StreamValue Value() {
        switch (static_cast<ValueTag>(U8())) {
        case ValueTag::Float:
            return F32();
        case ValueTag::Int:
            return I32();
        case ValueTag::Bool:
            return Bool();
        case ValueTag::Vector3:
            return Vec();
        case ValueTag::Quaternion:
            return Quat();
        }
        ok_ = false;
        return 0.0f;
    }

private:
    bool Need(std::size_t count) {
        // Compares with what is left instead of adding to at_, which could overflow; at_ never
        // passes size_, so the subtraction cannot wrap.
        if (!ok_ || size_ - at_ < count) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_;
    bool ok_ = true;
};

void WriteValues(Writer& writer, const std::vector<StreamValue>& values) {
    // The count byte and the loop use the same cut number; if they differed, the reader would lose
    // its place.
    const std::size_t count = values.size() > kMaxStreamValues ? kMaxStreamValues : values.size();
    writer.U8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        writer.Value(values[i]);
    }
}

std::vector<StreamValue> ReadValues(Reader& reader) {
    const std::uint8_t count = reader.U8();
    if (count > kMaxStreamValues) {
        return {};
    }
    std::vector<StreamValue> values;
    values.reserve(count);
    // Stops at the first bad value. The partial list does no harm, because Decode then rejects the
    // message.
    for (std::uint8_t i = 0; i < count && reader.ok(); ++i) {
        values.push_back(reader.Value());
    }
    return values;
}

// One bit per option: visible 1, open 2, cleanup 4. A visible, open room that keeps its objects
// gives 3.
std::uint8_t RoomFlags(const Message& m) {
    return static_cast<std::uint8_t>((m.visible ? 1 : 0) | (m.open ? 2 : 0) |
                                     (m.cleanupCacheOnLeave ? 4 : 0));
}

} // namespace

// Writes only the fields listed for the type; others set in the Message are left out without
// notice.
Bytes Encode(const Message& m) {
    Writer w(m.type);
    switch (m.type) {
    case MessageType::Hello:
        w.Str(m.text);
        w.Str(m.nickname);
        break;
    case MessageType::JoinRandom:
    case MessageType::LeaveRoom:
        break;
    case MessageType::CreateRoom:
        w.Str(m.text);
        w.U8(m.maxPlayers);
        w.U8(RoomFlags(m));
        break;
    case MessageType::LoadScene:
    case MessageType::SceneLoaded:
        w.I32(m.scene);
        break;
    case MessageType::Instantiate:
        w.U32(m.viewId);
        w.Str(m.text);
        w.Vec(m.position);
        w.Quat(m.rotation);
        w.U8(m.group);
        break;
    case MessageType::Destroy:
    case MessageType::Destroyed:
        w.U32(m.viewId);
        break;
    case MessageType::Stream:
    case MessageType::Streamed:
        w.U32(m.viewId);
        WriteValues(w, m.values);
        break;
    case MessageType::Welcome:
    case MessageType::RoomCount:
    case MessageType::JoinRandomFailed:
        w.U16(m.roomCount);
        break;
    case MessageType::Joined:
        w.Str(m.text);
        w.U8(m.maxPlayers);
        w.U32(m.actor);
        w.U32(m.master);
        w.I32(m.scene);
        // Fits one byte, as a room's own limit is one.
        w.U8(static_cast<std::uint8_t>(m.players.size()));
        for (const PlayerEntry& player : m.players) {
            w.U32(player.actor);
            w.Str(player.nickname);
        }
        break;
    case MessageType::CreateRoomFailed:
    case MessageType::Refused:
        w.Str(m.text);
        break;
    case MessageType::PlayerJoined:
        w.U32(m.actor);
        w.Str(m.nickname);
        break;
    case MessageType::PlayerLeft:
        w.U32(m.actor);
        w.U32(m.master);
        break;
    case MessageType::Spawned:
        w.U32(m.actor);
        w.U32(m.viewId);
        w.Str(m.text);
        w.Vec(m.position);
        w.Quat(m.rotation);
        w.U8(m.group);
        break;
    }
    return w.Finish();
}

// Gives nothing unless the whole message is valid. Size and null are tested before the first byte
// is read.
std::optional<Message> Decode(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < kHeaderSize || size > kMaxMessageSize || data[0] != kWireVersion) {
        return std::nullopt;
    }
    const std::size_t payload = static_cast<std::size_t>(data[2]) | (static_cast<std::size_t>(data[3]) << 8);
    // The stated length must match what arrived, so neither cut nor padded messages get through.
    if (payload != size - kHeaderSize) {
        return std::nullopt;
    }
    Message m;
    m.type = static_cast<MessageType>(data[1]);
    Reader r(data, size);
    switch (m.type) {
    case MessageType::Hello:
        m.text = r.Str();
        m.nickname = r.Str();
        break;
    case MessageType::JoinRandom:
    case MessageType::LeaveRoom:
        break;
    case MessageType::CreateRoom: {
        m.text = r.Str();
        m.maxPlayers = r.U8();
        const std::uint8_t flags = r.U8();
        // 7 is all three options together; a higher value has bits that mean nothing here.
        if (flags > 7) {
            return std::nullopt;
        }
        m.visible = flags & 1;
        m.open = flags & 2;
        m.cleanupCacheOnLeave = flags & 4;
        break;
    }
    case MessageType::LoadScene:
    case MessageType::SceneLoaded:
        m.scene = r.I32();
        // A failed read gives 0 and passes this test, but the AtEnd check below catches it.
        if (m.scene < 0) {
            return std::nullopt;
        }
        break;
    case MessageType::Instantiate:
        m.viewId = r.U32();
        m.text = r.Str();
        m.position = r.Vec();
        m.rotation = r.Quat();
        m.group = r.U8();
        break;
    case MessageType::Destroy:
    case MessageType::Destroyed:
        m.viewId = r.U32();
        break;
    case MessageType::Stream:
    case MessageType::Streamed:
        m.viewId = r.U32();
        m.values = ReadValues(r);
        break;
    case MessageType::Welcome:
    case MessageType::RoomCount:
    case MessageType::JoinRandomFailed:
        m.roomCount = r.U16();
        break;
    case MessageType::Joined: {
        m.text = r.Str();
        m.maxPlayers = r.U8();
        m.actor = r.U32();
        m.master = r.U32();
        // Negative values are allowed here, unlike above, because a room without a loaded scene
        // reports -1.
        m.scene = r.I32();
        const std::uint8_t count = r.U8();
        for (std::uint8_t i = 0; i < count && r.ok(); ++i) {
            PlayerEntry player;
            player.actor = r.U32();
            player.nickname = r.Str();
            m.players.push_back(std::move(player));
        }
        break;
    }
    case MessageType::CreateRoomFailed:
    case MessageType::Refused:
        m.text = r.Str();
        break;
    case MessageType::PlayerJoined:
        m.actor = r.U32();
        m.nickname = r.Str();
        break;
    case MessageType::PlayerLeft:
        m.actor = r.U32();
        m.master = r.U32();
        break;
    case MessageType::Spawned:
        m.actor = r.U32();
        m.viewId = r.U32();
        m.text = r.Str();
        m.position = r.Vec();
        m.rotation = r.Quat();
        m.group = r.U8();
        break;
    default:
        return std::nullopt;
    }
    // The only place where failed reads are noticed, so a case may carry on after a bad field but
    // must not skip this.
    if (!r.AtEnd()) {
        return std::nullopt;
    }
    return m;
}

} // namespace netsdk
