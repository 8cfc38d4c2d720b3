#pragma once

#include <string>

namespace camera_rig {

/// One input-driven value of a rig (an orbit's heading in degrees, or its height from 0 to 1). Each
/// update it reads its named input axis from RigInput and moves by input × `maxSpeed` per second, or,
/// with an `inputGain`, by input × `maxSpeed` × `inputGain` per update whatever its length.
struct RigAxis {
    float value = 0.0f;
    /// Units per second at full input; 0 holds the axis still.
    float maxSpeed = 300.0f;
    /// Name asked of RigInput; empty means the axis only moves when code sets `value`.
    std::string inputAxisName;
    bool invertInput = false;
    float minValue = -180.0f;
    float maxValue = 180.0f;
    /// Wraps round from one end to the other (headings) instead of stopping at the ends.
    bool wrap = true;
    /// 0: the input is a rate, held for the update's length. Above 0: the input is this update's
    /// motion (pointer and finger movement, already a per-frame amount), so the view turns by the
    /// distance moved and not by how long the frame took; the value moves by input × maxSpeed × this.
    float inputGain = 0.0f;

    /// Reads the input and moves the value by it over `deltaTime` seconds, then keeps it in range.
    void Update(float deltaTime);
    /// `value` wrapped or clamped into [minValue, maxValue].
    float Standardized() const;
};

} // namespace camera_rig
