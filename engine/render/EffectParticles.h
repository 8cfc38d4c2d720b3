#pragma once

#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Billboard.h"
#include "engine/render/FireEmitter.h"
#include "engine/render/StreamEmitter.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class VisualEffect;

/// Every particle the renderer draws in a frame, within one budget: the fire effects' own particles
/// (simulated here, one emitter per effect) and the particles of particle systems (simulated by the
/// engine, only read here). The budget is shared out by ParticleBudget: a fire past its share stops
/// spawning, a particle system past its share has an even subset of its particles drawn. A particle
/// system with trails on is drawn as a stream with its splash (StreamEmitter).
class EffectParticles {
public:
    /// Advances the emitters of `fires` by `deltaTime` seconds and collects all billboards, at most
    /// `budget` of them. Emitters of effects no longer listed (or destroyed) are dropped.
    void Update(const std::vector<VisualEffect*>& fires, const std::vector<ParticleSystem*>& systems,
                float deltaTime, int budget);
    /// This frame's billboards, unsorted.
    const std::vector<Billboard>& billboards() const { return billboards_; }
    int emitterCount() const { return static_cast<int>(emitters_.size()); }

private:
    struct Emitter {
        Ref<VisualEffect> effect;
        FireEmitter fire;
        unsigned reinitCount = 0;
        bool seen = false;
    };

    struct Stream {
        Ref<ParticleSystem> system;
        StreamEmitter emitter;
        bool seen = false;
    };

    Emitter& EmitterFor(VisualEffect& effect);
    Stream& StreamFor(ParticleSystem& system);
    void AppendSystem(const ParticleSystem& system, int allowance);
    void AppendStream(const ParticleSystem& system, Stream& stream, float deltaTime, int allowance);

    std::unordered_map<const VisualEffect*, Emitter> emitters_;
    std::unordered_map<const ParticleSystem*, Stream> streams_;
    std::vector<ParticleCollisionEvent> hits_;
    std::vector<Billboard> billboards_;
    std::vector<ParticleSystem::Particle> scratch_;
    std::uint32_t nextSeed_ = 1;
};

} // namespace engine
