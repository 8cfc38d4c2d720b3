#include "content/scenes/CityScene.h"

#include "content/art/IconSprites.h"
#include "content/city/CityWorld.h"
#include "content/city/RoadButtonBuilder.h"
#include "content/models/ModelKit.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/SceneDressing.h"
#include "content/templates/FireTemplates.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "game/city/PersonsSpawner.h"
#include "game/fire/FlameCollisionCallbacks.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/TouchedTheFlame.h"
#include "game/fire/WindRetrieve.h"
#include "game/missions/FireIconsAlwaysFacedToPlayer.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/RoadRecovery.h"
#include "game/truck/RouteAhead.h"

namespace content {

namespace {

using engine::SceneObject;

/// Lifts the drawn route off the painted asphalt so it never flickers into the road, yet keeps it
/// under a firefighter's boots and a truck's body, which hide it where they stand on it.
constexpr float kRouteLift = 0.12f;
/// Metres the player's camera sees: the countryside's hills and the ground reach past it, so the
/// horizon is never cut short into empty sky.
constexpr float kFarClip_m = 2000.0f;

/// The city's placeholder camera would compete with the player's as the main camera.
void RetireCityCamera(const CityHandles& city) {
    SceneObject& camera = *city.camera->gameObject();
    // Untagging and deactivating come before Destroy, so the camera is out of the running whenever
    // the object itself goes.
    camera.SetTag("Untagged");
    camera.SetActive(false);
    engine::Destroy(&camera);
}

/// The route's record (`CalculatePath` and its line, which keeps the whole route and is not drawn)
/// and what the player sees of it: the part ahead, flat on the road, and the same on the minimap.
game::CalculatePath* Route(const CityHandles& city, const Hud& hud) {
    SceneObject* route = SceneObject::Create("Route");
    auto* path = route->AddComponent<game::CalculatePath>();
    SceneObject* kept = SceneObject::Create("Route Record", route);
    kept->transform()->SetLocalPosition({0.0f, kRouteLift, 0.0f});
    auto* record = kept->AddComponent<engine::LineRenderer>();
    record->useWorldSpace = false;
    record->SetEnabled(false);
    path->pathRenderer = record;
    path->fireHouseButton = hud.fireHouseButton;
    path->fireStationPosition = city.fireStationPosition;

    SceneObject* drawn = SceneObject::Create("Route Line", route);
    auto* line = drawn->AddComponent<engine::LineRenderer>();
    line->alignment = engine::LineRenderer::Alignment::Horizontal;
    line->SetSharedMaterial(ModelKit::Paint({0.25f, 0.8f, 1.0f, 0.85f}));
    line->startWidth = line->endWidth = 1.2f;
    auto* ahead = drawn->AddComponent<game::RouteAhead>();
    ahead->route = path;
    ahead->ribbon = line;
    ahead->lift = kRouteLift;
    ahead->minimap = hud.manager->mpp;
    ahead->pinColor = IconSprites::kSiteColor;
    return path;
}

/// Puts a stray truck or firefighter back on the streets, inside the rail round them.
void RoadRecovery(const CityHandles& city, const Hud& hud) {
    auto* recovery = SceneObject::Create("Road Recovery")->AddComponent<game::RoadRecovery>();
    for (const CityLayout::RoadLine& road : city.layout.roadLines) {
        recovery->roads.push_back({road.from, road.to});
    }
    recovery->playMin = city.layout.playArea.min;
    recovery->playMax = city.layout.playArea.max;
    RoadButtonBuilder::Build(hud, *recovery);
}

/// The firefighter standing in the flames is a line in the debug log, which is where a maintainer
/// looks when a site's fire seems to pass him by.
void FlameTouches(Cindral::FlameEngine& flames, SceneObject& firefighter) {
    const engine::Ref<Cindral::TouchedTheFlame> target = firefighter.AddComponent<Cindral::TouchedTheFlame>();
    auto* touches = flames.gameObject()->AddComponent<Cindral::FlameCollisionCallbacks>();
    touches->affectedObjects.emplace_back(&firefighter);
    touches->CallbackFunctions.AddListener([target] {
        if (target) {
            target->TouchedTheFlameOuch();
        }
    });
}

} // namespace

CitySceneParts CityScene::Build(const GameContent& content) {
    engine::ConstructionScope scope;
    CitySceneParts parts;
    Cindral::FlameEngine& flames = *FireTemplates::MakeFlameEngine();
    // The flames lean with the wind that sways the city's trees.
    flames.flameWindRetriever = flames.gameObject()->AddComponent<Cindral::WindRetrieve>();
    const CityHandles city = CityWorld::Build(CityWorld::kSeed, content.data, flames);
    parts.sites = city.sites;
    parts.spawnPlace = city.spawnPlace->gameObject();
    parts.navMeshReady = city.navMeshReady;
    RetireCityCamera(city);
    SceneDressing::City(city);

    const engine::Transform& spawn = *city.spawnPlace;
    SceneObject* firefighter = engine::Instantiate(
        FirefighterTemplate::kName, spawn.position() + spawn.right() * 4.0f + engine::Vector3(0, 0.95f, 0),
        spawn.rotation());
    parts.player = PlayerRig::Build(firefighter, content.data);
    FlameTouches(flames, *firefighter);
    parts.player.camera->farClipPlane = kFarClip_m;
    city.fireIconParent->GetComponent<game::FireIconsAlwaysFacedToPlayer>()->mainCamera =
        parts.player.camera->transform();
    if (city.personsSpawner) {
        city.personsSpawner->player = firefighter->transform();
    }
    parts.route = Route(city, parts.player.hud);
    RoadRecovery(city, parts.player.hud);
    return parts;
}

} // namespace content
