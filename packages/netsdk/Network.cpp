/*
 * Pumps the client in the Input phase with the world's unscaled time; the hook captures this, so
 * the destructor must remove it.
 */
#include "packages/netsdk/Network.h"

namespace netsdk {

Network::Network(engine::World& world) : world_(world) {
    hook_ = world_.AddPhaseHook(engine::FramePhase::Input,
                                [this] { client_.Service(world_.clock().unscaledTime); });
}

Network::~Network() {
    world_.RemovePhaseHook(hook_);
}

NetworkClient& Network::Client() {
    return engine::World::Current().Service<Network>().client();
}

} // namespace netsdk
