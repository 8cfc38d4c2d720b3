#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace game {

/// One node of the walkers' graph: a walkway crossing of width `with` along the node's right axis,
/// linked into a chain with optional side branches.
class Waypoint final : public engine::Component {
public:
    /// Empty at the start of a chain.
    engine::Ref<Waypoint> previousWaypont;
    /// Empty at the end of a chain.
    engine::Ref<Waypoint> nextWaypoint;
    /// Metres across the walkway.
    float with = 1.0f;
    /// Chance in [0, 1] that a walker arriving here takes one of `branches`.
    float branchRatio = 0.5f;
    std::vector<engine::Ref<Waypoint>> branches;

    /// A random point on the segment across the walkway, centred on the node.
    engine::Vector3 GetPosition() const;
};

} // namespace game
