#pragma once

#include "engine/math/Types.h"

namespace engine {

/// One camera-facing particle as the renderer draws it: flames, smoke, steam and particle-system
/// particles all end up as these.
struct Billboard {
    enum class Sprite { Puff, Flame };

    Vector3 position{0.0f};
    /// Metres across.
    float size = 1.0f;
    /// Linear colour; alpha is the coverage.
    Color color = Color::White();
    /// Turn in the picture plane, radians.
    float rotation = 0.0f;
    /// 0 covers what lies behind like paint, 1 only adds light to it (flames sit in between).
    float additive = 0.0f;
    Sprite sprite = Sprite::Puff;
};

} // namespace engine
