#include "content/city/MissionSiteBuilder.h"

#include "content/city/CityPropBuilder.h"
#include "content/city/CityTemplates.h"
#include "content/models/ModelKit.h"
#include "content/scenes/SceneDressing.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandardShaders.h"
#include "game/fire/FlameLightFlicker.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastIgnite.h"
#include "game/fire/SphereIgnite.h"
#include "game/missions/FiredObject.h"

#include <memory>
#include <string>

namespace content {

namespace {

/// Layer the physics queries skip, so water and traffic sweeps pass through the approach volume.
constexpr int kIgnoreRaycastLayer = 2;
/// Seconds a site's fire burns before it dies down by itself: past every mission's time with its
/// extra-time offers, so a fire is still there to be put out (and counted) when the truck arrives.
constexpr float kSiteBurnTime_s = 1200.0f;

engine::SceneObject* Fog(engine::SceneObject* site, const CityLayout::Site& plan) {
    engine::SceneObject* fog = engine::SceneObject::Create("Fire Fog", site);
    fog->SetActive(false);
    auto smoke = std::make_shared<engine::Material>(engine::StandardShaders::Transparent());
    smoke->SetColor("_Color", engine::Color(0.35f, 0.33f, 0.32f, 0.35f));
    const engine::Vector3 size{plan.approachHalfSize.x * 1.6f, 6.0f, plan.approachHalfSize.z * 1.6f};
    ModelKit::Draw(fog, ModelKit::Sphere(size), smoke);
    fog->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    return fog;
}

/// A warm light over a burning volume: it comes on with the fire, flickers with it and fades once
/// the fire is out.
void FlameLight(engine::SceneObject& volume) {
    engine::SceneObject* holder = engine::SceneObject::Create("Flame Light", &volume);
    holder->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* light = holder->AddComponent<engine::Light>();
    light->color = {1.0f, 0.55f, 0.2f, 1.0f};
    light->range = 9.0f;
    light->intensity = 1.2f;
    holder->AddComponent<Cindral::FlameLightFlicker>();
    volume.GetComponent<Cindral::FlammableObject>()->flameLights.emplace_back(light);
}

/// What set a site alight, still at it while the mission runs: a torn cable sparking down onto the
/// first pile and a shorted junction box at the foot of the second. Each wakes with its pile, so it
/// keeps a pile burning that the water has not reached yet, and it cannot bring back a pile the
/// water put out (the piles never re-ignite).
void FireCause(engine::SceneObject& volume, std::size_t pile, const engine::Vector3& size) {
    const auto spark = ModelKit::Glow({1.0f, 0.85f, 0.35f, 1.0f});
    if (pile == 0) {
        engine::SceneObject* cable =
            ModelKit::Solid(&volume, "Sparking Cable", ModelKit::Cylinder({0.06f, 1.2f, 0.06f}), spark,
                            {0.0f, size.y * 0.5f + 1.5f, 0.0f});
        cable->AddComponent<Cindral::RaycastIgnite>();
    } else if (pile == 1) {
        engine::SceneObject* box =
            ModelKit::Solid(&volume, "Sparking Junction Box", ModelKit::Box({0.5f, 0.6f, 0.3f}), spark,
                            {size.x * 0.5f + 0.3f, 0.3f - size.y * 0.5f, 0.0f});
        box->AddComponent<Cindral::SphereIgnite>();
    }
}

} // namespace

game::FiredObject* MissionSiteBuilder::Build(const CityLayout& layout, int index,
                                             engine::SceneObject* parent) {
    const CityLayout::Site& plan = layout.sites[static_cast<std::size_t>(index)];
    engine::SceneObject* site =
        engine::SceneObject::Create(CityLayout::SiteName(plan.questIndex, plan.type), parent);
    site->transform()->SetPosition(plan.position);
    site->SetLayer(kIgnoreRaycastLayer);
    auto* approach = site->AddComponent<engine::BoxCollider>();
    approach->SetSize(plan.approachHalfSize * 2.0f);
    approach->SetCenter({0.0f, plan.approachHalfSize.y, 0.0f});
    approach->SetIsTrigger(true);

    auto* fired = site->AddComponent<game::FiredObject>();
    fired->comlexity = plan.complexity;
    fired->type = plan.type;
    fired->fireFog = Fog(site, plan);
    // A whole-second interval makes the HUD timer tick every second; a fractional one would report
    // only during the first half second.
    fired->timerOffsetForInformating = 1.0f;

    engine::SceneObject* models = engine::SceneObject::Create("Models", site);
    for (const CityLayout::Prop& prop : layout.props) {
        if (prop.site == index && prop.kind != CityLayout::PropKind::House &&
            prop.kind != CityLayout::PropKind::Building) {
            CityPropBuilder::Build(prop, models);
        }
    }
    for (std::size_t k = 0; k < plan.burnables.size(); ++k) {
        const engine::Vector3& size = plan.burnableSize;
        engine::SceneObject* volume = CityTemplates::AddFireVolume(
            site, ("Burning " + std::to_string(k + 1)).c_str(), 0.0f, size.x, size.y, size.z, true);
        volume->transform()->SetPosition(plan.burnables[k]);
        volume->GetComponent<Cindral::FlammableObject>()->burnOutStart_s = kSiteBurnTime_s;
        // What the firefighter's survival burns and chokes on.
        volume->SetTag("Fire");
        FlameLight(*volume);
        SceneDressing::FlareUp(*volume);
        FireCause(*volume, k, size);
        fired->fireList.push_back(volume);
    }
    return fired;
}

} // namespace content
