#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/traffic/LanePoint.h"

#include <vector>

namespace traffic {

/// A polyline that cars (roads) or pedestrians (sidewalks) follow, with the lanes a car may turn
/// into when it reaches the last point.
class TrafficLane final : public engine::Component {
public:
    /// World-space corners in travel order.
    std::vector<LanePoint> points;
    /// The last point leads back to the first.
    bool loop = false;
    /// Lanes that start where this one ends; a car picks one of them at random.
    std::vector<engine::Ref<TrafficLane>> nextLanes;

    /// Appends a corner and returns it, so a stop line can be set on it.
    LanePoint& AddPoint(const engine::Vector3& position);
    int pointCount() const { return static_cast<int>(points.size()); }
    /// Index of the corner nearest to `position`; -1 for a lane without points.
    int ClosestPointIndex(const engine::Vector3& position) const;
    /// The corner after `index` along the travel order; -1 past the end of an open lane.
    int NextIndex(int index) const;
};

} // namespace traffic
