#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class Animator;
class Animation;
class RigBuilder;

/// Advances every enabled Animator and legacy Animation of a world once a frame, in the animation phase,
/// then runs the rig builders so their constraints act on the animated pose.
class AnimationSystem : public WorldService {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    static AnimationSystem& Get();

    ComponentRegistry<Animator> animators;
    ComponentRegistry<Animation> animations;
    ComponentRegistry<RigBuilder> rigBuilders;

private:
    void Tick();

    World& world_;
    World::HookId hook_;
};

} // namespace engine
