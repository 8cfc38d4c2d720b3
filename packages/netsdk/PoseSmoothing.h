#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace netsdk {

/// Moves a remote copy toward the pose its owner sent, a bounded step at a time, so updates that
/// arrive ten times a second still read as continuous motion.
class PoseSmoothing {
public:
    /// Metres a remote copy may move per second.
    static constexpr float kUnitsPerSecond = 1.0f;
    /// Degrees a remote copy may turn per second.
    static constexpr float kDegreesPerSecond = 100.0f;

    /// One step of `dt` seconds: `transform` moves toward `position` by at most kUnitsPerSecond × dt
    /// and turns toward `rotation` by at most kDegreesPerSecond × dt, never past either.
    static void Step(engine::Transform& transform, const engine::Vector3& position,
                     const engine::Quaternion& rotation, float dt);
};

} // namespace netsdk
