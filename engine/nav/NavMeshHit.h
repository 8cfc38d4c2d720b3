#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine {

/// Result of NavMesh::SamplePosition.
struct NavMeshHit {
    Vector3 position{0.0f};           ///< the nearest point on the mesh
    float distance = Mathf::Infinity; ///< metres from the queried point to `position`
    int mask = 0;                     ///< area bit of the polygon hit
    bool hit = false;                 ///< false when nothing lay within the search distance
};

} // namespace engine
