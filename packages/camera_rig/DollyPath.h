#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <vector>

namespace camera_rig {

/// A smooth track through waypoints for a dolly camera. Positions along it are in waypoint units: 0
/// is the first waypoint, 1.5 halfway between the second and third. The track is a Catmull-Rom curve
/// through every waypoint; a looped track runs on from the last waypoint back to the first.
class DollyPath : public engine::Component {
public:
    /// Points in the path object's local space, in travel order.
    std::vector<engine::Vector3> waypoints;
    bool looped = false;

    int waypointCount() const { return static_cast<int>(waypoints.size()); }
    /// The end of the track: the last waypoint's index, or the waypoint count when looped.
    float maxPosition() const;
    /// `position` clamped onto an open track, or wrapped round a looped one.
    float Standardize(float position) const;
    /// World point at `position`; the object's own position when there are no waypoints.
    engine::Vector3 EvaluatePosition(float position) const;
    /// World direction of travel at `position`, unit length; the object's forward when it is undefined.
    engine::Vector3 EvaluateTangent(float position) const;

private:
    /// Local point at `position` on the curve.
    engine::Vector3 LocalPoint(float position) const;
    /// Waypoint `index`, wrapped on a looped track and extended straight past the ends of an open one.
    engine::Vector3 Waypoint(int index) const;
};

} // namespace camera_rig
