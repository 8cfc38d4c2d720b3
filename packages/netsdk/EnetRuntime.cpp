/*
 * Counts the users of ENet's process-wide state: the first acquire initialises it, the last
 * release shuts it down, and a failed acquire counts nothing.
 */
#include "packages/netsdk/EnetRuntime.h"

#include "engine/core/Log.h"

#include <enet/enet.h>

namespace netsdk {
namespace {
int users = 0;
}

bool AcquireEnet() {
    if (users == 0 && enet_initialize() != 0) {
        engine::Log::Error("network: the UDP library could not be initialised");
        return false;
    }
    ++users;
    return true;
}

void ReleaseEnet() {
    if (--users == 0) {
        enet_deinitialize();
    }
}

} // namespace netsdk
