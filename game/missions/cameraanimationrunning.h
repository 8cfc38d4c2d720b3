#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Routine.h"
#include "packages/camera_rig/VirtualCamera.h"

namespace engine {
class Collider;
}

namespace game {

/// A one-off camera fly-over when the truck arrives at a house: the truck is held still, the
/// minimap hidden and the fly-over camera plays for `delay` seconds.
class cameraanimationrunning : public engine::Component {
public:
    /// Animator state the fly-over camera plays.
    static constexpr const char* kAnimState = "CameraAnimForHouse";

    /// The fly-over camera; set on the scene object.
    engine::Ref<camera_rig::VirtualCamera> camera;
    /// The minimap circle hidden during the fly-over.
    engine::Ref<engine::SceneObject> minimap;
    /// The fly-over may still run.
    bool animationstart = true;
    /// Seconds the fly-over lasts.
    float delay = 10.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    /// Development keys: K arms the fly-over again, O stops the scene's truck.
    void Update() override;

private:
    engine::Routine FlyOver(engine::Ref<engine::Rigidbody> truckBody);
};

} // namespace game
