#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class MultiAimConstraint;
class Rig;

/// Runs the rigs below this object every frame after the animators, so constraints bend the animated
/// pose. Build (also done when enabled) collects the rigs and their constraints and captures the rest
/// poses; call it again after changing constraint sources or adding rigs.
class RigBuilder : public Component {
public:
    /// Collects the rigs and constraints below this object, in hierarchy order.
    void Build();
    /// The rigs found by the last Build.
    const std::vector<Ref<Rig>>& rigs() const { return rigs_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Layer {
        Ref<Rig> rig;
        std::vector<Ref<MultiAimConstraint>> constraints;
    };

    /// One frame: every constraint of every rig with its rig's weight.
    void Evaluate();

    std::vector<Ref<Rig>> rigs_;
    std::vector<Layer> layers_;
};

} // namespace engine
