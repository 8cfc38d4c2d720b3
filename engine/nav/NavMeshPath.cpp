/*
 * Resets corners and status together, so a cleared path stays consistent.
 */
#include "engine/nav/NavMeshPath.h"

namespace engine {

void NavMeshPath::ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::Invalid;
}

} // namespace engine
