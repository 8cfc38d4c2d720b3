/*
 * Implements scalar helpers for wrapping, angles, rounding, damping and colour encoding.
 * MoveTowardsAngle and LerpAngle rest on DeltaAngle, which wraps through Repeat, and RoundToInt
 * builds on RoundHalfToEven. Nothing is stored here between calls; SmoothDamp keeps its state in
 * the caller's velocity.
 */
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

bool Mathf::Approximately(float a, float b) {
    // The absolute floor keeps comparisons with zero meaningful where the relative term vanishes.
    const float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)),
                                      std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

float Mathf::Repeat(float t, float length) {
    // Floor rounds down, so negative input wraps upwards: -30 with length 360 becomes 330. The
    // clamp absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    // Folds the second half of the doubled period back: t 5 with length 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(wrapped - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped gap is 340, which becomes -20, the short way.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aiming at current + delta keeps the short direction, and the result is not wrapped: 350
    // towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Every float and its distance to its floor are exact in double, so the tie test is exact.
    const double x = value;
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) {
        return static_cast<float>(below);
    }
    if (fraction > 0.5) {
        return static_cast<float>(below + 1.0);
    }
    // The remainder test also holds below zero: -2.5 has floor -3, which is odd, so it goes to -2.
    return static_cast<float>(std::fmod(below, 2.0) == 0.0 ? below : below + 1.0);
}

int Mathf::RoundToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = RoundHalfToEven(value);
    // Saturate before the cast, since converting an out-of-range value to int is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade-style approximation of exp(-x); accurate enough for a spring and cheaper than std::exp.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap caps the speed; target is then moved to match, so the spring only sees the
    // limited distance.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    // Must be computed before velocity is overwritten, because the output below needs the step
    // from the old velocity.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both tests agree once output passes the target from either side: from 0 towards 10, an
    // output of 11 gives true and true.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Overshot the real target: settle on it instead of oscillating.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0f) {
        return 0.0f;
    }
    // Near zero the curve is a straight line; GammaToLinearSpace switches at the matching encoded
    // value, 12.92 * 0.0031308, about 0.04045.
    if (value <= 0.0031308f) {
        return 12.92f * value;
    }
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.0f) {
        return 0.0f;
    }
    if (value <= 0.04045f) {
        return value / 12.92f;
    }
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

} // namespace engine
