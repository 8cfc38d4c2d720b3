#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <vector>

namespace camera_rig {

class VirtualCamera;

/// The active virtual cameras of a world, with the activation count that breaks priority ties.
class VirtualCameraSet : public engine::WorldService {
public:
    explicit VirtualCameraSet(engine::World& /*world*/) {}

    /// The current world's set.
    static VirtualCameraSet& Get();

    /// Lists `camera` and returns its activation number, larger than any handed out before.
    unsigned long long Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);
    /// Active cameras in activation order of first listing.
    std::vector<VirtualCamera*> cameras() const { return cameras_.items(); }

    /// The camera a brain shows: the highest priority, ties to the latest activation; null when none is
    /// active.
    VirtualCamera* Best() const;

private:
    engine::ComponentRegistry<VirtualCamera> cameras_;
    unsigned long long nextActivation_ = 1;
};

} // namespace camera_rig
