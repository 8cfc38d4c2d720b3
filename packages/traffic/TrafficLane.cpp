/*
 * Holds the corner list of a lane and answers which corner is nearest and which comes next.
 */
#include "packages/traffic/TrafficLane.h"

#include "engine/math/VectorMath.h"

namespace traffic {

// The returned reference holds until the next append, which may reallocate the vector.
LanePoint& TrafficLane::AddPoint(const engine::Vector3& position) {
    points.push_back(LanePoint{position, {}});
    return points.back();
}

// Measures to corners, not to the segments between them; on a tie the lower index wins.
int TrafficLane::ClosestPointIndex(const engine::Vector3& position) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < pointCount(); ++i) {
        const float distance =
            engine::VectorMath::Distance(points[static_cast<std::size_t>(i)].position, position);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int TrafficLane::NextIndex(int index) const {
    if (index + 1 < pointCount()) {
        return index + 1;
    }
    return loop && pointCount() > 0 ? 0 : -1;
}

} // namespace traffic
