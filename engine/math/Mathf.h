#pragma once

#include <limits>

namespace engine {

/// Scalar helpers with the semantics game code expects from a game engine. Angles in degrees.
class Mathf {
public:
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// `value` limited to [min, max].
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    /// `value` limited to [min, max].
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    /// `value` limited to [0, 1].
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t limited to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// a + (b - a) * t for any t (extrapolates outside [0, 1]).
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, limited to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }

    /// `current` moved towards `target` by at most `maxDelta`, never past it.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float gap = target - current;
        if ((gap < 0 ? -gap : gap) <= maxDelta) {
            return target;
        }
        return current + (gap < 0 ? -maxDelta : maxDelta);
    }

    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    /// True when a and b differ by less than a millionth of the larger magnitude (or are both ~0).
    static bool Approximately(float a, float b);

    /// `t` wrapped into [0, length).
    static float Repeat(float t, float length);
    /// `t` bounced back and forth between 0 and `length`.
    static float PingPong(float t, float length);

    /// Shortest signed difference from `current` to `target`, in [-180, 180].
    static float DeltaAngle(float current, float target);
    /// Like MoveTowards, but takes the short way round the circle.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Like Lerp, but takes the short way round the circle; the result is not wrapped.
    static float LerpAngle(float a, float b, float t);

    /// Nearest whole number; exact halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
    static float RoundHalfToEven(float value);
    /// RoundHalfToEven as an int, saturating outside the int range; NaN gives 0.
    static int RoundToInt(float value);

    /// Critically damped spring towards `target`; `velocity` is the caller's state between calls.
    /// `maxSpeed` limits units per second; a non-positive `deltaTime` leaves everything unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    /// Linear intensity to sRGB-encoded value; negative inputs give 0.
    static float LinearToGammaSpace(float value);
    /// sRGB-encoded value to linear intensity; negative inputs give 0.
    static float GammaToLinearSpace(float value);
};

} // namespace engine
