#pragma once

#include "engine/math/Types.h"

namespace engine {

/// One camera-facing particle as the renderer draws it: flames, smoke, steam and particle-system
/// particles all end up as these. A streak is a stretch of a jet: it turns about its axis to face
/// the camera, so a chain of them reads as one unbroken stream from any side.
struct Billboard {
    enum class Sprite { Puff, Flame, Streak };

    Vector3 position{0.0f};
    /// Metres across; for a streak, its width.
    float size = 1.0f;
    /// Streaks only: world vector from one end of the streak to the other, through `position`.
    Vector3 axis{0.0f};
    /// Linear colour; alpha is the coverage.
    Color color = Color::White();
    /// Turn in the picture plane, radians.
    float rotation = 0.0f;
    /// 0 covers what lies behind like paint, 1 only adds light to it (flames sit in between).
    float additive = 0.0f;
    Sprite sprite = Sprite::Puff;
};

} // namespace engine
