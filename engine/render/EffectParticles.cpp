/*
 * Turns the frame's fire effects and particle systems into one list of billboards under a shared
 * budget. Update first looks up or creates the emitter or stream kept for a source and gathers its
 * demand, then has ParticleBudget split the budget, and last advances and draws each source within
 * its share. Emitters and streams persist between frames, keyed by the address of their source,
 * and are dropped once a frame no longer lists it. The demand and share lists hold the fires first
 * and the systems after them, and both loops rely on that order.
 */
#include "engine/render/EffectParticles.h"

#include "engine/core/Transform.h"
#include "engine/effects/VisualEffect.h"
#include "engine/render/FireEffectParams.h"
#include "engine/render/ParticleBudget.h"

#include <algorithm>

namespace engine {

EffectParticles::Emitter& EffectParticles::EmitterFor(VisualEffect& effect) {
    auto found = emitters_.find(&effect);
    // A destroyed effect's address may come back as a new effect: that one starts afresh.
    if (found != emitters_.end() && found->second.effect.Get() != &effect) {
        emitters_.erase(found);
        found = emitters_.end();
    }
    if (found == emitters_.end()) {
        // One generator step per new emitter or stream, wrapping at 32 bits. Both maps draw from
        // the same sequence, so effects created together do not flicker in step; starting from 1,
        // the first seed is 1015568748.
        nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
        found = emitters_
                    .emplace(&effect, Emitter{Ref<VisualEffect>(&effect), FireEmitter(nextSeed_),
                                              effect.reinitCount(), false})
                    .first;
    }
    return found->second;
}

EffectParticles::Stream& EffectParticles::StreamFor(ParticleSystem& system) {
    auto found = streams_.find(&system);
    if (found != streams_.end() && found->second.system.Get() != &system) {
        streams_.erase(found);
        found = streams_.end();
    }
    if (found == streams_.end()) {
        nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
        found =
            streams_.emplace(&system, Stream{Ref<ParticleSystem>(&system), StreamEmitter(nextSeed_), false})
                .first;
    }
    return found->second;
}

void EffectParticles::Update(const std::vector<VisualEffect*>& fires,
                             const std::vector<ParticleSystem*>& systems, float deltaTime, int budget) {
    // Mark and sweep: entries not marked by the loop over the listed effects are erased after it.
    for (auto& [key, emitter] : emitters_) {
        emitter.seen = false;
    }
    // Pointers into the map stay valid while it grows, since unordered_map does not move its
    // elements, and the sweep erases only entries that were not marked, none of which are in this
    // list.
    std::vector<Emitter*> active;
    std::vector<FireEffectParams> params;
    std::vector<int> demands;
    active.reserve(fires.size());
    for (VisualEffect* effect : fires) {
        Emitter& emitter = EmitterFor(*effect);
        emitter.seen = true;
        // A changed count means the effect was restarted since the last frame. Its old particles
        // go before the demand is taken, so the demand reflects the emptied emitter.
        if (emitter.reinitCount != effect->reinitCount()) {
            emitter.reinitCount = effect->reinitCount();
            emitter.fire.Clear();
        }
        active.push_back(&emitter);
        params.push_back(FireEffectParams::Read(*effect));
        demands.push_back(emitter.fire.Demand(params.back()));
    }
    std::erase_if(emitters_, [](const auto& entry) { return !entry.second.seen; });
    for (auto& [key, stream] : streams_) {
        stream.seen = false;
    }
    // Runs parallel to `systems`; a null entry marks a system without trails, which is drawn
    // particle by particle.
    std::vector<Stream*> streams;
    streams.reserve(systems.size());
    for (ParticleSystem* system : systems) {
        Stream* stream = nullptr;
        // Switching trails off leaves the stream unmarked, so it is erased below and starts anew
        // if they come back on.
        if (system->trails.enabled) {
            stream = &StreamFor(*system);
            stream->seen = true;
            // Only the call's return value matters here; AppendStream collects the hits again when
            // the stream is advanced.
            hits_.clear();
            demands.push_back(
                stream->emitter.Demand(system->particleCount(), system->AppendAllCollisionEvents(hits_)));
        } else {
            demands.push_back(system->particleCount());
        }
        streams.push_back(stream);
    }
    std::erase_if(streams_, [](const auto& entry) { return !entry.second.seen; });

    const std::vector<int> shares = ParticleBudget::Share(demands, budget);
    billboards_.clear();
    for (std::size_t i = 0; i < active.size(); ++i) {
        Emitter& emitter = *active[i];
        const VisualEffect& effect = *emitter.effect;
        // A paused effect is not advanced, but its particles are still drawn where they stopped.
        if (!effect.pause) {
            FireEffectParams& fire = params[i];
            // A stopped graph lets its particles live out without new ones.
            if (!effect.playing()) {
                fire.particleMultiplier = 0.0f;
                fire.steamBursts = 0;
            }
            // A negative play rate counts as 0, so time does not run backwards; a rate of 2 turns
            // a 0.02 s frame into 0.04 s.
            emitter.fire.Advance(deltaTime * std::max(effect.playRate, 0.0f), fire, shares[i]);
        }
        emitter.fire.AppendBillboards(billboards_);
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // Skips the shares of the fires: with 2 fires, systems[1] gets shares[3].
        const int share = shares[active.size() + i];
        if (streams[i]) {
            AppendStream(*systems[i], *streams[i], deltaTime, share);
        } else {
            AppendSystem(*systems[i], share);
        }
    }
}

void EffectParticles::AppendStream(const ParticleSystem& system, Stream& stream, float deltaTime,
                                   int allowance) {
    hits_.clear();
    system.AppendAllCollisionEvents(hits_);
    // The splash may take half the share; the stream itself joins drops to fit the rest.
    stream.emitter.Advance(system.isPaused() ? 0.0f : deltaTime, hits_, allowance / 2);
    system.GetParticles(scratch_);
    // Billboards are in world space, so local particles are moved there first; w = 1 makes the
    // object's position count as well.
    if (system.main.simulationSpace == ParticleSystemSimulationSpace::Local) {
        const Matrix4& toWorld = system.transform()->localToWorldMatrix();
        for (ParticleSystem::Particle& particle : scratch_) {
            particle.position = Vector3(toWorld * Vector4(particle.position, 1.0f));
        }
    }
    stream.emitter.AppendBillboards(scratch_, system.trails, allowance, billboards_);
}

void EffectParticles::AppendSystem(const ParticleSystem& system, int allowance) {
    const int count = system.GetParticles(scratch_);
    // Besides saving work, this keeps `shown` at 1 or more, as it is the divisor below.
    if (count <= 0 || allowance <= 0) {
        return;
    }
    const bool local = system.main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4& toWorld = system.transform()->localToWorldMatrix();
    // Evenly spread picks keep the shape of a jet when only some of its drops are drawn.
    const long long shown = std::min(allowance, count);
    for (long long k = 0; k < shown; ++k) {
        // With 10 particles and an allowance of 4 this picks indices 0, 2, 5 and 7. An index stays
        // below `count`, none repeats, and the long long product does not overflow.
        const ParticleSystem::Particle& particle = scratch_[static_cast<std::size_t>(k * count / shown)];
        Billboard billboard;
        billboard.position = local ? Vector3(toWorld * Vector4(particle.position, 1.0f)) : particle.position;
        billboard.size = particle.size;
        billboard.color = particle.color;
        // A particle without a start lifetime counts as fresh and stays at full alpha. With 0.2 s
        // left of 2 s, life is 0.1 and the alpha is halved.
        const float life =
            particle.startLifetime > 0.0f ? particle.remainingLifetime / particle.startLifetime : 1.0f;
        // Drops fade over their last fifth instead of vanishing.
        billboard.color.a *= std::clamp(life * 5.0f, 0.0f, 1.0f);
        billboards_.push_back(billboard);
    }
}

} // namespace engine
