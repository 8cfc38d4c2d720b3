/*
 * Limits position and rotation separately by speed times dt: with dt 0.02, a step covers at most
 * 0.02 metres and 2 degrees.
 */
#include "packages/netsdk/PoseSmoothing.h"

#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"

namespace netsdk {

void PoseSmoothing::Step(engine::Transform& transform, const engine::Vector3& position,
                         const engine::Quaternion& rotation, float dt) {
    transform.SetPosition(
        engine::VectorMath::MoveTowards(transform.position(), position, kUnitsPerSecond * dt));
    transform.SetRotation(
        engine::QuaternionMath::RotateTowards(transform.rotation(), rotation, kDegreesPerSecond * dt));
}

} // namespace netsdk
