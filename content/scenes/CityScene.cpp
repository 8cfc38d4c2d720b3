#include "content/scenes/CityScene.h"

#include "content/city/CityLayout.h"
#include "content/city/CityPropBuilder.h"
#include "content/city/CityTemplates.h"
#include "content/city/MissionSiteBuilder.h"
#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/SceneKit.h"
#include "content/templates/FireTemplates.h"
#include "content/templates/FirefighterTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/Templates.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/truck/CalculatePath.h"

#include <algorithm>

namespace content {

namespace {

using engine::SceneObject;

std::vector<CityLayout::SiteRequest> Requests(const GameData& data) {
    std::vector<CityLayout::SiteRequest> requests;
    for (const auto& quest : data.missions.quests) {
        requests.push_back({quest->questIndex, quest->type, quest->complexity, quest->iterations});
    }
    return requests;
}

/// Flat painted strips just above the ground; the ground itself carries the wheels and the feet.
void Surfaces(const std::vector<CityLayout::Area>& areas, const char* name, const engine::Color& colour,
              float height, SceneObject* parent) {
    const auto paint = ModelKit::Paint(colour, 0.05f);
    for (const CityLayout::Area& area : areas) {
        const engine::Vector2 size = area.Size();
        const engine::Vector3 centre = area.Center();
        ModelKit::Solid(parent, name, ModelKit::Box({size.x, 0.02f, size.y}), paint,
                        {centre.x, height, centre.z});
    }
}

SceneObject* Streets(const CityLayout& layout) {
    SceneObject* streets = SceneObject::Create("Streets");
    Surfaces(layout.sidewalks, "Sidewalk", Palette::kConcrete, 0.01f, streets);
    Surfaces(layout.roads, "Road", Palette::kAsphalt, 0.02f, streets);
    Surfaces(layout.crossings, "Crossing", Palette::kWhite, 0.03f, streets);
    return streets;
}

} // namespace

CitySceneParts CityScene::Build(const GameContent& content) {
    engine::ConstructionScope scope;
    CitySceneParts parts;
    const CityLayout layout = CityLayout::Generate(kCitySeed, Requests(content.data));
    CityTemplates::Register();

    const engine::Vector2 extent = layout.extent.Size();
    SceneKit::Ground(std::max(extent.x, extent.y) + 40.0f, Palette::kLime);
    SceneKit::Sun();
    FireTemplates::MakeFlameEngine();
    Streets(layout);

    SceneObject* city = SceneObject::Create("City");
    for (const CityLayout::Prop& prop : layout.props) {
        if (prop.site < 0) {
            CityPropBuilder::Build(prop, city);
        }
    }
    CityPropBuilder::BuildTerrain(layout, city);

    SceneObject* sitesRoot = SceneObject::Create("Mission Sites");
    for (std::size_t i = 0; i < layout.sites.size(); ++i) {
        parts.sites.emplace_back(MissionSiteBuilder::Build(layout, static_cast<int>(i), sitesRoot));
    }

    parts.spawnPlace = engine::Find::ByName(CityModels::kSpawnPlace);
    if (!parts.spawnPlace) {
        SceneObject* spawn = SceneObject::Create(CityModels::kSpawnPlace);
        spawn->transform()->SetPosition(layout.spawnPosition);
        spawn->transform()->SetRotation(engine::QuaternionMath::Euler(0.0f, layout.spawnYaw, 0.0f));
        parts.spawnPlace = spawn;
    }

    const engine::Transform& spawn = *parts.spawnPlace->transform();
    SceneObject* firefighter = engine::Instantiate(
        FirefighterTemplate::kName, spawn.position() + spawn.right() * 4.0f + engine::Vector3(0, 0.95f, 0),
        spawn.rotation());
    parts.player = PlayerRig::Build(firefighter, content.data);
    FireTemplates::MakeIconParent(parts.player.camera->transform());

    SceneObject* route = SceneObject::Create("Route");
    auto* path = route->AddComponent<game::CalculatePath>();
    auto* line = route->AddComponent<engine::LineRenderer>();
    line->SetSharedMaterial(ModelKit::Paint({0.25f, 0.8f, 1.0f, 0.85f}));
    line->startWidth = line->endWidth = 0.6f;
    path->pathRenderer = line;
    path->fireHouseButton = parts.player.hud.fireHouseButton;
    return parts;
}

} // namespace content
