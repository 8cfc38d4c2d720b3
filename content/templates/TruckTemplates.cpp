/*
 * Builds fire trucks on the body TruckModel makes and registers them as templates. Build adds
 * driving, siren, flashers, cameras, damage and a minimap mark to that root, finding body parts by
 * child name. CarPreparations receives the doors, hose point and both cameras, so it is added
 * before Cameras runs. Register ties each catalogue record's template name to a Build call with
 * that record's body number.
 */
#include "content/templates/TruckTemplates.h"

#include "content/data/TruckCatalogue.h"
#include "content/hud/MinimapMarker.h"
#include "content/models/TruckModel.h"
#include "content/templates/FirefighterTemplate.h"
#include "content/templates/LookMotion.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Templates.h"
#include "game/truck/CarLightAnimations.h"
#include "game/truck/CarPreparations.h"
#include "game/truck/Damage.h"
#include "game/truck/FireTrackMinimapPointer.h"
#include "packages/camera_rig/FixedCamera.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/vehicle/VehicleController.h"

#include <memory>
#include <string>

namespace content {

namespace {

// Compares only the root's direct children, not deeper descendants, and returns the first exact
// name match. Null means the body lacks that part, so callers test the result before using it.
engine::SceneObject* Child(engine::SceneObject& root, const char* name) {
    for (engine::Transform* child : root.transform()->children()) {
        if (child->gameObject()->name() == name) {
            return child->gameObject();
        }
    }
    return nullptr;
}

/// The driving cameras start switched off; entering the truck switches the one in use on.
void Cameras(engine::SceneObject& root, game::CarPreparations& truck) {
    engine::SceneObject* chase = engine::SceneObject::Create("Truck Camera", &root);
    auto* orbit = chase->AddComponent<camera_rig::OrbitCamera>();
    orbit->follow = root.transform();
    orbit->binding = camera_rig::OrbitCamera::Binding::TargetHeading;
    orbit->orbits = {{{9.0f, 6.0f}, {5.0f, 10.0f}, {2.0f, 8.0f}}};
    orbit->priority = 20;
    LookMotion::Apply(*orbit);
    // Walls and buildings behind the truck pull the chase view in, as they do the firefighter's, toward
    // a pivot above the tallest roof, so a view pulled all the way in stays out of the truck's body.
    orbit->obstacleLayers = engine::Physics::AllLayers & ~(1 << FirefighterTemplate::kPlayerLayer);
    orbit->pivotHeight = 4.2f;
    chase->SetActive(false);
    engine::SceneObject* cab = engine::SceneObject::Create("Cab Camera", &root);
    cab->transform()->SetLocalPosition({-0.4f, 2.3f, 1.5f});
    cab->AddComponent<camera_rig::FixedCamera>()->priority = 20;
    cab->SetActive(false);
    truck.tpsCamera = orbit;
    truck.fpCamera = cab->GetComponent<camera_rig::FixedCamera>();
}

/// The truck's own mark on the minimap, where the firefighter left it; hidden while he drives it,
/// when the map centres on the truck instead.
void MinimapPointer(engine::SceneObject& root) {
    engine::SceneObject* pointer = engine::SceneObject::Create("Minimap Pointer", &root);
    pointer->AddComponent<game::FireTrackMinimapPointer>();
    auto* mark = pointer->AddComponent<MinimapMarker>();
    mark->color = {0.95f, 0.2f, 0.15f, 1.0f};
    mark->size = 16.0f;
}

} // namespace

engine::SceneObject* TruckTemplates::Build(int variant) {
    engine::SceneObject* root = TruckModel::Build(variant);
    auto* controller = root->AddComponent<vehicle::VehicleController>();
    controller->AddAxle(2.0f, 1.0f, 0.6f, true, false);
    controller->AddAxle(-2.0f, 1.0f, 0.6f, false, true);
    // A new truck stands idle, with control refused and the engine off, until other code changes
    // both.
    controller->canControl = false;
    controller->KillEngine();

    // A function-local static, so the siren is synthesised on the first Build and the same clip is
    // shared by later trucks; altering it for one alters it for all.
    static const std::shared_ptr<engine::AudioClip> siren = engine::Synth::Siren();
    // The body must already carry an AudioSource on its root, since none is added here.
    root->GetComponent<engine::AudioSource>()->clip = siren;

    auto* lights = root->AddComponent<game::CarLightAnimations>();
    if (engine::SceneObject* glass = Child(*root, "Lights")) {
        lights->lights = glass->GetComponent<engine::Renderer>();
    }
    lights->emissionLights = {engine::Texture::Solid("Flasher Red", {1.0f, 0.1f, 0.1f, 1.0f}),
                              engine::Texture::Solid("Flasher Blue", {0.1f, 0.3f, 1.0f, 1.0f})};

    auto* truck = root->AddComponent<game::CarPreparations>();
    // A door the body lacks is skipped without leaving a gap: with only Door Right present, that
    // door is the first one added, so position in the list does not tell the side.
    for (const char* door : {"Door Left", "Door Right"}) {
        if (engine::SceneObject* found = Child(*root, door)) {
            truck->doors.emplace_back(found->transform());
        }
    }
    if (engine::SceneObject* hose = Child(*root, "Hose Point")) {
        truck->hose = hose->transform();
    }
    Cameras(*root, *truck);
    root->AddComponent<game::Damage>();
    MinimapPointer(*root);
    return root;
}

void TruckTemplates::Register(const TruckCatalogue& trucks) {
    for (std::size_t i = 0; i < trucks.trucks.size(); ++i) {
        // Records past the end of the models list use their own index as the body: with models {2,
        // 0} and three trucks, the bodies are 2, 0 and 2.
        const int variant = i < trucks.models.size() ? trucks.models[i] : static_cast<int>(i);
        // The variant is captured by value because the builder can run after this loop has ended.
        engine::TemplateRegistry::Get().Register(trucks.trucks[i]->truckTemplate.name(),
                                                 [variant] { return Build(variant); });
    }
}

} // namespace content
