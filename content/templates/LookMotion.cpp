/*
 * Gives both orbit-camera axes the same gain but sets only the horizontal top speed.
 */
#include "content/templates/LookMotion.h"

namespace content {

void LookMotion::Apply(camera_rig::OrbitCamera& rig) {
    rig.xAxis.maxSpeed = kTurnSpeed;
    rig.xAxis.inputGain = kGain;
    rig.yAxis.inputGain = kGain;
}

} // namespace content
