#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace game {

/// Plays the particle system of its object when the player walks into a small trigger sphere around it.
class QA_ParticleSystemPlay : public engine::Component {
public:
    /// Turns the object's sphere collider into the trigger.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    std::string playerTag = "Player";
    float triggerRadius = 1.2f;
    engine::Ref<engine::ParticleSystem> particles_;
};

} // namespace game
