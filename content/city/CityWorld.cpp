#include "content/city/CityWorld.h"

#include "content/city/CityChunks.h"
#include "content/city/CityOutskirtsBuilder.h"
#include "content/city/CityPropBuilder.h"
#include "content/city/CityStreetLife.h"
#include "content/city/CityTemplates.h"
#include "content/city/MissionSiteBuilder.h"
#include "content/data/GameData.h"
#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/city/PersonsSpawner.h"
#include "game/fire/CindralTerrain.h"
#include "game/fire/FlameEngine.h"
#include "game/missions/FireIconsAlwaysFacedToPlayer.h"
#include "game/missions/FiredObject.h"

#include <algorithm>

namespace content {

namespace {

using engine::Vector3;

/// Metres a route keeps from walls and street props.
constexpr float kRouteClearance = 1.6f;
/// Walkable pads, metres square, round each site's approach point and the truck's spawn place, with
/// a drive as wide from there to the road: a route ends on the point.
constexpr float kSitePad_m = 8.0f;
constexpr float kSpawnPad_m = 12.0f;
/// How far the drive to a pad reaches onto the road, metres.
constexpr float kPathOverlap_m = 2.0f;

void AddWalkable(std::vector<engine::NavMeshSource>& sources, const char* name, engine::Vector2 min,
                 engine::Vector2 max) {
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f) {
        return;
    }
    sources.push_back(
        engine::NavMeshSource::Quad({(min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f}, max - min));
    sources.back().name = name;
}

/// A pad round `centre` and, when it stands off the road, a straight drive as wide from it across
/// its lot and sidewalk to the nearest road.
void AddPad(std::vector<engine::NavMeshSource>& sources, const CityLayout& layout, const char* name,
            const Vector3& centre, float size) {
    const engine::Vector2 at(centre.x, centre.z);
    const engine::Vector2 half(size * 0.5f);
    AddWalkable(sources, name, at - half, at + half);
    const auto block =
        std::find_if(layout.sidewalks.begin(), layout.sidewalks.end(),
                     [&](const CityLayout::Area& sidewalk) { return sidewalk.Contains(centre); });
    if (block == layout.sidewalks.end()) {
        return;
    }
    const CityLayout::Area& area = *block;
    const float west = at.x - area.min.x;
    const float east = area.max.x - at.x;
    const float south = at.y - area.min.y;
    const float north = area.max.y - at.y;
    const float nearest = std::min({west, east, south, north});
    if (nearest == west) {
        AddWalkable(sources, name, {area.min.x - kPathOverlap_m, at.y - half.y}, {at.x, at.y + half.y});
    } else if (nearest == east) {
        AddWalkable(sources, name, {at.x, at.y - half.y}, {area.max.x + kPathOverlap_m, at.y + half.y});
    } else if (nearest == south) {
        AddWalkable(sources, name, {at.x - half.x, area.min.y - kPathOverlap_m}, {at.x + half.x, at.y});
    } else {
        AddWalkable(sources, name, {at.x - half.x, at.y}, {at.x + half.x, area.max.y + kPathOverlap_m});
    }
}

/// Height of the obstacle box walkers and routes go round.
float ObstacleHeight(const CityLayout::Prop& prop) {
    switch (prop.kind) {
    case CityLayout::PropKind::Building:
        return static_cast<float>(prop.floors) * CityModels::kStoreyHeight;
    case CityLayout::PropKind::House:
        return 5.0f;
    case CityLayout::PropKind::FireStation:
        return 12.0f;
    default:
        return 3.0f;
    }
}

/// A thin painted slab over `area`, its middle `height` metres over the ground's top.
void Paint(engine::SceneObject* ground, const char* name, const CityLayout::Area& area, float height,
           const std::shared_ptr<engine::Material>& material) {
    const engine::Vector2 size = area.Size();
    ModelKit::Solid(ground, name, ModelKit::Box({size.x, 0.02f, size.y}), material,
                    ground->transform()->InverseTransformPoint(area.Center() + Vector3(0.0f, height, 0.0f)));
}

void Ground(const CityLayout& layout, engine::SceneObject* root) {
    engine::SceneObject* ground = engine::SceneObject::Create("Ground", root);
    // Out to the horizon, so no view from the streets looks past the edge of the world.
    const engine::Vector2 size = layout.horizon.Size();
    ground->transform()->SetPosition(layout.horizon.Center() + Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize({size.x, 1.0f, size.y});
    ModelKit::Draw(ground, ModelKit::Box({size.x, 1.0f, size.y}), ModelKit::Paint(Palette::kLeafDark));
    const auto concrete = ModelKit::Paint(Palette::kConcrete);
    const auto asphalt = ModelKit::Paint(Palette::kAsphalt, 0.1f);
    const auto lawn = ModelKit::Paint(Palette::kLeaf);
    const auto yard = ModelKit::Paint(Palette::kPlaster);
    const auto zebra = ModelKit::Paint(Palette::kWhite);
    for (const CityLayout::Area& sidewalk : layout.sidewalks) {
        Paint(ground, "Sidewalk", sidewalk, 0.01f, concrete);
    }
    for (const CityLayout::Block& block : layout.blocks) {
        Paint(ground, "Lot", block.lot, 0.02f, block.kind == CityLayout::BlockKind::Park ? lawn : yard);
    }
    for (const CityLayout::Area& road : layout.roads) {
        Paint(ground, "Road", road, 0.005f, asphalt);
    }
    for (const CityLayout::Area& crossing : layout.crossings) {
        Paint(ground, "Crossing", crossing, 0.015f, zebra);
    }
}

/// Routes are driven: they keep to the roads, and leave them only on the short drive to a site or
/// the fire station (a route between two houses would send the truck through a garden, one along
/// the sidewalk would scrape it along every lamp post).
bool BuildNavMesh(const CityLayout& layout) {
    std::vector<engine::NavMeshSource> sources;
    for (const CityLayout::Area& road : layout.roads) {
        AddWalkable(sources, "Road", road.min, road.max);
    }
    for (const CityLayout::Site& site : layout.sites) {
        AddPad(sources, layout, "Site approach", site.position, kSitePad_m);
    }
    AddPad(sources, layout, "Spawn place", layout.spawnPosition, kSpawnPad_m);
    for (const CityLayout::Prop& prop : layout.props) {
        if (CityLayout::IsFootprint(prop.kind)) {
            const CityLayout::Area area = CityLayout::Footprint(prop);
            const float height = ObstacleHeight(prop);
            sources.push_back(engine::NavMeshSource::Box(area.Center() + Vector3(0.0f, height * 0.5f, 0.0f),
                                                         {area.Size().x, height, area.Size().y}));
            sources.back().name = "Footprint";
        }
    }
    engine::NavMeshBuildSettings settings;
    // Routes are drawn for a truck and a firefighter on open streets: a coarser grid keeps the
    // build short without losing any street.
    settings.cellSize = 0.3f;
    settings.cellHeight = 0.2f;
    settings.tileSize = 48.0f;
    // The route is driven by a truck half as wide as this, which must pass props at the kerb (power
    // transformers) that a walker's clearance would let it clip.
    settings.agentRadius = kRouteClearance;
    return engine::NavMesh::Get().Build(sources, settings);
}

/// Fire triggers must live under the terrain fire for painted trees to notice them.
void TerrainFire(Cindral::FlameEngine& flames, engine::SceneObject* root) {
    if (!flames.triggerParent) {
        flames.triggerParent = engine::SceneObject::Create("Fire Triggers", root)->transform();
    }
    if (!flames.runTimeTreeParent) {
        flames.runTimeTreeParent = engine::SceneObject::Create("Burning Park Trees", root)->transform();
    }
    engine::SceneObject& triggers = *flames.triggerParent->gameObject();
    if (!triggers.GetComponent<Cindral::CindralTerrain>()) {
        triggers.AddComponent<Cindral::CindralTerrain>();
    }
}

} // namespace

std::vector<CityLayout::SiteRequest> CityWorld::Requests(const GameData& data) {
    std::vector<CityLayout::SiteRequest> requests;
    for (const auto& quest : data.missions.quests) {
        if (quest) {
            requests.push_back({quest->questIndex, quest->type, quest->complexity, quest->iterations});
        }
    }
    return requests;
}

CityLayout CityWorld::Plan(std::uint32_t seed, const GameData& data) {
    return CityLayout::Generate(seed, Requests(data));
}

CityHandles CityWorld::Build(std::uint32_t seed, const GameData& data, Cindral::FlameEngine& flames) {
    CityTemplates::Register();
    CityHandles city;
    city.layout = Plan(seed, data);
    const CityLayout& layout = city.layout;

    engine::SceneObject* root = engine::SceneObject::Create(kRootName);
    city.root = root;

    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera", root);
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(layout.spawnPosition + Vector3(0.0f, 14.0f, 16.0f));
    camera->transform()->LookAt(layout.spawnPosition);
    city.camera = camera->AddComponent<engine::Camera>();

    engine::SceneObject* sun = engine::SceneObject::Create("Sun", root);
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = engine::Color(1.0f, 0.95f, 0.85f);
    light->intensity = 1.1f;
    light->shadows = engine::LightShadows::Soft;
    city.sun = light;

    engine::SceneObject* icons = engine::SceneObject::Create("Fire Icons", root);
    icons->SetTag("FireIconParent");
    icons->AddComponent<game::FireIconsAlwaysFacedToPlayer>()->mainCamera = camera->transform();
    city.fireIconParent = icons;

    TerrainFire(flames, root);
    Ground(layout, root);
    CityOutskirtsBuilder::Build(layout, root);

    engine::SceneObject* scenery = engine::SceneObject::Create("Scenery", root);
    for (const CityLayout::Prop& prop : layout.props) {
        const bool hostsSite =
            prop.kind == CityLayout::PropKind::House || prop.kind == CityLayout::PropKind::Building;
        // Street scenery that streams is built by its block's scene instead.
        if (prop.site < 0 ? !CityChunks::Streams(prop) : hostsSite) {
            engine::SceneObject* object = CityPropBuilder::Build(prop, scenery);
            if (prop.kind == CityLayout::PropKind::FireStation) {
                city.spawnPlace = object->transform()->Find(CityModels::kSpawnPlace);
                city.fireStationPosition = prop.position;
            }
        }
    }
    CityChunks::Build(layout, root);
    CityPropBuilder::BuildTerrain(layout, root);

    CityStreetLife::BuildTraffic(layout, root);
    CityStreetLife::BuildPedestrians(layout, root);
    city.personsSpawner = CityStreetLife::BuildWalkers(layout, root);

    engine::SceneObject* sites = engine::SceneObject::Create("Mission Sites", root);
    for (int i = 0; i < static_cast<int>(layout.sites.size()); ++i) {
        city.sites.push_back(MissionSiteBuilder::Build(layout, i, sites));
    }
    city.navMeshReady = BuildNavMesh(layout);
    return city;
}

} // namespace content
