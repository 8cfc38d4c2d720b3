#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/truck/CarLightAnimations.h"
#include "game/truck/CarPartProperties.h"
#include "packages/camera_rig/FixedCamera.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/vehicle/VehicleController.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

/// A fire truck's doors, hose point and cameras; plays its siren (the truck's audio source), keeps its
/// driving music going while a front door is occupied and lets a truck without throttle coast to a halt.
class CarPreparations : public engine::Component {
public:
    /// Horizontal axis handed to the third-person rig when the truck is entered.
    float xAxis = 0.0f;
    /// The truck's own controller, taken from the object at creation.
    engine::Ref<vehicle::VehicleController> vehicleController;
    /// Where the hose rope starts.
    engine::Ref<engine::Transform> hose;
    /// Door objects, each tagged "Door" with a CarPartProperties; doors 0 and 1 are the front seats.
    std::vector<engine::Ref<engine::Transform>> doors;
    /// Occupancy of `doors`, same order; built at creation.
    std::vector<engine::Ref<CarPartProperties>> doorsPart;
    /// The truck's flashers, taken from the object at creation.
    engine::Ref<CarLightAnimations> carLights;
    /// Third-person truck camera.
    engine::Ref<camera_rig::OrbitCamera> tpsCamera;
    /// First-person truck camera.
    engine::Ref<camera_rig::FixedCamera> fpCamera;
    /// Owned by the player; set by the truck shop.
    bool bought = false;
    /// Throttle was above 0 this frame.
    bool isPressedAnInputKey = false;
    /// The truck camera in use; the third-person one at creation.
    engine::Ref<engine::SceneObject> activeCamera;
    /// This truck's music track.
    int currentMusicIndex = 0;
    /// The siren plays.
    bool sirenState = false;

    /// Siren on when off, off when on.
    void ChangeSirenState();
    /// Siren on (true) or off (false).
    void EnableDisableSiren(bool state);
    /// Moves on to the next music track (after the last, the first) and holds it for 2 s.
    engine::Routine ChangeMusic();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// The siren: the truck object's audio source.
    engine::Ref<engine::AudioSource> Siren() const;
    /// False for doors this truck does not have.
    bool DoorBusy(std::size_t door) const;
    void SwitchCamera();
    void Coast();
};

} // namespace game
