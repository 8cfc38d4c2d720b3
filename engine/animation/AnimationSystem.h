#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class Animator;
class Animation;

/// Advances every enabled Animator and legacy Animation of a world once a frame, in the animation phase.
class AnimationSystem : public WorldService {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    static AnimationSystem& Get();

    ComponentRegistry<Animator> animators;
    ComponentRegistry<Animation> animations;

private:
    void Tick();

    World& world_;
    World::HookId hook_;
};

} // namespace engine
