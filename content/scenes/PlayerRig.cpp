#include "content/scenes/PlayerRig.h"

#include "content/art/IconSprites.h"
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
#include "engine/ui/RectTransform.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/firefighter/MouseCapture.h"
#include "game/firefighter/ZoomControl.h"
#include "game/missions/GlobalResistance.h"
#include "game/ui/PutOutRing.h"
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

/// A red glow along the four edges of `root`, deepest at the edge: stacked strips, each a little
/// narrower and adding to the colour of the ones under it.
engine::CanvasGroup* EdgeFlash(SceneObject* root) {
    SceneObject* edge = MenuWidgets::Node("Damage Edge", root);
    MenuWidgets::Stretch(*edge);
    auto* group = edge->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->alpha = 0.0f;
    constexpr float kWidths[] = {90.0f, 55.0f, 25.0f};
    const engine::Color red{0.85f, 0.0f, 0.0f, 0.28f};
    for (const float width : kWidths) {
        const engine::Vector2 sides[] = {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.0f}, {0.5f, 1.0f}};
        for (const engine::Vector2 side : sides) {
            engine::Image* strip = MenuWidgets::Panel("Edge Strip", edge, red);
            engine::RectTransform& place =
                MenuWidgets::Place(*strip->gameObject(), side, {0.0f, 0.0f}, {width, width});
            // Stretched along the edge it lies on.
            if (side.y == 0.5f) {
                place.anchorMin = {side.x, 0.0f};
                place.anchorMax = {side.x, 1.0f};
                place.sizeDelta = {width, 0.0f};
            } else {
                place.anchorMin = {0.0f, side.y};
                place.anchorMax = {1.0f, side.y};
                place.sizeDelta = {0.0f, width};
            }
            strip->raycastTarget = false;
        }
    }
    return group;
}

/// A pulsing warning right under the air gauge.
engine::CanvasGroup* LowAirWarning(const Hud& hud) {
    SceneObject* root = hud.canvas->gameObject();
    engine::Image* panel = MenuWidgets::Panel("Low Air Warning", root, {0.6f, 0.05f, 0.05f, 0.85f});
    const engine::Vector2 gauge =
        engine::RectTransform::Ensure(*hud.oxygenGroup->gameObject()).anchoredPosition();
    MenuWidgets::Place(*panel->gameObject(), {0.0f, 1.0f}, gauge + engine::Vector2(0.0f, -40.0f),
                       {280.0f, 32.0f});
    panel->raycastTarget = false;
    engine::TextLabel* text =
        MenuWidgets::Caption(panel->gameObject(), "LOW AIR - get out of the smoke", 18.0f);
    text->color = engine::Color::White();
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->alpha = 0.0f;
    PlayerRig::UnderTheMenus(hud, *panel->gameObject());
    return group;
}

/// The ring over the object being sprayed: a faint full track under the filled progress.
void PutOutRingWidget(const Hud& hud) {
    constexpr float kSize = 54.0f;
    SceneObject* holder = MenuWidgets::Node("Put Out Ring", hud.canvas->gameObject());
    MenuWidgets::Place(*holder, {0.0f, 0.0f}, {0.0f, 0.0f}, {kSize, kSize});
    // Over the world but under every control, so it never takes a tap meant for a button.
    holder->transform()->SetSiblingIndex(1);
    engine::Image* track = MenuWidgets::Panel("Track", holder, {0.0f, 0.0f, 0.0f, 0.45f});
    MenuWidgets::Stretch(*track->gameObject());
    track->sprite = IconSprites::Of(IconSprites::kCountdownRing);
    engine::Image* fill = MenuWidgets::Panel("Fill", holder, {0.55f, 0.85f, 1.0f, 1.0f});
    MenuWidgets::Stretch(*fill->gameObject());
    fill->sprite = IconSprites::Of(IconSprites::kCountdownRing);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->SetFillAmount(0.0f);
    auto* ring = holder->AddComponent<game::PutOutRing>();
    ring->ring = fill;
    track->gameObject()->SetActive(false);
    fill->gameObject()->SetActive(false);
}

/// Full-screen overlays under the HUD: the smoke whitening the view, the red burn edge and the
/// flash of a health loss.
engine::CanvasGroup* Overlays(game::GlobalResistance& survival) {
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
    return EdgeFlash(root);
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
    parts.uiCamera = uiCamera->AddComponent<engine::Camera>();
    parts.uiCamera->cullingMask = 1 << engine::LayerMask::NameToLayer("UI");

    // The hose's reach: the nozzle carries it once the firefighter holds it.
    auto* sweep = SceneObject::Create("Hose Water Sweep")->AddComponent<Cindral::RaycastExtinguish>();
    sweep->maxDist = kHoseReach;
    sweep->raycastRadius = 0.3f;
    // The nozzle sits inside the firefighter's own body, which would stop every sweep at once; heat
    // volumes round the flames sit on the ignored layer so the water reaches the flames themselves.
    sweep->mask = engine::Physics::DefaultRaycastLayers & ~(1 << FirefighterTemplate::kPlayerLayer);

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
    PutOutRingWidget(parts.hud);
    parts.hud.siteMarker->player = firefighter->transform();
    if (auto* survival = firefighter->GetComponent<game::GlobalResistance>()) {
        HudBuilder::WireSurvival(parts.hud, *survival);
        auto* feedback = parts.hud.canvas->gameObject()->AddComponent<game::SurvivalFeedback>();
        feedback->survival = survival;
        feedback->edgeFlash = Overlays(*survival);
        feedback->lowAirWarning = LowAirWarning(parts.hud);
        parts.feedback = feedback;
    }
    return parts;
}

void PlayerRig::UnderTheMenus(const Hud& hud, SceneObject& widget) {
    const engine::Transform* menu = hud.canvas->transform()->Find("Settings Menu");
    const engine::Transform* below = menu ? menu : hud.results->transform();
    widget.transform()->SetSiblingIndex(below->GetSiblingIndex());
}

void PlayerRig::RegisterTemplates() {
    engine::TemplateRegistry::Get().Register(kHoseRope, [] {
        SceneObject* root = SceneObject::Create(kHoseRope);
        root->AddComponent<rope::Rope>();
        return root;
    });
}

} // namespace content
