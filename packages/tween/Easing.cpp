/*
 * Computes easing curves on progress clamped to 0..1, so an overshooting time cannot push a value
 * past its end.
 */
#include "packages/tween/Easing.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace tween {

float Easing::Evaluate(Ease ease, float t) {
    const float u = engine::Mathf::Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return u;
    case Ease::InQuad:
        return u * u;
    case Ease::OutQuad:
        return u * (2.0f - u);
    case Ease::InOutQuad:
        // Two mirrored parabolas that meet at 0.5; u = 0.75 gives 1 - 2 * 0.0625 = 0.875.
        return u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
    case Ease::InCubic:
        return u * u * u;
    case Ease::OutCubic: {
        const float v = 1.0f - u;
        return 1.0f - v * v * v;
    }
    case Ease::InOutCubic: {
        const float v = 1.0f - u;
        return u < 0.5f ? 4.0f * u * u * u : 1.0f - 4.0f * v * v * v;
    }
    case Ease::InOutSine:
        return 0.5f - 0.5f * std::cos(engine::Mathf::Pi * u);
    }
    // Reached by a value outside the enum, which then runs linearly.
    return u;
}

} // namespace tween
