#pragma once

#include "engine/core/World.h"
#include "packages/netsdk/NetworkClient.h"

namespace netsdk {

/// The game's own connection: one client per world, pumped at the start of every frame so its
/// notifications arrive on the game thread before the frame's updates.
class Network : public engine::WorldService {
public:
    explicit Network(engine::World& world);
    ~Network() override;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    /// The current world's client.
    static NetworkClient& Client();
    NetworkClient& client() { return client_; }

private:
    engine::World& world_;
    engine::World::HookId hook_;
    NetworkClient client_;
};

} // namespace netsdk
