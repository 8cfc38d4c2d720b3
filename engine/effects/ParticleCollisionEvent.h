#pragma once

#include "engine/math/Types.h"

#include <functional>
#include <optional>

namespace engine {

class Component;
class SceneObject;

/// One particle hitting something during a frame.
struct ParticleCollisionEvent {
    /// World point where the particle touched.
    Vector3 intersection{0.0f};
    /// Surface normal there, pointing away from the surface.
    Vector3 normal{0.0f};
    /// World velocity of the particle just before the hit, metres per second.
    Vector3 velocity{0.0f};
    /// The collider that was hit, when the collision query reports one.
    Component* colliderComponent = nullptr;
};

/// What a collision query found along a particle's path.
struct ParticleCollisionHit {
    SceneObject* object = nullptr;
    Component* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
};

/// Finds the first thing a sphere of `radius` meets moving from `from` to `to` (world space) among the
/// layers of `layerMask`. The physics world installs one; without it particles pass through everything.
using ParticleCollisionQuery = std::function<std::optional<ParticleCollisionHit>(
    const Vector3& from, const Vector3& to, float radius, int layerMask)>;

} // namespace engine
