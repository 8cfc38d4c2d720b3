#include "packages/netsdk/WireFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using netsdk::Bytes;
using netsdk::Decode;
using netsdk::Encode;
using netsdk::Message;
using netsdk::MessageType;

namespace {

// A valid message for the other tests to compare or spoil. The name's 11 bytes fix the offsets
// further down, so changing it means changing those too. The rotation has unit length, as Decode
// demands.
Message Spawn() {
    Message m;
    m.type = MessageType::Spawned;
    m.actor = 2;
    m.viewId = 2001;
    m.text = "Firefighter";
    m.position = {1.5f, -2.0f, 30.25f};
    m.rotation = {0.70710678f, 0.0f, 0.70710678f, 0.0f};
    m.group = 3;
    return m;
}

TEST(WireFormat, MessagesSurviveTheRoundTripFieldForField) {
    const Message spawned = Spawn();
    const auto decoded = Decode(Encode(spawned));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->type, MessageType::Spawned);
    EXPECT_EQ(decoded->actor, 2u);
    EXPECT_EQ(decoded->viewId, 2001u);
    EXPECT_EQ(decoded->text, "Firefighter");
    EXPECT_EQ(decoded->position, spawned.position);
    EXPECT_EQ(decoded->rotation, spawned.rotation);
    EXPECT_EQ(decoded->group, 3);

    Message joined;
    joined.type = MessageType::Joined;
    joined.text = "Room42";
    joined.maxPlayers = 20;
    joined.actor = 3;
    joined.master = 1;
    joined.scene = 4;
    joined.players = {{1, "Player7"}, {3, "Player9"}};
    const auto room = Decode(Encode(joined));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->text, "Room42");
    EXPECT_EQ(room->master, 1u);
    EXPECT_EQ(room->scene, 4);
    ASSERT_EQ(room->players.size(), 2u);
    EXPECT_EQ(room->players[1].nickname, "Player9");

    Message stream;
    stream.type = MessageType::Stream;
    stream.viewId = 1001;
    // Holds one value of each of five kinds, with a negative integer among them, so a mixed-up
    // tag, order or sign shows in the comparison.
    stream.values = {engine::Vector3{1, 2, 3}, engine::Quaternion{1, 0, 0, 0}, 2.5f, std::int32_t{-7}, true};
    const auto values = Decode(Encode(stream));
    ASSERT_TRUE(values);
    EXPECT_EQ(values->values, stream.values);

    Message create;
    create.type = MessageType::CreateRoom;
    create.text = "Room1";
    create.maxPlayers = 20;
    // This flag differs from the two below, so a decoder that swaps it with either of them is
    // caught.
    create.visible = true;
    create.open = false;
    create.cleanupCacheOnLeave = false;
    const auto options = Decode(Encode(create));
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->visible);
    EXPECT_FALSE(options->open);
    EXPECT_FALSE(options->cleanupCacheOnLeave);
}

TEST(WireFormat, HeaderCarriesVersionTypeAndExactPayloadLength) {
    const Bytes bytes = Encode(Spawn());
    ASSERT_GE(bytes.size(), netsdk::kHeaderSize);
    EXPECT_EQ(bytes[0], netsdk::kWireVersion);
    EXPECT_EQ(bytes[1], static_cast<std::uint8_t>(MessageType::Spawned));
    // The length takes two bytes, low byte first, and leaves out the header itself.
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<int>(bytes.size() - netsdk::kHeaderSize));
}

// Offsets into an encoded Spawned message: header 4, actor 4, view 4, name length 1 + 11.
constexpr std::size_t kNameAt = 12;
// Works out to 24, and the rotation then starts at 36, after three floats of 4 bytes.
constexpr std::size_t kPositionAt = kNameAt + 1 + 11;
constexpr std::size_t kRotationAt = kPositionAt + 12;

// Copies the raw bytes, because a float inside the message need not lie on an aligned address. It
// overwrites in place, so the message length stays the same.
void PutFloat(Bytes& bytes, std::size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

TEST(WireFormat, AnythingMalformedIsRefused) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*spoil)(Bytes&);
    };
    const Case cases[] = {
        {"truncated", [](Bytes& b) { b.pop_back(); }},
        {"trailing byte", [](Bytes& b) { b.push_back(0); }},
        {"length mismatch", [](Bytes& b) { b[2] = static_cast<std::uint8_t>(b[2] + 1); }},
        {"other version", [](Bytes& b) { b[0] = netsdk::kWireVersion + 1; }},
        {"unknown type", [](Bytes& b) { b[1] = 99; }},
        {"header only", [](Bytes& b) { b.resize(2); }},
        {"control character in a name", [](Bytes& b) { b[kNameAt + 1] = '\n'; }},
        {"name longer than its bytes", [](Bytes& b) { b[kNameAt] = 200; }},
        {"not a number", [](Bytes& b) { PutFloat(b, kPositionAt, std::nanf("")); }},
        {"infinite", [](Bytes& b) { PutFloat(b, kPositionAt + 4, std::numeric_limits<float>::infinity()); }},
        {"rotation not unit length", [](Bytes& b) { PutFloat(b, kRotationAt, 3.0f); }},
        {"oversized",
         [](Bytes& b) {
             b.resize(netsdk::kMaxMessageSize + 1, 0);
             // The length field is updated to match the new size, so a mismatch there cannot be
             // what gets this case refused.
             const std::size_t payload = b.size() - netsdk::kHeaderSize;
             b[2] = static_cast<std::uint8_t>(payload & 0xff);
             b[3] = static_cast<std::uint8_t>(payload >> 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = Encode(Spawn());
        // Proves the message was good before it is spoiled, so the refusal that follows comes from
        // that one change.
        ASSERT_TRUE(Decode(bytes));
        c.spoil(bytes);
        EXPECT_FALSE(Decode(bytes));
    }
}

TEST(WireFormat, StreamsRefuseUnknownValueTagsAndTooManyValues) {
    Message stream;
    stream.type = MessageType::Stream;
    stream.viewId = 1001;
    stream.values = {true};
    Bytes bytes = Encode(stream);
    bytes[bytes.size() - 2] = 9; // the value's tag
    EXPECT_FALSE(Decode(bytes));

    bytes = Encode(stream);
    bytes.back() = 2; // a bool must be 0 or 1
    EXPECT_FALSE(Decode(bytes));

    bytes = Encode(stream);
    bytes[bytes.size() - 3] = netsdk::kMaxStreamValues + 1; // the value count
    EXPECT_FALSE(Decode(bytes));

    stream.values.clear();
    bytes = Encode(stream);
    bytes.back() = netsdk::kMaxStreamValues + 1; // a count over the limit, with no values behind it
    EXPECT_FALSE(Decode(bytes));
}

// The wire layout spelled out byte by byte, apart from the codec, so that the bytes peers exchange
// cannot drift when the codec changes.
class Layout {
public:
    explicit Layout(MessageType type) : bytes_{netsdk::kWireVersion, static_cast<std::uint8_t>(type), 0, 0} {}

    Layout& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    Layout& U16(std::uint16_t value) { return U8(value & 0xff).U8(value >> 8); }
    Layout& U32(std::uint32_t value) { return U16(value & 0xffff).U16(value >> 16); }
    Layout& F32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    Layout& Text(const std::string& text) {
        U8(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Bytes Done() const {
        Bytes done = bytes_;
        const std::size_t payload = done.size() - netsdk::kHeaderSize;
        done[2] = static_cast<std::uint8_t>(payload & 0xff);
        done[3] = static_cast<std::uint8_t>(payload >> 8);
        return done;
    }

private:
    Bytes bytes_;
};

Message Of(
    MessageType type, void (*fill)(Message&) = [](Message&) {}) {
    Message m;
    m.type = type;
    fill(m);
    return m;
}

TEST(WireFormat, EveryMessageHasItsExactBytesBothWays) {
    using T = MessageType;
    struct Case {
        const char* what;
        Message message;
        Bytes bytes;
    };
    const Case cases[] = {
        {"Hello",
         Of(T::Hello,
            [](Message& m) {
                m.text = "1.0.3";
                m.nickname = "Player7";
            }),
         Layout(T::Hello).Text("1.0.3").Text("Player7").Done()},
        {"JoinRandom", Of(T::JoinRandom), Layout(T::JoinRandom).Done()},
        {"CreateRoom",
         Of(T::CreateRoom,
            [](Message& m) {
                m.text = "Room1";
                m.maxPlayers = 20;
                m.visible = true;
                m.open = false;
                m.cleanupCacheOnLeave = true;
            }),
         Layout(T::CreateRoom).Text("Room1").U8(20).U8(1 | 4).Done()},
        {"LeaveRoom", Of(T::LeaveRoom), Layout(T::LeaveRoom).Done()},
        {"LoadScene", Of(T::LoadScene, [](Message& m) { m.scene = 3; }), Layout(T::LoadScene).U32(3).Done()},
        {"Instantiate",
         Of(T::Instantiate,
            [](Message& m) {
                m.viewId = 1001;
                m.text = "Firefighter";
                m.position = {1.5f, -2.0f, 30.25f};
                m.rotation = {0.6f, 0.0f, 0.8f, 0.0f};
                m.group = 2;
            }),
         Layout(T::Instantiate)
             .U32(1001)
             .Text("Firefighter")
             .F32(1.5f)
             .F32(-2.0f)
             .F32(30.25f)
             .F32(0.0f)
             .F32(0.8f)
             .F32(0.0f)
             .F32(0.6f)
             .U8(2)
             .Done()},
        {"Destroy", Of(T::Destroy, [](Message& m) { m.viewId = 2002; }), Layout(T::Destroy).U32(2002).Done()},
        {"Stream",
         Of(T::Stream,
            [](Message& m) {
                m.viewId = 1001;
                m.values = {2.5f, std::int32_t{-7}, false, engine::Vector3{1, 2, 3},
                            engine::Quaternion{0.0f, 1.0f, 0.0f, 0.0f}};
            }),
         Layout(T::Stream)
             .U32(1001)
             .U8(5)
             .U8(1)
             .F32(2.5f)
             .U8(2)
             .U32(0xfffffff9u)
             .U8(3)
             .U8(0)
             .U8(4)
             .F32(1)
             .F32(2)
             .F32(3)
             .U8(5)
             .F32(1)
             .F32(0)
             .F32(0)
             .F32(0)
             .Done()},
        {"Welcome", Of(T::Welcome, [](Message& m) { m.roomCount = 300; }),
         Layout(T::Welcome).U16(300).Done()},
        {"RoomCount", Of(T::RoomCount, [](Message& m) { m.roomCount = 4; }),
         Layout(T::RoomCount).U16(4).Done()},
        {"Joined",
         Of(T::Joined,
            [](Message& m) {
                m.text = "Room42";
                m.maxPlayers = 20;
                m.actor = 3;
                m.master = 1;
                m.scene = -1;
                m.players = {{1, "Player7"}, {3, "Player9"}};
            }),
         Layout(T::Joined)
             .Text("Room42")
             .U8(20)
             .U32(3)
             .U32(1)
             .U32(0xffffffffu)
             .U8(2)
             .U32(1)
             .Text("Player7")
             .U32(3)
             .Text("Player9")
             .Done()},
        {"JoinRandomFailed", Of(T::JoinRandomFailed, [](Message& m) { m.roomCount = 0; }),
         Layout(T::JoinRandomFailed).U16(0).Done()},
        {"CreateRoomFailed", Of(T::CreateRoomFailed, [](Message& m) { m.text = "Room exists"; }),
         Layout(T::CreateRoomFailed).Text("Room exists").Done()},
        {"PlayerJoined",
         Of(T::PlayerJoined,
            [](Message& m) {
                m.actor = 4;
                m.nickname = "Player3";
            }),
         Layout(T::PlayerJoined).U32(4).Text("Player3").Done()},
        {"PlayerLeft",
         Of(T::PlayerLeft,
            [](Message& m) {
                m.actor = 1;
                m.master = 3;
            }),
         Layout(T::PlayerLeft).U32(1).U32(3).Done()},
        {"SceneLoaded", Of(T::SceneLoaded, [](Message& m) { m.scene = 0; }),
         Layout(T::SceneLoaded).U32(0).Done()},
        {"Spawned", Spawn(),
         Layout(T::Spawned)
             .U32(2)
             .U32(2001)
             .Text("Firefighter")
             .F32(1.5f)
             .F32(-2.0f)
             .F32(30.25f)
             .F32(0.0f)
             .F32(0.70710678f)
             .F32(0.0f)
             .F32(0.70710678f)
             .U8(3)
             .Done()},
        {"Destroyed", Of(T::Destroyed, [](Message& m) { m.viewId = 3001; }),
         Layout(T::Destroyed).U32(3001).Done()},
        {"Streamed", Of(T::Streamed, [](Message& m) { m.viewId = 1002; }),
         Layout(T::Streamed).U32(1002).U8(0).Done()},
        {"Refused", Of(T::Refused, [](Message& m) { m.text = "Wrong game version"; }),
         Layout(T::Refused).Text("Wrong game version").Done()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Encode(c.message), c.bytes);
        const auto decoded = Decode(c.bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->type, c.message.type);
        EXPECT_EQ(Encode(*decoded), c.bytes);
    }
}

TEST(WireFormat, OverlongNamesAndValueListsAreCutToTheirLimits) {
    Message hello = Of(MessageType::Hello);
    hello.text = std::string(40, 'v');
    hello.nickname = "Player7";
    const Bytes bytes = Encode(hello);
    EXPECT_EQ(
        bytes,
        Layout(MessageType::Hello).Text(std::string(netsdk::kMaxNameLength, 'v')).Text("Player7").Done());
    ASSERT_TRUE(Decode(bytes));
    EXPECT_EQ(Decode(bytes)->text, std::string(netsdk::kMaxNameLength, 'v'));

    Message stream = Of(MessageType::Streamed);
    stream.viewId = 7;
    stream.values.assign(netsdk::kMaxStreamValues + 3, true);
    Layout expected(MessageType::Streamed);
    expected.U32(7).U8(netsdk::kMaxStreamValues);
    for (std::size_t i = 0; i < netsdk::kMaxStreamValues; ++i) {
        expected.U8(3).U8(1);
    }
    EXPECT_EQ(Encode(stream), expected.Done());
    ASSERT_TRUE(Decode(Encode(stream)));
    EXPECT_EQ(Decode(Encode(stream))->values.size(), netsdk::kMaxStreamValues);
}

} // namespace
