#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/firefighter/GetCameraSaves.h"
#include "packages/camera_rig/OrbitCamera.h"

namespace game {

/// Zooms the character's orbit rig by pinching two fingers (or the mouse wheel), keeping the top,
/// middle and bottom orbits in proportion to one distance.
class ZoomControl : public engine::Component {
public:
    /// The character's orbit rig (set on the scene).
    engine::Ref<camera_rig::OrbitCamera> cam_Character;
    /// Metres the orbits use now; eases toward `desiredDistance`, also after the fingers or the wheel
    /// stop, so a short pinch or a single wheel notch is followed all the way.
    float currentDistance = 0.8f;
    /// Metres asked for by the pinch or wheel, kept within [minDistance, maxDistance].
    float desiredDistance = 0.8f;
    /// Both distances before the first frame: the middle orbit radius the rig is authored with, so
    /// the first zoom starts from the view the player sees (set on the scene).
    float startDistance = 0.8f;
    /// Pinch strength (set on the scene).
    float touchZoomRate = 10.0f;
    /// Metres per unit of the "Mouse ScrollWheel" axis (a notch reads 0.1); positive, scrolling away
    /// from the user moves the view out (set on the scene).
    float wheelZoomRate = 1.0f;
    /// Easing rate per second of `currentDistance` (set on the scene).
    float smoothing = 10.0f;
    float minDistance = 0.5f;
    float maxDistance = 3.0f;
    /// The rig's stored-speed component.
    engine::Ref<GetCameraSaves> camSaves;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    /// The wheel motion not yet applied: this frame's, unless a step already took it, and that of
    /// frames that ran no fixed step.
    float TakeWheel();
    /// Eases `currentDistance` one step toward `desiredDistance` and puts the orbits there.
    void Follow(float dt);

    /// Frame whose wheel motion has been taken or held.
    long long wheelFrame_ = -1;
    float heldWheel_ = 0.0f;
};

} // namespace game
