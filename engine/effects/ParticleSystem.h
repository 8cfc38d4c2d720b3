#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleCollisionEvent.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

class ParticleSimulation;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

/// Particles simulated on the CPU every frame (after LateUpdate): spawned from a shape at a rate, moved by
/// their velocity, gravity and wind, aged and removed when their lifetime runs out. With the collision
/// module on, particles that meet something are bounced and reported: OnParticleCollision reaches the
/// components of the hit object (with this system's object) and of this system's object (with the hit
/// object), and GetCollisionEvents lists that frame's hits per object.
class ParticleSystem : public Component {
public:
    /// Particle state in the simulation space (local to this object, or world).
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        /// Seconds left; the particle is removed once this reaches 0.
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
        float size = 1.0f;
        Color color = Color::White();
        /// Times it has hit something; a particle that has hit is spray, no longer part of a stream.
        int collisions = 0;
    };

    struct MainModule {
        /// Seconds of one emission cycle.
        float duration = 5.0f;
        /// Starts a new cycle at the end of the last one; otherwise emission ends after one.
        bool loop = true;
        /// Seconds a particle lives; infinity keeps it forever.
        float startLifetime = 5.0f;
        /// Metres per second along the shape's direction at spawn.
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        /// Share of the world's gravity that pulls the particles.
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        /// Live particles never exceed this; lowering it removes the oldest ones at the next frame.
        int maxParticles = 1000;
        /// Play whenever the component becomes enabled.
        bool playOnAwake = true;
        /// Run on real time, unaffected by the time scale.
        bool useUnscaledTime = false;
    };

    struct EmissionModule {
        bool enabled = true;
        /// Particles per second while emitting.
        float rateOverTime = 10.0f;
    };

    /// Where particles start and which way they fly, in this object's space.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        /// Cone half-angle at the rim, degrees.
        float angle = 25.0f;
        /// Radius of the cone base, sphere or hemisphere, metres.
        float radius = 1.0f;
        /// Size of the box, metres.
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    /// Lets wind zones push the particles.
    struct ExternalForcesModule {
        bool enabled = false;
        float multiplier = 1.0f;
    };

    struct CollisionModule {
        bool enabled = false;
        /// Deliver OnParticleCollision and keep the events for GetCollisionEvents.
        bool sendCollisionMessages = false;
        /// Layers particles collide with, one bit per layer.
        int collidesWith = -1;
        /// Share of the speed into the surface kept when bouncing off it.
        float bounce = 1.0f;
        /// Share of the speed lost at each hit.
        float dampen = 0.0f;
        /// Share of the start lifetime taken away at each hit.
        float lifetimeLoss = 0.0f;
        /// Collision radius as a share of half the particle size.
        float radiusScale = 1.0f;
    };

    /// Draws the particles joined in the order they were born, as one ribbon along the path they
    /// fly (a jet of water rather than a cloud of drops); drawing only, the simulation is unchanged.
    struct TrailModule {
        bool enabled = false;
        /// Ribbon width as a share of the particle size.
        float widthMultiplier = 1.0f;
        /// Two neighbours further apart than this many metres are not joined.
        float maxGap = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ExternalForcesModule externalForces;
    CollisionModule collision;
    TrailModule trails;

    /// Starts (or resumes) emitting; also on the particle systems of child objects when asked.
    void Play(bool withChildren = true);
    /// Stops emitting; with StopEmittingAndClear the live particles go too, else they live out.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freezes emission and movement until Play.
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Spawns `count` particles at once (within maxParticles), playing or not.
    void Emit(int count);

    /// Between Play and Stop (or the end of a non-looping cycle with no particles left); false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    /// Playing and still within its emission cycle.
    bool isEmitting() const { return isPlaying() && emitting_; }
    bool isPaused() const { return paused_; }
    /// Not playing and no particle alive.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current emission cycle.
    float time() const { return time_; }

    /// Copies the live particles into `out` (resized to fit) and returns their number.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles by the first `count` of `particles` (all when negative), at most
    /// maxParticles of them.
    void SetParticles(const std::vector<Particle>& particles, int count = -1);

    /// This frame's hits on `other` copied into `out` (resized to fit); returns their number.
    int GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& out) const;
    /// This frame's hits on anything, appended to `out`; returns how many were appended.
    int AppendAllCollisionEvents(std::vector<ParticleCollisionEvent>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;

    struct Contacts {
        Ref<SceneObject> object;
        std::vector<ParticleCollisionEvent> events;
    };

    template <typename Action> void ForSelfAndChildren(bool withChildren, Action&& action);
    /// One frame of simulation, `deltaTime` seconds long (before simulationSpeed).
    void Advance(float deltaTime, const ParticleSimulation& simulation);
    void Move(Particle& particle, float deltaTime, const Vector3& gravity,
              const ParticleSimulation& simulation);
    void Spawn(int count);
    void RecordHit(const ParticleCollisionHit& hit, const Vector3& worldVelocity);
    void DeliverCollisions();
    Vector3 ToWorldPoint(const Vector3& point) const;
    Vector3 ToWorldVector(const Vector3& vector) const;
    Vector3 FromWorldPoint(const Vector3& point) const;
    Vector3 FromWorldVector(const Vector3& vector) const;

    std::vector<Particle> particles_;
    std::vector<Contacts> contacts_;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

} // namespace engine
