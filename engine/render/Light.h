#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// A light source the renderer reads: it shines from the object's position along its forward axis.
/// An inactive object or a disabled component gives no light.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    /// Brightness multiplier of `color`; 0 is dark.
    float intensity = 1.0f;
    /// Metres a point or spot light reaches.
    float range = 10.0f;
    /// Full cone angle of a spot light, degrees.
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    /// Layers lit, one bit per layer.
    int cullingMask = -1;
};

} // namespace engine
