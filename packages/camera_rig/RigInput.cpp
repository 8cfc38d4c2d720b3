/*
 * Sends axis reads through one replaceable function that the rigs share.
 */
#include "packages/camera_rig/RigInput.h"

#include "engine/input/Input.h"

namespace camera_rig {

RigInput::AxisSource RigInput::axisSource = RigInput::EngineAxes();

float RigInput::Read(const std::string& axisName) {
    // Calling an empty std::function throws, so it is tested first.
    return axisSource ? axisSource(axisName) : 0.0f;
}

void RigInput::ResetToDefault() {
    axisSource = EngineAxes();
}

RigInput::AxisSource RigInput::EngineAxes() {
    return [](const std::string& axisName) { return engine::Input::GetAxis(axisName); };
}

} // namespace camera_rig
