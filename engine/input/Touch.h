#pragma once

#include "engine/math/Types.h"

namespace engine {

/// Where a finger is in its life. A finger is Began in exactly one frame and Ended (or Canceled) in
/// exactly one frame; in between it is Moved in frames where it moved and Stationary otherwise.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as seen in the current frame. Positions are in screen pixels with the
/// origin at the bottom-left corner and y pointing up, like the mouse position.
struct Touch {
    /// Stable for the life of the finger and never negative; ids are reused once a finger has ended.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f, 0.0f};
    /// Movement since the previous frame in pixels; zero in the frame the finger began.
    Vector2 deltaPosition{0.0f, 0.0f};
};

} // namespace engine
