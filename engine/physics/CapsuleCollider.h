#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` along one local axis: a cylinder with half-sphere caps. A height below
/// twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    /// Local offset of the shape's centre from the object's origin.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Local units; zero or negative leaves the capsule out of physics.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// End to end, caps included, in local units.
    float height() const { return height_; }
    void SetHeight(float height);
    /// 0 = X, 1 = Y, 2 = Z; other values are refused with a log line.
    int direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
