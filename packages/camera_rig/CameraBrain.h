#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/camera_rig/CameraBlend.h"
#include "packages/camera_rig/CameraState.h"

namespace camera_rig {

class VirtualCamera;

/// Sits next to the engine Camera that renders. Every LateUpdate it moves the active virtual cameras
/// on, picks the live one (highest priority, ties to the one activated last) and copies its pose to
/// this object and its lens to the Camera. When the live camera changes it blends from what it showed
/// to the new camera over `defaultBlend`; the very first camera, and changes while nothing was shown,
/// cut. With no active virtual camera it leaves the view where it is.
class CameraBrain : public engine::Component {
public:
    CameraBlend defaultBlend{CameraBlend::Style::EaseInOut, 1.0f};
    /// Runs blends and rigs on real time, so they go on while the game is paused.
    bool ignoreTimeScale = false;

    /// The camera being shown (or blended to); null before the first one.
    VirtualCamera* activeVirtualCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }
    /// The pose and lens shown after the last LateUpdate.
    const CameraState& shownState() const { return shown_; }

    void LateUpdate() override;

private:
    void Show(const CameraState& state);

    engine::Ref<VirtualCamera> live_;
    /// The camera blended away from, followed while it lives; the snapshot stands in once it is gone.
    engine::Ref<VirtualCamera> outgoing_;
    CameraState blendStart_;
    CameraState shown_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool hasShown_ = false;
    /// The camera's own culling mask, before a view hides layers from it.
    int drawnLayers_ = -1;
};

} // namespace camera_rig
