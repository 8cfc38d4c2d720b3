/*
 * Checks the byte format of network messages from both sides: what Encode writes must come back
 * from Decode unchanged, and bytes that break a rule must be refused as a whole. The refusal tests
 * start from a valid encoding and overwrite bytes at known offsets, so they depend on the exact
 * layout and have to change along with it. Decode's result tests false when it refuses.
 */
#include "packages/netsdk/WireFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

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
    // A single bool makes the end of the message easy to address: its last three bytes are the
    // count, the tag and the value.
    stream.values = {true};
    Bytes bytes = Encode(stream);
    bytes[bytes.size() - 2] = 9; // the value's tag
    EXPECT_FALSE(Decode(bytes));

    // Encoded afresh before each change, so the damage from the previous check does not carry
    // over.
    bytes = Encode(stream);
    bytes.back() = 2; // a bool must be 0 or 1
    EXPECT_FALSE(Decode(bytes));

    bytes = Encode(stream);
    bytes[bytes.size() - 3] = netsdk::kMaxStreamValues + 1; // the value count
    EXPECT_FALSE(Decode(bytes));
}

} // namespace
