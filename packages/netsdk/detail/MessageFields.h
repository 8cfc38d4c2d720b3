#pragma once

#include "packages/netsdk/WireFormat.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace netsdk::detail {

/// A network copy as asked for (Instantiate) and as announced with its owner in front (Spawned): the
/// view, the template name and the pose.
template <typename Wire, typename M> void PlacementFields(Wire& wire, M& m) {
    wire.U32(m.viewId);
    wire.Text(m.text);
    wire.Vec(m.position);
    wire.Quat(m.rotation);
    wire.U8(m.group);
}

/// The one description of every message's payload: its fields in wire order. `wire` is a WireWriter
/// (with a const message) or a WireReader, which share their operations, so what is sent and what is
/// accepted cannot drift apart. False for a type no message has.
template <typename Wire, typename M> bool VisitMessageFields(Wire& wire, M& m) {
    static_assert(std::is_same_v<std::remove_const_t<M>, Message>);
    switch (m.type) {
    case MessageType::Hello:
        wire.Text(m.text);
        wire.Text(m.nickname);
        return true;
    case MessageType::JoinRandom:
    case MessageType::LeaveRoom:
        return true;
    case MessageType::CreateRoom:
        wire.Text(m.text);
        wire.U8(m.maxPlayers);
        wire.RoomFlags(m.visible, m.open, m.cleanupCacheOnLeave);
        return true;
    case MessageType::LoadScene:
    case MessageType::SceneLoaded:
        wire.I32(m.scene);
        wire.Require(m.scene >= 0);
        return true;
    case MessageType::Instantiate:
        PlacementFields(wire, m);
        return true;
    case MessageType::Destroy:
    case MessageType::Destroyed:
        wire.U32(m.viewId);
        return true;
    case MessageType::Stream:
    case MessageType::Streamed:
        wire.U32(m.viewId);
        wire.List(m.values, kMaxStreamValues, [&](auto& value) { wire.Value(value); });
        return true;
    case MessageType::Welcome:
    case MessageType::RoomCount:
    case MessageType::JoinRandomFailed:
        wire.U16(m.roomCount);
        return true;
    case MessageType::Joined:
        wire.Text(m.text);
        wire.U8(m.maxPlayers);
        wire.U32(m.actor);
        wire.U32(m.master);
        wire.I32(m.scene);
        wire.List(m.players, std::numeric_limits<std::uint8_t>::max(), [&](auto& player) {
            wire.U32(player.actor);
            wire.Text(player.nickname);
        });
        return true;
    case MessageType::CreateRoomFailed:
    case MessageType::Refused:
        wire.Text(m.text);
        return true;
    case MessageType::PlayerJoined:
        wire.U32(m.actor);
        wire.Text(m.nickname);
        return true;
    case MessageType::PlayerLeft:
        wire.U32(m.actor);
        wire.U32(m.master);
        return true;
    case MessageType::Spawned:
        wire.U32(m.actor);
        PlacementFields(wire, m);
        return true;
    }
    return false;
}

} // namespace netsdk::detail
