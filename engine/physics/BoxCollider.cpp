/*
 * Holds a box's local centre and size and packs them into a ColliderGeometry; setters store first,
 * then call GeometryChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Box;
    shape.center = center_;
    shape.size = size_;
    return shape;
}

} // namespace engine
