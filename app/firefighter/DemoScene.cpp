/*
 * Builds a fixed street scene in the active scene from simple meshes, plain colours and a few
 * standard shaders. Build sets up the camera and sun, calls the builders for the street, the
 * burning house and the route, and leaves the HUD for last because the minimap needs the player
 * and the house to exist. Visible solids go through Solid and Paint, while most HUD elements are
 * laid out by Place. The helpers keep no state between calls; they pass raw object pointers along
 * and never delete them.
 */
#include "DemoScene.h"

#include "engine/app/QualitySettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/VisualEffect.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "packages/minimap/Minimap.h"
#include "packages/translucent_image/TranslucentImage.h"

#include <memory>
#include <string>

namespace app {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Makes a new material on every call, so setting a colour or fire value on one object leaves the
// others as they are. Without a shader argument it falls back to the standard one.
std::shared_ptr<engine::Material> Paint(const Color& color,
                                        std::shared_ptr<engine::Shader> shader = nullptr) {
    auto material = std::make_shared<engine::Material>(shader ? shader : engine::StandardShaders::Standard());
    material->SetColor("_Color", color);
    return material;
}

// The mesh is shared between objects and only the scale differs, so for a box the scale is its
// size and the position is its middle. The material is moved into the renderer, but a caller that
// passed a copy of its pointer can still use its own.
SceneObject* Solid(const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                   const Vector3& position, const Vector3& scale,
                   std::shared_ptr<engine::Material> material) {
    SceneObject* object = SceneObject::Create(name);
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

void BuildStreet(const std::shared_ptr<engine::Mesh>& box) {
    Solid("Ground", engine::Mesh::Plane(), {0, 0, 10}, {8, 1, 8}, Paint({0.30f, 0.36f, 0.26f}));
    // Half of the 0.02 height is the centre's y of 0.01, so the slab rests on the ground at 0 and
    // its top is at 0.02.
    Solid("Road", box, {0, 0.01f, 3}, {80, 0.02f, 7}, Paint({0.11f, 0.11f, 0.12f}));
    // Crosses the first road, so it is raised by a further 0.002. Its top is at 0.022 against
    // 0.02, which keeps the two surfaces from flickering where they overlap.
    Solid("Cross Road", box, {8, 0.012f, 20}, {7, 0.02f, 40}, Paint({0.11f, 0.11f, 0.12f}));
    // Starts where the road ends: the road reaches z 3 + 3.5 = 6.5, and the pavement runs from 7.5
    // - 1 = 6.5 to 8.5.
    Solid("Pavement", box, {0, 0.06f, 7.5f}, {80, 0.12f, 2}, Paint({0.45f, 0.44f, 0.42f}));
    // In each row y is half the height, which puts the foot of the building at 0. The second row,
    // 12 high, is centred at y 6. Change both numbers together, or the building floats or sinks.
    const struct {
        Vector3 position;
        Vector3 size;
        Color color;
    } buildings[] = {
        {{-14, 4, 14}, {8, 8, 7}, {0.62f, 0.52f, 0.42f}},    {{-3, 6, 16}, {7, 12, 6}, {0.48f, 0.55f, 0.62f}},
        {{16, 5, 13}, {6, 10, 8}, {0.70f, 0.66f, 0.58f}},    {{18, 3, 26}, {9, 6, 7}, {0.55f, 0.35f, 0.30f}},
        {{-18, 7, 28}, {10, 14, 9}, {0.58f, 0.60f, 0.64f}},  {{2, 9, 30}, {8, 18, 8}, {0.44f, 0.47f, 0.52f}},
        {{-10, 2.5f, -9}, {6, 5, 5}, {0.66f, 0.60f, 0.50f}}, {{12, 3, -10}, {7, 6, 5}, {0.52f, 0.58f, 0.50f}},
    };
    for (const auto& building : buildings) {
        SceneObject* object = Solid("Building", box, building.position, building.size, Paint(building.color));
        object->SetTag("Building");
    }
    Solid("Crate", box, {4, 0.6f, 9.5f}, {1.2f, 1.2f, 1.2f}, Paint({0.55f, 0.40f, 0.26f}));
}

// The centre and size constants feed the walls, the flames and the light, so moving the house here
// moves all three. The house is returned so that the HUD can mark it on the map.
SceneObject* BuildBurningHouse(const std::shared_ptr<engine::Mesh>& box) {
    const Vector3 centre(-4.5f, 1.5f, 10.0f);
    const Vector3 size(4.0f, 3.0f, 3.5f);
    auto material = Paint({0.62f, 0.50f, 0.38f}, engine::StandardShaders::Burnable());
    // The origin is the middle of the roof: the house is 3 high and centred at y 1.5, so adding
    // 1.5 gives y 3.
    material->SetVector("Fire_origin", engine::Vector4(centre + Vector3(0, 1.5f, 0), 0.0f));
    // The effect's Spread_radius below is given the same 6.0. The two are set separately, so a
    // change to one does not reach the other.
    material->SetFloat("Fire_spread", 6.0f);
    material->SetFloat("Fire_bright", 0.9f);
    material->SetFloat("Charred_wood_blend", 0.45f);
    SceneObject* house = Solid("Burning House", box, centre, size, material);

    // The object's own transform is left alone; the flames are placed through the effect's box and
    // spread values instead.
    SceneObject* fire = SceneObject::Create("Fire", house);
    auto* effect = fire->AddComponent<engine::VisualEffect>();
    effect->SetVisualEffectAsset(engine::StandardEffects::Fire());
    effect->SetVector3("Box_center", centre);
    effect->SetVector3("Box_size", size);
    effect->SetVector3("Spread_center", centre);
    effect->SetFloat("Spread_radius", 6.0f);

    SceneObject* glow = SceneObject::Create("Fire Light", house);
    // Works out to (-4.5, 4, 7.5), which is 1 above the roof and 0.75 in front of the wall at z
    // 8.25, on the side the camera looks at.
    glow->transform()->SetPosition(centre + Vector3(0.0f, 2.5f, -2.5f));
    auto* light = glow->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = {1.0f, 0.55f, 0.2f};
    light->intensity = 2.5f;
    light->range = 9.0f;
    return house;
}

void BuildRoute() {
    SceneObject* route = SceneObject::Create("Route");
    auto* line = route->AddComponent<engine::LineRenderer>();
    line->SetSharedMaterial(Paint({1, 1, 1}, engine::StandardShaders::Unlit()));
    // Starts just ahead of the player at (1.5, 1.0) and ends at the house's x of -4.5, short of
    // its front wall at z 8.25.
    line->SetPositions(
        {{1.5f, 0.08f, 1.8f}, {0.5f, 0.08f, 4.0f}, {-1.5f, 0.08f, 5.5f}, {-4.5f, 0.08f, 7.6f}});
    line->startWidth = line->endWidth = 0.45f;
    line->startColor = {0.25f, 0.8f, 1.0f, 0.85f};
    line->endColor = {0.25f, 0.8f, 1.0f, 0.85f};
}

// Uses one point for both anchors and the pivot, so the size is taken as given and the position is
// the offset from a corner of the parent to the same corner of the element. With anchor (0, 1),
// the offset (16, -16) means 16 in from the left and 16 down from the top; with (1, 1), (-16, -16)
// does the same from the right.
engine::RectTransform& Place(SceneObject& object, const Vector2& anchor, const Vector2& position,
                             const Vector2& size) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

void BuildHud(SceneObject& player, SceneObject& fire) {
    SceneObject* canvasObject = SceneObject::Create("HUD");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1280, 720};

    SceneObject* panel = SceneObject::Create("Title Panel", canvasObject);
    auto* frost = panel->AddComponent<translucent::TranslucentImage>();
    frost->color = {0.08f, 0.1f, 0.14f, 0.6f};
    // The rows inside are fitted by hand to the height of 118: the title starts 10 down, the task
    // 68 down, and the bar covers 98 to 108, leaving 10 below it. A taller row means moving those
    // under it.
    Place(*panel, {0, 1}, {16, -16}, {360, 118});

    SceneObject* title = SceneObject::Create("Title", panel);
    auto* label = title->AddComponent<engine::TextLabel>();
    label->text = "Firefighter";
    label->fontSize = 48;
    label->color = Color::White();
    label->alignment = engine::TextLabel::Alignment::Left;
    Place(*title, {0, 1}, {20, -10}, {330, 60});

    SceneObject* task = SceneObject::Create("Task", panel);
    auto* taskLabel = task->AddComponent<engine::TextLabel>();
    // The count is fixed text. The bar's fill amount of one third below repeats it and has to be
    // changed along with it.
    taskLabel->text = "Put out the burning house  1/3";
    taskLabel->fontSize = 20;
    taskLabel->color = {1.0f, 0.93f, 0.8f, 1.0f};
    Place(*task, {0, 1}, {22, -68}, {330, 26});

    SceneObject* bar = SceneObject::Create("Progress", panel);
    bar->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.12f, 0.8f};
    Place(*bar, {0, 1}, {22, -98}, {316, 10});
    SceneObject* fill = SceneObject::Create("Progress Fill", bar);
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = {1.0f, 0.45f, 0.1f, 1.0f};
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->SetFillAmount(1.0f / 3.0f);
    // Place is not used here because the fill has to stretch. Anchors at opposite corners with no
    // extra size make it cover the whole 316 by 10 bar, and the fill amount then shows about 105
    // of that width.
    auto& fillRect = engine::RectTransform::Ensure(*fill);
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.sizeDelta = {0, 0};
    fillRect.SetAnchoredPosition({0, 0});

    SceneObject* mapObject = SceneObject::Create("MiniMapCircle", canvasObject);
    auto* map = mapObject->AddComponent<minimap::Minimap>();
    // The map is given the player's address, so the player must stay alive for as long as the map
    // follows it.
    map->followTarget = &player;
    map->worldRadius = 35.0f;
    map->AddMarker(fire, {1.0f, 0.25f, 0.1f, 1.0f}, engine::MapView::MarkerShape::Dot, 16.0f, true);
    Place(*mapObject, {1, 1}, {-16, -16}, {210, 210});
    // Comes last, once the target, radius, marker and size have all been set.
    map->Refresh();
}

} // namespace

// Does not look for an earlier scene, so a second call would add every object again. The quality
// level is set through a static call and is not put back afterwards.
void DemoScene::Build() {
    // The demo is there to be looked at: shadows and full resolution.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(engine::QualitySettings::names().size()) - 1);
    const std::shared_ptr<engine::Mesh> box = engine::Mesh::Box();

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({3.5f, 6.5f, -9.0f});
    // The position has to be set first, since the direction to the target is worked out from where
    // the camera stands.
    cameraObject->transform()->LookAt({-2.0f, 1.5f, 9.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 55.0f;
    camera->backgroundColor = {0.55f, 0.64f, 0.76f, 1.0f};

    SceneObject* sunObject = SceneObject::Create("Sun");
    sunObject->transform()->SetRotation(engine::QuaternionMath::Euler(48.0f, -35.0f, 0.0f));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->color = {1.0f, 0.95f, 0.86f};
    sun->intensity = 1.15f;
    sun->shadows = engine::LightShadows::Soft;

    BuildStreet(box);
    SceneObject* house = BuildBurningHouse(box);
    BuildRoute();

    SceneObject* player = Solid("Firefighter", engine::Mesh::Capsule(), {1.5f, 0.9f, 1.0f},
                                {0.8f, 0.9f, 0.8f}, Paint({0.85f, 0.62f, 0.12f}));
    player->SetTag("Player");
    player->transform()->SetRotation(engine::QuaternionMath::Euler(0.0f, -20.0f, 0.0f));
    BuildHud(*player, *house);
}

} // namespace app
