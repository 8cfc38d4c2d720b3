#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace engine {

/// How far a computed path gets.
enum class NavMeshPathStatus {
    Complete, ///< the corners end at the target
    Partial,  ///< the target is unreachable; the corners end at the reachable point nearest to it
    Invalid,  ///< no path: never computed or cleared
};

/// The corners of a walk over the navigation mesh, first at the start and last at the end. Filled
/// by NavMesh::CalculatePath; a failed query leaves it as it was.
class NavMeshPath {
public:
    /// Points on the mesh where the walk turns, start and end included; empty when Invalid.
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    /// Drops every corner and makes the path Invalid.
    void ClearCorners();

private:
    friend class NavMesh;

    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
};

} // namespace engine
