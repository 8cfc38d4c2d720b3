/*
 * Measures wind for the fire effects from one of two sources that Start chooses once. Given a wind
 * zone and a particle system, Update reads a probe particle's velocity and then resets it;
 * otherwise it derives the wind from the vegetation package's global values. Both paths leave
 * their result in currentWindVelocity.
 */
#include "game/fire/WindRetrieve.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Find.h"
#include "engine/terrain/WindZone.h"
#include "packages/vegetation/VegetationWind.h"

namespace Cindral {
namespace {

// The negative sign turns the wind against the noise scroll: a noise speed of 0.1 at power 2 gives
// -2.
constexpr float kShaderWindScale = -10.0f;

} // namespace

void WindRetrieve::Start() {
    particlesSystem = GetComponent<engine::ParticleSystem>();
    if (engine::Find::ObjectOfType<engine::WindZone>() && particlesSystem) {
        particles.resize(1);
        engine::ParticleSystem& probe = *particlesSystem;
        probe.main.startLifetime = engine::Mathf::Infinity;
        probe.main.startSpeed = 0.0f;
        probe.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        probe.main.maxParticles = 1;
        probe.emission.rateOverTime = 0.0f;
        // Emitted by hand after the settings above, so the particle is born still and immortal;
        // the zero emission rate adds no others.
        probe.Emit(1);
        probe.GetParticles(particles);
        particles[0].position = engine::Vector3(0.0f);
        probe.SetParticles(particles, 1);
        return;
    }
    // Reached when either the wind zone or the particle system is absent.
    useShaderWind = true;
    if (particlesSystem) {
        engine::Destroy(particlesSystem.Get());
    }
}

void WindRetrieve::Update() {
    if (useShaderWind) {
        const engine::Vector2 noiseSpeed = vegetation::VegetationWind::GlobalNoiseSpeed();
        const float power = vegetation::VegetationWind::GlobalWindPower();
        currentWindVelocity = engine::Vector3(noiseSpeed.x * power * kShaderWindScale, 0.0f,
                                              noiseSpeed.y * power * kShaderWindScale);
        return;
    }
    if (!particlesSystem) {
        return;
    }
    engine::ParticleSystem& probe = *particlesSystem;
    // A system that was switched off loses its particles; a fresh still probe takes over, so the
    // wind reads as calm for that frame instead of reading past the end of the buffer.
    if (probe.GetParticles(particles) == 0) {
        engine::ParticleSystem::Particle still;
        still.remainingLifetime = engine::Mathf::Infinity;
        still.startLifetime = engine::Mathf::Infinity;
        still.size = probe.main.startSize;
        particles.assign(1, still);
    }
    // Must be read before the reset below, which makes the next reading cover only one frame's
    // push.
    currentWindVelocity = particles[0].velocity;
    particles[0].position = engine::Vector3(0.0f);
    particles[0].velocity = engine::Vector3(0.0f);
    probe.SetParticles(particles, 1);
}

} // namespace Cindral
