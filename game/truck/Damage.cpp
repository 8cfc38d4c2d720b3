/*
 * Turns a collision into lasting vertex shifts. OnCollisionEnter reduces the first contact to a
 * point and a 0..1 force, OnMeshForce passes them to each chosen mesh, and Dent moves the vertices
 * in range, the nearest ones furthest. Start has to run first, because it fills the mesh list and
 * the squared range.
 */
#include "game/truck/Damage.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"

#include <cmath>

namespace game {

namespace {

// Compared with a squared length, so vectors shorter than 1e-6 count as having no direction.
constexpr float kTinySquared = 1e-12f;

/// Unit vector along `v`, or zero when `v` has no direction.
engine::Vector3 Direction(const engine::Vector3& v) {
    const float squared = glm::dot(v, v);
    return squared < kTinySquared ? engine::Vector3(0.0f) : v / std::sqrt(squared);
}

} // namespace

void Damage::Start() {
    if (!optionalMeshList.empty()) {
        meshfilters = optionalMeshList;
    } else {
        meshfilters.clear();
        for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>()) {
            meshfilters.emplace_back(filter);
        }
    }
    // Computed once here; changing `demolutionRange` afterwards has no effect on the dents.
    sqrDemRange = demolutionRange * demolutionRange;
}

void Damage::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty()) {
        return;
    }
    const engine::ContactPoint& contact = collision.contacts.front();
    engine::Vector3 impact = collision.relativeVelocity;
    impact.y *= YforceDamp;
    const engine::Vector3 dir = Direction(transform()->position() - contact.point);
    // With the defaults, a level 10 m/s hit whose normal points straight at the vehicle's position
    // gives 10 * 1 / 50 = 0.2; a normal facing away gives a negative product, which is clamped to
    // 0.
    const float force = engine::Mathf::Clamp(
        glm::length(impact) * glm::dot(contact.normal, dir) / maxCollisionStrength, 0.0f, 1.0f);
    OnMeshForce(contact.point, force);
}

void Damage::OnMeshForce(const engine::Vector4& originPosAndForce) {
    OnMeshForce(engine::Vector3(originPosAndForce), originPosAndForce.w);
}

void Damage::OnMeshForce(const engine::Vector3& originPos, float force) {
    force = engine::Mathf::Clamp(force, 0.0f, 1.0f);
    for (const engine::Ref<engine::MeshFilter>& filter : meshfilters) {
        Dent(*filter, originPos, force);
    }
}

void Damage::Dent(engine::MeshFilter& filter, const engine::Vector3& origin, float force) {
    const std::shared_ptr<engine::Mesh> mesh = filter.mesh();
    if (!mesh) {
        return;
    }
    const engine::Transform& own = *transform();
    const engine::Vector3 ownPosition = own.position();
    const engine::Quaternion toLocal = glm::inverse(own.rotation());
    const engine::Vector3 scale = own.localScale();
    const engine::Vector3 meshPosition = filter.transform()->position();
    const engine::Quaternion meshRotation = filter.transform()->rotation();

    std::vector<engine::Vector3> vertices = mesh->vertices();
    for (engine::Vector3& p : vertices) {
        const engine::Vector3 world = meshPosition + meshRotation * (p * scale);
        const engine::Vector3 d = world - origin;
        const float squared = glm::dot(d, d);
        // Also skips every vertex when the range is 0, which keeps the division below valid, and
        // any vertex whose distance is NaN.
        if (!(squared < sqrDemRange)) {
            continue;
        }
        const float falloff = engine::Mathf::Clamp(squared / sqrDemRange, 0.0f, 1.0f);
        const engine::Vector3 towardCentre(ownPosition.x - world.x, 0.0f, ownPosition.z - world.z);
        engine::Vector3 push = Direction(engine::VectorMath::Slerp(d, towardCentre, impactDirManipulator));
        // A vertex right at the contact has no "away" of its own; it gives way toward the centre line.
        if (push == engine::Vector3(0.0f)) {
            push = Direction(towardCentre);
        }
        // Weakens with the squared distance: 0.25 m into a 0.5 m range, falloff is 0.25, so force
        // 0.2 with the default reach moves the vertex 1 * 0.2 * 0.75 = 0.15.
        const float amount = maxMoveDelta * force * (1.0f - falloff);
        p += toLocal * (push * amount);
    }
    mesh->SetVertices(std::move(vertices));
}

} // namespace game
