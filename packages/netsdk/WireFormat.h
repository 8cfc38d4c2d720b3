#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace netsdk {

/// Every message starts with this header: version (u8), type (u8), payload length (u16, little
/// endian). A message whose length does not match its header, whose version differs or that is
/// larger than kMaxMessageSize is malformed. Numbers are little endian; floats are IEEE 754 and
/// must be finite, rotations unit length; strings are a u8 length and up to kMaxNameLength
/// printable ASCII bytes.
inline constexpr std::uint8_t kWireVersion = 1;
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kMaxMessageSize = 1024;
inline constexpr std::size_t kMaxNameLength = 32;
/// Values one observed object may send per update.
inline constexpr std::size_t kMaxStreamValues = 16;
/// View ids are actor × kViewIdsPerActor + 1..999, so a view's owner is readable from its id.
inline constexpr std::uint32_t kViewIdsPerActor = 1000;

using Bytes = std::vector<std::uint8_t>;

/// How a message travels: reliable and ordered, or unreliable (pose streams).
enum class Delivery { Reliable, Unreliable };

enum class MessageType : std::uint8_t {
    // client to server
    Hello = 1,
    JoinRandom = 2,
    CreateRoom = 3,
    LeaveRoom = 4,
    LoadScene = 5,
    Instantiate = 6,
    Destroy = 7,
    Stream = 8,
    // server to client
    Welcome = 20,
    RoomCount = 21,
    Joined = 22,
    JoinRandomFailed = 23,
    CreateRoomFailed = 24,
    PlayerJoined = 25,
    PlayerLeft = 26,
    SceneLoaded = 27,
    Spawned = 28,
    Destroyed = 29,
    Streamed = 30,
    Refused = 31,
};

/// One value of an observed object's update. Its tag on the wire is the alternative's position + 1,
/// so new kinds go at the end and the order never changes.
using StreamValue = std::variant<float, std::int32_t, bool, engine::Vector3, engine::Quaternion>;

struct PlayerEntry {
    std::uint32_t actor = 0;
    std::string nickname;
};

/// The fields any message may carry; which ones are meaningful depends on `type`.
struct Message {
    MessageType type = MessageType::Hello;
    std::string text;     ///< game version, room name, template name or failure text
    std::string nickname; ///< Hello, PlayerJoined
    std::uint8_t maxPlayers = 0;
    bool visible = true;
    bool open = true;
    bool cleanupCacheOnLeave = true;
    std::uint32_t actor = 0;  ///< Joined: the receiver; PlayerJoined/Left: that player; Spawned: owner
    std::uint32_t master = 0; ///< Joined, PlayerLeft: the room's master after the change
    std::int32_t scene = -1;  ///< LoadScene, SceneLoaded, Joined (-1: none yet)
    std::uint16_t roomCount = 0;
    std::uint32_t viewId = 0;
    std::uint8_t group = 0;
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<PlayerEntry> players; ///< Joined
    std::vector<StreamValue> values;  ///< Stream, Streamed
};

/// Encodes `message`; strings longer than kMaxNameLength are cut to it.
Bytes Encode(const Message& message);
/// Parses and validates a whole message; nullopt for anything malformed.
std::optional<Message> Decode(const std::uint8_t* data, std::size_t size);
inline std::optional<Message> Decode(const Bytes& bytes) {
    return Decode(bytes.data(), bytes.size());
}

} // namespace netsdk
