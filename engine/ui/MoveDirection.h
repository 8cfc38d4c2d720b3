#pragma once

#include "engine/math/Types.h"

namespace engine {

/// Where a gamepad's D-pad or stick (or the arrow keys) asks the focus to go on the screen.
enum class MoveDirection { None, Left, Right, Up, Down };

/// The unit screen vector of `direction` (y up); zero for None.
inline Vector2 DirectionVector(MoveDirection direction) {
    switch (direction) {
    case MoveDirection::Left:
        return {-1.0f, 0.0f};
    case MoveDirection::Right:
        return {1.0f, 0.0f};
    case MoveDirection::Up:
        return {0.0f, 1.0f};
    case MoveDirection::Down:
        return {0.0f, -1.0f};
    case MoveDirection::None:
        break;
    }
    return {0.0f, 0.0f};
}

/// The direction a stick at (`x`, `y`) points, by its larger component; None inside `deadZone`.
inline MoveDirection DirectionOf(float x, float y, float deadZone = 0.5f) {
    const float ax = x < 0.0f ? -x : x;
    const float ay = y < 0.0f ? -y : y;
    if (ax < deadZone && ay < deadZone) {
        return MoveDirection::None;
    }
    if (ax >= ay) {
        return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    }
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

} // namespace engine
