#pragma once

#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Billboard.h"

#include <cstdint>
#include <vector>

namespace engine {

/// How the renderer draws a particle system with trails on, such as a hose's water: the drops still
/// in flight joined in birth order into streaks along the arc they fly, the drops that have hit
/// something as loose spray, and a splash of its own short-lived droplets and mist where they hit.
/// Runs on its own random numbers, so drawing never changes the game's.
class StreamEmitter {
public:
    explicit StreamEmitter(std::uint32_t seed);

    /// Ages the splash by `deltaTime` seconds and splashes at this frame's `hits`, while fewer than
    /// `allowance` splash particles live.
    void Advance(float deltaTime, const std::vector<ParticleCollisionEvent>& hits, int allowance);
    /// Billboards this stream wants for `particleCount` drops and `hitCount` hits this frame.
    int Demand(int particleCount, int hitCount) const;
    int splashCount() const { return static_cast<int>(splash_.size()); }

    /// Appends at most `allowance` billboards: splash first, then the stream of `particles` (world
    /// space, oldest first), joining every few drops into one streak when the allowance is short.
    void AppendBillboards(const std::vector<ParticleSystem::Particle>& particles,
                          const ParticleSystem::TrailModule& trails, int allowance,
                          std::vector<Billboard>& out) const;

private:
    struct Splash {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.5f;
        float size = 0.1f;
        bool mist = false;
    };

    /// Streaks along one unbroken run of drops in flight, oldest first.
    static void AppendStreaks(const std::vector<const ParticleSystem::Particle*>& run,
                              const ParticleSystem::TrailModule& trails, float stride, int& room,
                              std::vector<Billboard>& out);
    float Random01();
    float Random(float low, float high) { return low + (high - low) * Random01(); }

    std::vector<Splash> splash_;
    std::uint32_t state_;
    /// Hits since the last mist puff: one puff for every few hits keeps the mist light.
    int hitsSinceMist_ = 0;
};

} // namespace engine
