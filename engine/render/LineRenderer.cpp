/*
 * Holds the points of a line and works out the boxes around them. The points are stored as given,
 * so useWorldSpace decides at each bounds call whether they need converting.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

Bounds Around(const std::vector<Vector3>& points) {
    if (points.empty()) {
        return Bounds();
    }
    // Starting at the first point keeps the origin out of the box unless the line reaches it.
    Bounds box(points.front(), Vector3(0.0f));
    for (const Vector3& point : points) {
        box.Encapsulate(point);
    }
    return box;
}

} // namespace

void LineRenderer::SetPositionCount(int count) {
    // Without the floor at 0, a negative count would turn into a huge unsigned size.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '{}': point {} is outside 0..{}", name(), index, positionCount() - 1);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '{}': point {} is outside 0..{}", name(), index, positionCount() - 1);
        return Vector3(0.0f);
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
}

Bounds LineRenderer::localBounds() const {
    if (!useWorldSpace) {
        return Around(positions_);
    }
    std::vector<Vector3> local;
    local.reserve(positions_.size());
    for (const Vector3& point : positions_) {
        // Each point is converted before boxing, which gives a tighter fit under rotation than
        // converting a finished world box.
        local.push_back(transform()->InverseTransformPoint(point));
    }
    return Around(local);
}

Bounds LineRenderer::bounds() const {
    return useWorldSpace ? Around(positions_) : Renderer::bounds();
}

} // namespace engine
