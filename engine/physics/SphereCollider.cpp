/*
 * Holds a sphere's local centre and radius, calls GeometryChanged after either is set, and reports
 * both unscaled and unchecked, leaving scaling and validation to placement.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

} // namespace engine
