/*
 * Projects world points onto the map's turned and scaled square, ignoring height.
 */
#include "engine/render/MapView.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 MapView::WorldToMap(const Vector3& position) const {
    const float heading = headingDegrees * Mathf::Deg2Rad;
    // At heading 90 forward is +X, so with radius 60 a point 30 metres along +X lands at (0, 0.5).
    const Vector2 forward(std::sin(heading), std::cos(heading));
    const Vector2 right(std::cos(heading), -std::sin(heading));
    const Vector2 offset(position.x - center.x, position.z - center.z);
    const float radius = std::max(worldRadius, 1e-3f);
    return {glm::dot(offset, right) / radius, glm::dot(offset, forward) / radius};
}

} // namespace engine
