/*
 * Drives the engine camera from the best virtual camera, after all listed cameras have advanced
 * for the frame. A change of best camera starts a blend or a cut, and Show records each view it
 * applies so that a later blend can start from it. With no best camera the last view stays.
 */
#include "packages/camera_rig/CameraBrain.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "packages/camera_rig/VirtualCamera.h"
#include "packages/camera_rig/VirtualCameraSet.h"

namespace camera_rig {

void CameraBrain::LateUpdate() {
    const float deltaTime = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    VirtualCameraSet& set = VirtualCameraSet::Get();
    for (VirtualCamera* camera : set.cameras()) {
        camera->Advance(deltaTime);
    }

    VirtualCamera* best = set.Best();
    if (best != live_.Get()) {
        // The first camera ever shown cuts in, since there is no earlier view to blend from.
        if (best && hasShown_ && !defaultBlend.cuts()) {
            // A change in the middle of a blend starts from the mixed view, not from either camera.
            outgoing_ = blending_ ? nullptr : live_;
            blendStart_ = shown_;
            blendElapsed_ = 0.0f;
            blending_ = true;
        } else {
            blending_ = false;
        }
        live_ = best;
    }
    if (!best) {
        return;
    }

    const CameraState target = best->State();
    if (!blending_) {
        Show(target);
        return;
    }
    // The start of the blend follows the outgoing camera while it can be reached; otherwise the
    // last recorded start stays in use.
    if (VirtualCamera* from = outgoing_.Get()) {
        from->Advance(deltaTime);
        blendStart_ = from->State();
    }
    blendElapsed_ += deltaTime;
    const float progress = blendElapsed_ / defaultBlend.time;
    // Frame times summed in floats fall a hair short of round blend times; that hair counts as done.
    if (progress >= 1.0f - 1e-5f) {
        blending_ = false;
        outgoing_ = nullptr;
        Show(target);
        return;
    }
    Show(CameraState::Blend(blendStart_, target, defaultBlend.Weight(progress)));
}

void CameraBrain::Show(const CameraState& state) {
    transform()->SetPositionAndRotation(state.position, state.rotation);
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->fieldOfView = state.fieldOfView;
        if (!hasShown_) {
            // Taken once, before the first write below, so layers hidden by one camera return with
            // the next: mask 0111 with 0010 hidden draws 0101.
            drawnLayers_ = camera->cullingMask;
        }
        camera->cullingMask = drawnLayers_ & ~state.hiddenLayers;
    }
    shown_ = state;
    hasShown_ = true;
}

} // namespace camera_rig
