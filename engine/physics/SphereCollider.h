#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    /// Local offset of the shape's centre from the object's origin.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Local units; zero or negative leaves the sphere out of physics.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace engine
