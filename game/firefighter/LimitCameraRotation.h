#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <string>
#include <vector>

namespace game {

/// The look input of every camera rig: the finger that went down on the screen's camera-control
/// area (or the mouse while its left button is held or while the pointer is captured, or a gamepad's
/// right stick) turns the rigs, slowed by the sensitivities.
/// Installs itself as the rigs' axis source before the first frame and removes itself when destroyed.
/// The answer is a distance moved this frame, so the rigs it feeds take it with an input gain.
class LimitCameraRotation : public engine::Component {
public:
    /// Store key of the invert-look setting: 1 turns the view down when the pointer moves up.
    static constexpr const char* kInvertYKey = "InvertY";
    /// A mouse pixel counts as this many of the engine's mouse-axis units divided out: the engine's
    /// mouse axes come in tenths of a pixel, and a mouse pixel turns the view three quarters as far
    /// as a finger pixel, which travels a shorter way on a phone's screen.
    static constexpr float kMouseToFinger = 7.5f;
    /// Finger pixels a second that a gamepad's right stick pushed all the way moves the view by.
    static constexpr float kStickFingerSpeed = 750.0f;

    /// Divisors of the finger movement in pixels; larger turns slower.
    float TouchSensitivity_x = 130.0f;
    float TouchSensitivity_y = 130.0f;
    /// Scratch list of the widgets under a pointer.
    std::vector<engine::RaycastResult> results;
    /// Scratch pointer for UI raycasts.
    engine::PointerEventData pointerData;
    /// Index into this frame's touches of the finger that turns the camera; -1 for none.
    int cameraFingerID = -1;
    /// The look input is live; see CanSwipe.
    bool canSwipe = true;
    /// Multiplies every answer: the stored camera speed over its default of 70, read before the first
    /// frame, so the settings slider speeds up or slows down the look of every view.
    float lookScale = 1.0f;
    /// Moving up turns the view down; from kInvertYKey, read before the first frame.
    bool invertY = false;

    /// Whether the look input is live; a failed mission turns it off until a respawn.
    bool CanSwipe() const { return canSwipe; }
    void SetCanSwipe(bool value) { canSwipe = value; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Index of the first touch whose topmost widget is tagged "CameraControl", or -1.
    int FindCameraTouch();
    /// Some widget lies under the mouse position.
    bool IsPointerOverUIObject();
    /// The rigs' look axis `axisName` ("Mouse X" or "Mouse Y") for this frame.
    float GetAxis(const std::string& axisName);

private:
    /// True for the installed look source, so a later one is never removed by an earlier one.
    bool installed_ = false;
};

} // namespace game
