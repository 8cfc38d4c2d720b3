#include "content/scenes/PlayerRig.h"

#include "content/data/GameData.h"
#include "content/hud/HudShortcuts.h"
#include "content/menu/MenuWidgets.h"
#include "content/templates/FireTemplates.h"
#include "content/templates/FirefighterTemplate.h"
#include "content/templates/LookMotion.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/firefighter/MouseCapture.h"
#include "game/firefighter/ZoomControl.h"
#include "game/missions/GlobalResistance.h"
#include "game/ui/UIManager.h"
#include "packages/camera_rig/CameraBrain.h"
#include "packages/camera_rig/OrbitCamera.h"
#include "packages/minimap/Minimap.h"
#include "packages/rope/Rope.h"
#include "packages/rope/RopeCollisionMaterial.h"
#include "packages/rope/RopeSolver.h"
#include "packages/translucent_image/TranslucentImage.h"

#include <algorithm>
#include <array>
#include <memory>

namespace content {

namespace {

using engine::SceneObject;

/// Metres the hose's water reaches, about where the jet's drops come down.
constexpr float kHoseReach = 7.0f;
/// Top, middle and bottom ring of the aiming view: the middle one looks slightly down over a few
/// metres of ground, the top one at the ground close by, the bottom one up at roofs.
constexpr std::array<camera_rig::OrbitCamera::Orbit, 3> kAimingOrbits{
    {{1.2f, 2.0f}, {0.35f, 2.6f}, {-0.2f, 2.2f}}};
constexpr float kAimingShoulder_m = -0.7f;
/// Middle-ring radius of the walking view, and how far a pinch or the wheel takes it in and out:
/// from just behind his shoulders to a view over the street around him.
constexpr float kWalkingRadius_m = 4.0f;
constexpr float kWalkingZoomMin_m = 2.0f;
constexpr float kWalkingZoomMax_m = 7.0f;

camera_rig::OrbitCamera* Rig(const char* name, SceneObject& target, float radius, int priority) {
    SceneObject* holder = SceneObject::Create(name);
    auto* orbit = holder->AddComponent<camera_rig::OrbitCamera>();
    orbit->follow = target.transform();
    orbit->orbits = {{{4.0f, radius * 0.6f}, {1.8f, radius}, {0.5f, radius * 0.5f}}};
    orbit->priority = priority;
    LookMotion::Apply(*orbit);
    return orbit;
}

/// Full-screen overlays under the HUD: the smoke whitening the view and the red burn edge.
void Overlays(game::GlobalResistance& survival) {
    SceneObject* root = MenuWidgets::Canvas("Survival Overlays", -1)->gameObject();
    SceneObject* smoke = MenuWidgets::Node("Smoke Overlay", root);
    MenuWidgets::Stretch(*smoke);
    auto* blur = smoke->AddComponent<translucent::TranslucentImage>();
    blur->color = engine::Color::Clear();
    blur->raycastTarget = false;
    engine::Image* burn = MenuWidgets::Panel("Burn Overlay", root, {0.9f, 0.15f, 0.0f, 0.35f});
    MenuWidgets::Stretch(*burn->gameObject());
    burn->gameObject()->SetActive(false);
    survival.blurry = blur;
    survival.cameraBurn = burn->gameObject();
}

/// Pinch and wheel zoom of the walking view: two fingers spreading about 350 pixels further apart
/// halve the distance, a wheel notch moves it half a metre, and the view eases there in a few tenths
/// of a second.
void Zoom(camera_rig::OrbitCamera& walking) {
    auto* zoom = walking.gameObject()->AddComponent<game::ZoomControl>();
    zoom->cam_Character = &walking;
    zoom->minDistance = kWalkingZoomMin_m;
    zoom->maxDistance = kWalkingZoomMax_m;
    zoom->startDistance = kWalkingRadius_m;
    zoom->touchZoomRate = 40.0f;
    zoom->wheelZoomRate = 5.0f;
    zoom->smoothing = 8.0f;
}

} // namespace

PlayerRigParts PlayerRig::Build(SceneObject* firefighter, const GameData& data) {
    PlayerRigParts parts;
    parts.firefighter = firefighter;

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(firefighter->transform()->position() +
                                           engine::Vector3(0, 2.5f, -5));
    parts.camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<camera_rig::CameraBrain>();
    cameraObject->AddComponent<engine::AudioListener>();
    // The arms and the nozzle aim at this point in front of the view.
    SceneObject::Create("Look Target", cameraObject)->transform()->SetLocalPosition({0, 0, 12});
    // Sees what the main camera sees; world-space widgets (the fire icons) take pointers through it.
    SceneObject* uiCamera = SceneObject::Create("UI Camera", cameraObject);
    uiCamera->SetTag(FireTemplates::kUiCameraTag);
    uiCamera->AddComponent<engine::Camera>()->cullingMask = 1 << engine::LayerMask::NameToLayer("UI");

    // The hose's reach: the nozzle carries it once the firefighter holds it.
    auto* sweep = SceneObject::Create("Hose Water Sweep")->AddComponent<Cindral::RaycastExtinguish>();
    sweep->maxDist = kHoseReach;
    sweep->raycastRadius = 0.3f;
    // The nozzle sits inside the firefighter's own body, which would stop every sweep at once.
    sweep->mask = engine::Physics::AllLayers & ~(1 << FirefighterTemplate::kPlayerLayer);

    auto* walking = Rig("Walking Camera", *firefighter, kWalkingRadius_m, 10);
    auto* aiming = Rig("Aiming Camera", *firefighter, 2.2f, 15);
    // Nearly level behind his back: the body leans with the view and the nozzle follows the view's
    // look target, so a camera high above him would point the jet at his own feet.
    aiming->orbits = kAimingOrbits;
    // Over his right shoulder, so the crosshair and what it is on are not hidden behind his back.
    aiming->shoulderOffset = kAimingShoulder_m;
    // Neither view ends up inside the truck or a wall; his own body doesn't count.
    const int obstacles = engine::Physics::AllLayers & ~(1 << FirefighterTemplate::kPlayerLayer);
    walking->obstacleLayers = obstacles;
    aiming->obstacleLayers = obstacles;
    walking->closeHiddenLayers = 1 << FirefighterTemplate::kPlayerLayer;
    aiming->closeHiddenLayers = 1 << FirefighterTemplate::kPlayerLayer;
    aiming->gameObject()->SetActive(false);
    Zoom(*walking);

    SceneObject::Create("Hose Ropes")->AddComponent<rope::RopeSolver>();
    if (auto* abilities = firefighter->GetComponent<game::Abilities>()) {
        abilities->cam_Simple = walking;
        abilities->cam_Aim = aiming;
        abilities->ropeTemplate = kHoseRope;
        abilities->highFrictionMaterial = std::make_shared<rope::RopeCollisionMaterial>();
        abilities->highFrictionMaterial->friction = 0.9f;
    }

    parts.hud = HudBuilder::Build();
    HudShortcuts::Attach(parts.hud);
    parts.hud.cameraTouchArea->AddComponent<game::LimitCameraRotation>();
    parts.hud.cameraTouchArea->AddComponent<game::MouseCapture>();
    game::UIManager& manager = *parts.hud.manager;
    const std::size_t tips = std::min(manager.tips.size(), data.tips.tips.size());
    std::copy_n(data.tips.tips.begin(), tips, manager.tips.begin());
    if (manager.mpp) {
        manager.mpp->followTarget = firefighter;
    }
    parts.hud.siteMarker->player = firefighter->transform();
    if (auto* survival = firefighter->GetComponent<game::GlobalResistance>()) {
        HudBuilder::WireSurvival(parts.hud, *survival);
        Overlays(*survival);
    }
    return parts;
}

void PlayerRig::RegisterTemplates() {
    engine::TemplateRegistry::Get().Register(kHoseRope, [] {
        SceneObject* root = SceneObject::Create(kHoseRope);
        root->AddComponent<rope::Rope>();
        return root;
    });
}

} // namespace content
