#pragma once

#include <cstdint>

namespace netsdk {

/// Disconnect data of a server closing on purpose; a timeout reports 0.
inline constexpr std::uint32_t kServerClosedData = 1;
/// Disconnect data of a server sending one peer away (limits, handshake deadline, misbehaviour).
inline constexpr std::uint32_t kServerRefusedData = 2;

/// Keeps the UDP library initialised while any client or server uses it. False when it could not
/// be initialised (logged); Release only after a successful Acquire.
bool AcquireEnet();
void ReleaseEnet();

} // namespace netsdk
