#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animation;
class SceneObject;
} // namespace engine

namespace game {

/// Spins a fan's blades and keeps its head's swivel animation looping.
class Fan : public engine::Component {
public:
    engine::Ref<engine::SceneObject> fanBlades;
    /// Blade turn, tens of degrees per second.
    float fanSpeed = 10.0f;
    /// Playback speed of the head's animation.
    float fanHeadSpeed = 1.0f;

    /// Takes the default clip of the object's animation as the head's loop.
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animation> headAnimation_;
    std::string animName;
};

} // namespace game
