/*
 * Builds the garage in metre-like room coordinates: x runs across, z runs from the door at -10 to
 * the back wall at 10, and the floor's top is y 0. Build makes one root object and hands it to the
 * helpers, which hang their parts under it and record in MainMenuSceneParts what later builders
 * need. Firefighter has to run before RoamingCameras, because the roaming camera follows the
 * firefighter and aims at the look target stored there. The title camera, the firefighter's
 * movement and the corner marks are left for the menu to finish wiring or switch on.
 */
#include "content/menu/GarageBuilder.h"

#include "content/menu/MainMenuScene.h"
#include "content/models/FirefighterModel.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "content/scenes/SceneDressing.h"
#include "content/templates/LookMotion.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/firefighter/GetCameraSaves.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/missions/GlobalResistance.h"
#include "packages/camera_rig/CameraBrain.h"
#include "packages/camera_rig/DollyCamera.h"
#include "packages/camera_rig/DollyPath.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;
using Kit = ModelKit;

// Half sizes of the inside of the room, so the floor is 24 by 20. Lockers, camera paths and corner
// positions use fixed numbers that assume these sizes.
constexpr float kHalfWidth = 12.0f;
constexpr float kHalfDepth = 10.0f;
constexpr float kWallHeight = 6.0f;

/// A solid block that also stops the firefighter.
SceneObject* Block(SceneObject* parent, const std::string& name, const Vector3& size, const Vector3& centre,
                   const engine::Color& colour) {
    // The mesh and the collider take the same size, so what is seen and what stops the firefighter
    // agree. Use Kit::Solid directly for things that need no collider from here, as the floor
    // markings do.
    SceneObject* block = Kit::Solid(parent, name, Kit::Box(size), Kit::Paint(colour), centre);
    block->AddComponent<engine::BoxCollider>()->SetSize(size);
    return block;
}

// Walls are centred half their thickness outside the room, which keeps the inside clear to the
// full half sizes. The floor is one unit thick and centred at -0.5, which puts its top at y 0, the
// height the floor positions in the header count from.
void Shell(SceneObject* garage) {
    Block(garage, "Floor", {2.0f * kHalfWidth, 1.0f, 2.0f * kHalfDepth}, {0.0f, -0.5f, 0.0f},
          Palette::kConcrete);
    // With a thickness of 0.4 and a centre at 10.2, the inner face lies exactly at z 10.
    Block(garage, "Back Wall", {2.0f * kHalfWidth, kWallHeight, 0.4f},
          {0.0f, kWallHeight * 0.5f, kHalfDepth + 0.2f}, Palette::kBrick);
    Block(garage, "Left Wall", {0.4f, kWallHeight, 2.0f * kHalfDepth},
          {-kHalfWidth - 0.2f, kWallHeight * 0.5f, 0.0f}, Palette::kBrick);
    Block(garage, "Right Wall", {0.4f, kWallHeight, 2.0f * kHalfDepth},
          {kHalfWidth + 0.2f, kWallHeight * 0.5f, 0.0f}, Palette::kBrick);
    // The open front is the garage door, shut, so the firefighter stays inside.
    Block(garage, "Garage Door", {2.0f * kHalfWidth, kWallHeight, 0.2f},
          {0.0f, kWallHeight * 0.5f, -kHalfDepth - 0.1f}, Palette::kSteel);
    // Floor markings: the truck bay and the clothing corner's mat.
    Kit::Solid(garage, "Truck Bay", Kit::Box({5.0f, 0.02f, 9.0f}), Kit::Paint(Palette::kSafetyYellow),
               GarageBuilder::kDisplaySpot + Vector3(0.0f, 0.01f, 0.0f));
    // The mat is 0.02 thick and raised by 0.01, so it rests on the floor and its top lies 0.02
    // above it. Drawn level with the floor, the two surfaces would flicker.
    Kit::Solid(garage, "Locker Mat", Kit::Box({3.0f, 0.02f, 3.0f}), Kit::Paint(Palette::kFireRed),
               GarageBuilder::kClothingCorner + Vector3(0.0f, 0.01f, 0.0f));
    const auto lockerPaint = Kit::Paint(Palette::kSlate);
    for (int i = 0; i < 4; ++i) {
        // Four lockers stand along the left wall at z 2.5, 3.5, 4.5 and 5.5. Each is 0.9 wide in x
        // and centred at -11.5, which leaves 0.05 between it and the wall.
        Block(garage, "Locker " + std::to_string(i), {0.9f, 2.2f, 0.6f},
              {-kHalfWidth + 0.5f, 1.1f, 2.5f + 1.0f * static_cast<float>(i)}, Palette::kSlate);
    }
    // Works out to (-9.5, 0.225, 1.5); half of the 0.45 height as y puts the underside on the
    // floor.
    Kit::Solid(garage, "Bench", Kit::Box({0.5f, 0.45f, 2.4f}), lockerPaint,
               GarageBuilder::kClothingCorner + Vector3(-3.5f, 0.225f, -2.5f));
}

/// Indoor light: a dim skylight for the shadows, three ceiling lamps, and a low ambient, so the pale
/// floor stays grey and the white menu text over it reads.
void Lights(SceneObject* garage) {
    // These settings are shared by the whole renderer rather than owned by the garage, so they
    // outlive this function and apply to everything drawn with it.
    engine::RenderSettings& settings = engine::RenderSettings::Get();
    settings.ambientIntensity = 0.55f;
    settings.fog = false;
    SceneObject* sun = Kit::Node(garage, "Skylight", {0.0f, kWallHeight, 0.0f});
    sun->transform()->SetLocalEulerAngles({55.0f, 30.0f, 0.0f});
    auto* skylight = sun->AddComponent<engine::Light>();
    skylight->type = engine::LightType::Directional;
    skylight->intensity = 0.35f;
    skylight->shadows = engine::LightShadows::Soft;
    // The number of lamps here and the loop's limit of three have to change together.
    const Vector3 lamps[] = {{-6.0f, 5.0f, 4.0f}, {6.0f, 5.0f, 5.0f}, {0.0f, 5.0f, -4.0f}};
    for (int i = 0; i < 3; ++i) {
        SceneObject* lamp = Kit::Solid(garage, "Ceiling Lamp " + std::to_string(i),
                                       Kit::Box({1.2f, 0.1f, 0.4f}), Kit::Glow(Palette::kWhite), lamps[i]);
        auto* light = lamp->AddComponent<engine::Light>();
        light->range = 12.0f;
        light->intensity = 0.45f;
        light->color = {1.0f, 0.95f, 0.85f, 1.0f};
    }
}

/// A floating arrow over a corner, shown once the player roams the garage.
SceneObject* Mark(SceneObject* garage, const std::string& name, const Vector3& floor) {
    // The mark hangs 2.6 above the floor, just over the 2.4 high trigger volumes that Build makes
    // for the corners.
    SceneObject* mark = Kit::Node(garage, name, floor + Vector3(0.0f, 2.6f, 0.0f));
    // The half turn about x flips the cone over, so the arrow points at the floor.
    Kit::Solid(mark, "Arrow", Kit::Cone({0.6f, 0.8f, 0.6f}), Kit::Glow(Palette::kSafetyYellow), {},
               {180.0f, 0.0f, 0.0f});
    mark->SetActive(false);
    return mark;
}

/// A trigger volume standing on the floor at `floor`.
SceneObject* Corner(SceneObject* garage, const std::string& name, const Vector3& floor, const Vector3& size) {
    // A box is centred on its object, so the object is lifted by half the height: a 2.4 high
    // volume sits at y 1.2 and reaches from the floor to 2.4.
    SceneObject* corner = Kit::Node(garage, name, floor + Vector3(0.0f, size.y * 0.5f, 0.0f));
    auto* volume = corner->AddComponent<engine::BoxCollider>();
    volume->SetSize(size);
    // As a trigger the volume reports the firefighter's entry without blocking the way.
    volume->SetIsTrigger(true);
    return corner;
}

// Places the firefighter with its movement switched off and records it, its movement and its look
// target. The start button in the title view switches the movement on.
void Firefighter(MainMenuSceneParts& parts) {
    SceneObject* firefighter = FirefighterModel::Build(false);
    firefighter->transform()->SetPosition(GarageBuilder::kSpawn);
    firefighter->AddComponent<game::GlobalResistance>();
    // The stick lives in the garage view, so the firefighter waits for the player to leave the title.
    auto* movement = firefighter->AddComponent<game::MovementInput>();
    movement->SetEnabled(false);
    // Found by name among the model's children, so renaming that child in the model breaks this
    // link.
    movement->groundCheck = firefighter->transform()->Find("GroundCheck");
    // A bit mask holding layer 0 alone, not a layer number.
    movement->groundLayer = 1 << 0;
    movement->desiredRotationSpeed = 0.2f;
    // The look target's heights are measured from the feet.
    SceneObject* feet = Kit::Node(firefighter, "Look Root", {0.0f, -FirefighterModel::kHeight * 0.5f, 0.0f});
    // The firefighter's origin is its middle, so the feet node goes half a height down and the
    // target then sits 1.65 above the soles.
    parts.lookTarget = Kit::Node(feet, "Camera Look Target", {0.0f, 1.65f, 0.0f})->transform();
    parts.firefighter = firefighter;
    parts.movement = movement;
}

// Sets up the camera that glides behind the title. It looks at a fixed point near the middle of
// the garage while it moves along the paths; its fade animator and black screen are filled in
// later by the menu's title view.
void TitleCamera(SceneObject* garage, MainMenuSceneParts& parts) {
    SceneObject* centre = Kit::Node(garage, "Garage Centre", {0.0f, 1.4f, 2.0f});
    SceneObject* title = Kit::Node(garage, "Title Camera");
    auto* dolly = title->AddComponent<camera_rig::DollyCamera>();
    dolly->priority = 20;
    dolly->lookAt = centre->transform();
    auto* glide = title->AddComponent<game::GarageCamera>();
    glide->smoothing = 0.35f;
    // All waypoints stay inside the room, below the 6 unit walls and within 12 in x and 10 in z.
    // Keep new ones inside too, or the camera passes through a wall.
    const std::vector<std::vector<Vector3>> paths = {
        {{-9.0f, 4.5f, -8.0f}, {-3.0f, 3.5f, -8.5f}, {3.0f, 3.5f, -8.5f}, {9.0f, 4.5f, -8.0f}},
        {{10.0f, 2.0f, -6.0f}, {10.5f, 2.5f, -1.0f}, {9.0f, 3.0f, 2.5f}},
        {{-10.0f, 2.5f, 8.0f}, {-9.5f, 2.0f, 2.0f}, {-6.0f, 1.8f, -3.0f}, {-2.0f, 2.2f, -7.0f}},
    };
    // Each path gets its own object, and the sections keep the order of the table above.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto* path =
            Kit::Node(garage, "Camera Path " + std::to_string(i))->AddComponent<camera_rig::DollyPath>();
        path->waypoints = paths[i];
        glide->sections.emplace_back(path);
    }
    parts.garageCamera = glide;
}

// Needs parts.firefighter and parts.lookTarget, so it runs after Firefighter. The real lens and
// the listener sit on one camera object, and CameraBrain drives it from the title and roaming
// cameras.
void RoamingCameras(SceneObject* garage, MainMenuSceneParts& parts) {
    // Created at the top of the scene rather than under the garage, unlike the other cameras here.
    SceneObject* main = engine::SceneObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->transform()->SetPosition({0.0f, 4.0f, -9.0f});
    auto* lens = main->AddComponent<engine::Camera>();
    lens->backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
    main->AddComponent<engine::AudioListener>();
    main->AddComponent<camera_rig::CameraBrain>();

    SceneObject* roaming = Kit::Node(garage, "Garage Free Look");
    auto* orbit = roaming->AddComponent<camera_rig::OrbitCamera>();
    orbit->follow = parts.firefighter->transform();
    orbit->lookAt = parts.lookTarget;
    orbit->orbits = {{{3.0f, 2.0f}, {1.6f, 3.6f}, {0.3f, 2.2f}}};
    LookMotion::Apply(*orbit);
    roaming->AddComponent<game::GetCameraSaves>();
    garage->AddComponent<game::LimitCameraRotation>();
    parts.roamingCamera = orbit;
}

} // namespace

// The shop corners are made as bare trigger volumes; the shop builders add their own components to
// them afterwards, which is why both are stored in `parts`.
void GarageBuilder::Build(MainMenuSceneParts& parts) {
    SceneObject* garage = engine::SceneObject::Create("Garage");
    Shell(garage);
    Lights(garage);
    Firefighter(parts);
    TitleCamera(garage, parts);
    RoamingCameras(garage, parts);
    parts.clothingCorner = Corner(garage, "Clothing Corner", kClothingCorner, {2.6f, 2.4f, 2.6f});
    parts.truckCorner = Corner(garage, "Truck Corner", kTruckCorner, {2.6f, 2.4f, 2.6f});
    parts.displaySpot = Kit::Node(garage, "Truck Display Spot", kDisplaySpot);
    parts.clothesMark = Mark(garage, "Clothes Mark", kClothingCorner);
    parts.carMark = Mark(garage, "Car Mark", kTruckCorner);
    SceneDressing::Garage(garage, kHalfDepth, kWallHeight);
}

} // namespace content
