#pragma once

namespace tween {

/// Shapes of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
};

/// Maps a tween's share of elapsed time to its share of the change.
class Easing {
public:
    /// For `t` in 0..1 (clamped); every curve gives 0 at 0 and 1 at 1.
    static float Evaluate(Ease ease, float t);
};

} // namespace tween
