#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/effects/ParticleSystem.h"

#include <vector>

namespace game {

/// A water particle system that puts out the "Fire" objects it wets: every wet stretch of
/// `timeOffsetMax` seconds thins the fire's own particles by two, and a fire down to four or fewer
/// goes out and counts for the running mission.
class WaterTool : public engine::Component {
public:
    /// Own particle system.
    engine::Ref<engine::ParticleSystem> water;
    /// This frame's hits on the object being handled.
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
    /// Fires put out so far in this mission.
    int currentIteration = 0;
    /// Seconds of wetting between two reductions.
    float timeOffsetMax = 0.6f;
    /// Seconds of wetting since the last reduction; one timer for all fires.
    float currentTime = 0.0f;

    void Start() override;
    void OnParticleCollision(engine::SceneObject& other) override;
};

} // namespace game
