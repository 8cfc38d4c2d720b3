/*
 * Runs a CPU particle system: starts and stops emission, spawns particles from a shape, moves and
 * bounces them, and tells the objects they hit. Particles are stored in the simulation space, so
 * positions and velocities pass through the world conversions wherever wind, gravity or the
 * collision query is involved. Advance ages, moves and then spawns, while Move gathers hits into
 * contacts_, which DeliverCollisions reads afterwards and the next Advance empties. New particles
 * join the back of particles_, so the front holds the oldest.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/effects/ParticleSimulation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/terrain/WindZone.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsLocal(const ParticleSystem::MainModule& main) {
    return main.simulationSpace == ParticleSystemSimulationSpace::Local;
}

// Calls OnParticleCollision(argument) on every enabled component of `receiver`, guarding each call.
void Notify(SceneObject& receiver, SceneObject& argument) {
    // Callbacks may add, remove or destroy components, so the loop runs over a copied list of Refs
    // instead of the receiver's live list.
    std::vector<Ref<Component>> components;
    for (const auto& component : receiver.components()) {
        components.emplace_back(component.get());
    }
    const Ref<SceneObject> argumentRef(&argument);
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        // Tested again before each call, because an earlier callback may have disabled this
        // component or destroyed either side.
        if (!component || !argumentRef || !component->isActiveAndEnabled()) {
            continue;
        }
        Lifecycle::SafeCall(component, "OnParticleCollision",
                            [&] { component->OnParticleCollision(argument); });
    }
}

} // namespace

// The template is defined here and not in the header, so its callers must stay in this file.
template <typename Action> void ParticleSystem::ForSelfAndChildren(bool withChildren, Action&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        system.paused_ = false;
        // A system that is already playing keeps its cycle time and emission debt; for it, Play
        // merely lifts a pause.
        if (!system.playing_) {
            system.playing_ = true;
            system.emitting_ = true;
            system.time_ = 0.0f;
            system.emissionDebt_ = 0.0f;
        }
    });
}

// Clearing paused_ matters for StopEmitting: Advance returns early while paused, so the remaining
// particles would otherwise hang in place instead of living out.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) {
        system.playing_ = false;
        system.emitting_ = false;
        system.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system.particles_.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    // The smallest of the list size, count and maxParticles wins: 50 particles with count 80 and
    // maxParticles 30 keep the first 30. A negative count drops only the count limit.
    std::size_t kept =
        count < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(count));
    kept = std::min(kept, static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(kept));
}

// Replaces whatever `out` held, and leaves it empty when `other` was not hit. RecordHit keeps one
// entry per object, so the first match is complete.
int ParticleSystem::GetCollisionEvents(const SceneObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
    for (const Contacts& contacts : contacts_) {
        if (contacts.object.Get() == &other) {
            out = contacts.events;
            return static_cast<int>(out.size());
        }
    }
    out.clear();
    return 0;
}

int ParticleSystem::AppendAllCollisionEvents(std::vector<ParticleCollisionEvent>& out) const {
    const std::size_t before = out.size();
    for (const Contacts& contacts : contacts_) {
        out.insert(out.end(), contacts.events.begin(), contacts.events.end());
    }
    return static_cast<int>(out.size() - before);
}

void ParticleSystem::OnEnable() {
    ParticleSimulation::Get().systems().Add(this);
    if (main.playOnAwake) {
        Play(false);
    }
}

// Uses FindService and tests the result, so disabling also works when the world has no simulation
// service. Particles and contacts are dropped, so enabling again starts empty.
void ParticleSystem::OnDisable() {
    if (auto* simulation = World::Current().FindService<ParticleSimulation>()) {
        simulation->systems().Remove(this);
    }
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    contacts_.clear();
}

Vector3 ParticleSystem::ToWorldPoint(const Vector3& point) const {
    return IsLocal(main) ? transform()->TransformPoint(point) : point;
}

Vector3 ParticleSystem::ToWorldVector(const Vector3& vector) const {
    return IsLocal(main) ? transform()->TransformVector(vector) : vector;
}

Vector3 ParticleSystem::FromWorldPoint(const Vector3& point) const {
    return IsLocal(main) ? transform()->InverseTransformPoint(point) : point;
}

Vector3 ParticleSystem::FromWorldVector(const Vector3& vector) const {
    return IsLocal(main) ? transform()->InverseTransformVector(vector) : vector;
}

void ParticleSystem::Advance(float deltaTime, const ParticleSimulation& simulation) {
    // Emptied even when the step is skipped below, so a paused system does not report the previous
    // frame's hits again.
    contacts_.clear();
    const float dt = deltaTime * main.simulationSpeed;
    // Written as a negated comparison so that a NaN step is rejected along with zero and negative
    // ones.
    if (paused_ || !(dt > 0.0f)) {
        return;
    }
    const std::size_t capacity = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    if (particles_.size() > capacity) {
        // Drops from the front, where the oldest are: with 1200 particles and a capacity of 1000,
        // the first 200 go.
        particles_.erase(particles_.begin(),
                         particles_.begin() + static_cast<std::ptrdiff_t>(particles_.size() - capacity));
    }

    // Ageing and removal come before movement, so an expired particle neither moves nor reports a
    // hit. An infinite lifetime stays infinite under the subtraction.
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= dt;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
    const Vector3 gravity = simulation.gravity * main.gravityModifier;
    for (Particle& particle : particles_) {
        Move(particle, dt, gravity, simulation);
    }

    // Emission follows movement, so new particles spend this frame at their spawn point.
    if (playing_ && emitting_) {
        float emittingSeconds = dt;
        time_ += dt;
        if (main.duration <= 0.0f) {
            time_ = 0.0f;
        } else if (time_ >= main.duration) {
            if (main.loop) {
                time_ = std::fmod(time_, main.duration);
            } else {
                // Only the part of the step inside the cycle emits: with duration 5, time 4.9 and
                // a step of 0.3, time reaches 5.2 and 0.1 seconds count.
                emittingSeconds -= time_ - main.duration;
                time_ = main.duration;
                emitting_ = false;
            }
        }
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // The fraction of a particle is carried between frames. At 10 per second and 0.016 s
            // steps the debt grows by 0.16, so the seventh step reaches 1.12, spawns one and keeps
            // 0.12. Without the carry, such short steps would never spawn anything.
            emissionDebt_ += emission.rateOverTime * std::max(emittingSeconds, 0.0f);
            const float whole = std::floor(emissionDebt_);
            emissionDebt_ -= whole;
            Spawn(static_cast<int>(whole));
        }
    }
    // A finished cycle counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

// Velocity is updated before position, so this step already travels with the new speed. The query
// works in world space, hence the conversions on the way in and back out.
void ParticleSystem::Move(Particle& particle, float deltaTime, const Vector3& gravity,
                          const ParticleSimulation& simulation) {
    Vector3 acceleration = gravity;
    if (externalForces.enabled) {
        acceleration +=
            WindZone::TotalForceAt(ToWorldPoint(particle.position), Time::time()) * externalForces.multiplier;
    }
    if (acceleration != Vector3(0.0f)) {
        particle.velocity += FromWorldVector(acceleration) * deltaTime;
    }
    const Vector3 next = particle.position + particle.velocity * deltaTime;
    const ParticleCollisionQuery& query = simulation.collisionQuery();
    if (!collision.enabled || !query) {
        particle.position = next;
        return;
    }
    const float radius = 0.5f * particle.size * collision.radiusScale;
    const auto hit =
        query(ToWorldPoint(particle.position), ToWorldPoint(next), radius, collision.collidesWith);
    if (!hit) {
        particle.position = next;
        return;
    }
    Vector3 velocity = ToWorldVector(particle.velocity);
    ++particle.collisions;
    if (collision.sendCollisionMessages) {
        // Recorded before the bounce, so the event carries the incoming world velocity.
        RecordHit(*hit, velocity);
    }
    const float normalLength = glm::length(hit->normal);
    // A zero-length normal cannot be normalised, so up stands in for it.
    const Vector3 normal = normalLength > 0.0f ? hit->normal / normalLength : Vector3(0, 1, 0);
    const float into = glm::dot(velocity, normal);
    if (into < 0.0f) {
        // Only motion into the surface is reflected. Velocity (3, -4, 0) on normal (0, 1, 0) with
        // bounce 0.5 has into = -4, adds 6 along the normal and gives (3, 2, 0); dampen 0.25 then
        // leaves (2.25, 1.5, 0).
        velocity -= normal * ((1.0f + collision.bounce) * into);
    }
    velocity *= 1.0f - Mathf::Clamp01(collision.dampen);
    // Resting just off the surface keeps the next step from starting inside it.
    particle.position = FromWorldPoint(hit->point + normal * std::max(radius, 1e-3f));
    particle.velocity = FromWorldVector(velocity);
    if (collision.lifetimeLoss > 0.0f) {
        // A particle used up here stays in the list until the next Advance removes it; erasing now
        // would break the caller's loop over particles_.
        particle.remainingLifetime -= particle.startLifetime * collision.lifetimeLoss;
    }
}

void ParticleSystem::RecordHit(const ParticleCollisionHit& hit, const Vector3& worldVelocity) {
    // A hit without an object still bounces the particle, but there is nobody to notify.
    if (!hit.object) {
        return;
    }
    const ParticleCollisionEvent event{hit.point, hit.normal, worldVelocity, hit.collider};
    for (Contacts& contacts : contacts_) {
        if (contacts.object.Get() == hit.object) {
            contacts.events.push_back(event);
            return;
        }
    }
    contacts_.push_back({Ref<SceneObject>(hit.object), {event}});
}

void ParticleSystem::DeliverCollisions() {
    if (contacts_.empty()) {
        return;
    }
    // The objects are copied first because a callback can disable this system, and OnDisable
    // clears contacts_.
    std::vector<Ref<SceneObject>> hitObjects;
    for (const Contacts& contacts : contacts_) {
        hitObjects.push_back(contacts.object);
    }
    const Ref<ParticleSystem> self(this);
    for (const Ref<SceneObject>& hitObject : hitObjects) {
        if (!self) {
            return;
        }
        SceneObject* other = hitObject.Get();
        if (!other) {
            continue;
        }
        Notify(*gameObject(), *other);
        // A system that hit its own object has already notified it above, so the second call is
        // skipped. Both Refs are tested again since the first round of callbacks may have
        // destroyed either.
        if (self && other != gameObject() && hitObject) {
            Notify(*other, *gameObject());
        }
    }
}

void ParticleSystem::Spawn(int count) {
    // Room is negative after maxParticles has been lowered below the live count; the loop then
    // spawns nothing, as it does for a negative count.
    const int room = std::max(main.maxParticles, 0) - particleCount();
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Vector3 position(0.0f);
        Vector3 direction(0.0f, 0.0f, 1.0f);
        if (shape.enabled) {
            switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                const Vector2 disc = Random::InsideUnitCircle();
                position = Vector3(disc * shape.radius, 0.0f);
                // The angle is capped at 89 degrees because the tangent grows without bound
                // towards 90. The tilt grows with distance from the axis: at angle 25 the centre
                // flies straight along z and the rim leans the full 25 degrees.
                const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                direction = glm::normalize(Vector3(disc * spread, 1.0f));
                break;
            }
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere:
                direction = Random::OnUnitSphere();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) {
                    // Folds the lower half of the sphere onto the side facing +z.
                    direction.z = std::abs(direction.z);
                }
                // The cube root spreads points evenly through the volume; a plain random factor
                // would crowd them at the centre. A value of 0.125 lands at half the radius.
                position = direction * (shape.radius * std::cbrt(Random::Value()));
                break;
            case ParticleSystemShapeType::Box:
                position = Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                                   Random::Range(-0.5f, 0.5f)) *
                           shape.scale;
                break;
            }
        }
        Particle particle;
        particle.remainingLifetime = main.startLifetime;
        particle.startLifetime = main.startLifetime;
        particle.size = main.startSize;
        particle.color = main.startColor;
        if (IsLocal(main)) {
            particle.position = position;
            particle.velocity = direction * main.startSpeed;
        } else {
            // The transform is applied once, at birth, so world-space particles do not follow the
            // object when it moves later.
            particle.position = transform()->TransformPoint(position);
            particle.velocity = transform()->TransformDirection(direction) * main.startSpeed;
        }
        particles_.push_back(particle);
    }
}

} // namespace engine
