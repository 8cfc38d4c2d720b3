#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box, `size` metres along the object's local axes around `center`.
class BoxCollider final : public Collider {
public:
    /// Local offset of the shape's centre from the object's origin.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Full edge lengths in local units; a zero or negative edge leaves the box out of physics.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

} // namespace engine
