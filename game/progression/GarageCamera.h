#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "packages/camera_rig/DollyCamera.h"
#include "packages/camera_rig/DollyPath.h"

#include <vector>

namespace game {

/// The title view's camera: glides along one of the garage's camera paths and, at its end, fades to
/// a randomly drawn path and starts over.
class GarageCamera : public engine::Component {
public:
    /// Animator parameter that darkens the screen while true.
    static constexpr const char* kFadeParameter = "Fade";
    /// Seconds the fade takes on each side of the path change.
    static constexpr float kFadeHalf_s = 1.0f;

    /// The virtual camera on this object; taken at start.
    engine::Ref<camera_rig::VirtualCamera> mainMenuCamera;
    /// The same camera's track body: the path it rides and where on it; taken at start.
    engine::Ref<camera_rig::DollyCamera> trackedDolly;
    /// The camera paths to choose from.
    std::vector<engine::Ref<camera_rig::DollyPath>> sections;
    engine::Ref<engine::Image> fadeScreen;
    /// Path units per second.
    float smoothing = 1.0f;
    /// The current section.
    int index = 0;
    /// Animator with the boolean parameter "Fade".
    engine::Ref<engine::Animator> fadeAnimator;

    /// Takes the camera, looks at the object tagged "Player" if any and rides a random section.
    void Start() override;
    /// Moves along the section; at its end draws the next one and fades over to it.
    void FixedUpdate() override;

    /// Fades out, puts the camera at the start of `sections[index]`, fades back in.
    engine::Routine FadeToSection();

private:
    int RandomSection() const;
};

} // namespace game
