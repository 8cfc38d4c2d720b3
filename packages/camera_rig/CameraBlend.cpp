/*
 * Maps blend progress, clamped to 0..1, to a weight; EaseInOut gives 0.15625 at 0.25 and 0.5 at
 * halfway.
 */
#include "packages/camera_rig/CameraBlend.h"

#include "engine/math/Mathf.h"

namespace camera_rig {

float CameraBlend::Weight(float progress) const {
    const float u = engine::Mathf::Clamp01(progress);
    switch (style) {
    case Style::Cut:
        return 1.0f;
    case Style::Linear:
        return u;
    case Style::EaseInOut:
        return u * u * (3.0f - 2.0f * u);
    }
    return u;
}

} // namespace camera_rig
