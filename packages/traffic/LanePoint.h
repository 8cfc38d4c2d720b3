#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace traffic {

class TrafficLight;

/// One corner of a lane, in world space. A point with a light is a stop line: cars heading for it
/// wait there while the light does not let them through.
struct LanePoint {
    engine::Vector3 position{0.0f};
    /// Empty for an ordinary corner.
    engine::Ref<TrafficLight> light;
};

} // namespace traffic
