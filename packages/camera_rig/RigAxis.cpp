/*
 * Moves one rig value by its input and keeps it in range, folding it round or stopping it at the
 * ends.
 */
#include "packages/camera_rig/RigAxis.h"

#include "engine/math/Mathf.h"
#include "packages/camera_rig/RigInput.h"

namespace camera_rig {

void RigAxis::Update(float deltaTime) {
    if (!inputAxisName.empty() && maxSpeed != 0.0f && deltaTime > 0.0f) {
        const float input = RigInput::Read(inputAxisName);
        const float scale = inputGain > 0.0f ? inputGain : deltaTime;
        value += (invertInput ? -input : input) * maxSpeed * scale;
    }
    value = Standardized();
}

float RigAxis::Standardized() const {
    const float range = maxValue - minValue;
    if (wrap && range > 0.0f) {
        // Keeps an exact maxValue, which Repeat would turn into minValue.
        if (value >= minValue && value <= maxValue) {
            return value;
        }
        // On -180..180, 190 becomes -180 + Repeat(370, 360) = -170.
        return minValue + engine::Mathf::Repeat(value - minValue, range);
    }
    return engine::Mathf::Clamp(value, minValue, maxValue);
}

} // namespace camera_rig
