/*
 * Puts builders for the broken crate, the burnable tree and the numbered walkers into the current
 * world's template registry, and makes the fire volumes that both the tree and the mission sites
 * burn through. CityWorld::Build calls Register before it builds anything, so the names are known
 * while the city goes up. The tree's volume is active from the start, while mission sites ask for
 * volumes that stay off until switched on.
 */
#include "content/city/CityTemplates.h"

#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "content/models/PedestrianModel.h"
#include "content/scenes/SceneDressing.h"
#include "content/templates/FireTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "game/city/PersonController.h"
#include "game/city/WaypointNavigator.h"
#include "game/fire/FlammableObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Vector3;

// A name already taken keeps its first builder, so Register may run again for the same world.
void RegisterOnce(const std::string& name, engine::TemplateBuilder builder) {
    engine::TemplateRegistry& registry = engine::World::Current().templates();
    if (!registry.Has(name)) {
        registry.Register(name, std::move(builder));
    }
}

engine::SceneObject* BrokenCrate() {
    engine::SceneObject* root = engine::SceneObject::Create(CityTemplates::kBrokenCrate);
    const auto wood = ModelKit::Paint(Palette::kWood);
    for (int plank = 0; plank < 4; ++plank) {
        const float angle = static_cast<float>(plank) * 50.0f;
        ModelKit::Solid(root, "Plank " + std::to_string(plank), ModelKit::Box({0.9f, 0.05f, 0.2f}), wood,
                        {0.3f * std::cos(angle), 0.03f, 0.3f * std::sin(angle)}, {0.0f, angle, 0.0f});
    }
    SceneDressing::CrateSplinters(root);
    return root;
}

engine::SceneObject* Walker(int variant) {
    engine::SceneObject* walker = PedestrianModel::Build(variant);
    walker->AddComponent<game::PersonController>();
    walker->AddComponent<game::WaypointNavigator>();
    return walker;
}

} // namespace

engine::SceneObject* CityTemplates::AddFireVolume(engine::SceneObject* parent, const char* name,
                                                  float localCenterY, float sizeX, float sizeY, float sizeZ,
                                                  bool lightsWhenWoken) {
    engine::SceneObject* volume = engine::SceneObject::Create(name, parent);
    // Comes before the components are added, so a sleeping volume has all its fire settings by the
    // time it is switched on.
    if (lightsWhenWoken) {
        volume->SetActive(false);
    }
    volume->transform()->SetLocalPosition({0.0f, localCenterY, 0.0f});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetSize({sizeX, sizeY, sizeZ});
    box->SetIsTrigger(true);
    auto* flammable = volume->AddComponent<Cindral::FlammableObject>();
    // The volume has no drawing of its own, so its size is given rather than measured; a third of
    // the box's diagonal keeps a single object to a few seconds of steady water.
    flammable->customizeSize = true;
    // The burnable tree's 3.4 by 5.2 by 3.4 box has a diagonal of about 7.08, giving 2.36; the cap
    // takes over past a diagonal of 9.
    flammable->customApproxSize =
        std::min(3.0f, std::sqrt(sizeX * sizeX + sizeY * sizeY + sizeZ * sizeZ) / 3.0f);
    flammable->ignitionTime = 2.0f;
    flammable->setThisOnFireOnStart = lightsWhenWoken;
    flammable->fireIconTemplate = FireTemplates::kFireIcon;
    return volume;
}

void CityTemplates::Register() {
    RegisterOnce(kBrokenCrate, BrokenCrate);
    RegisterOnce(kBurnableTree, [] {
        engine::SceneObject* tree = CityModels::Tree(0);
        tree->SetName(kBurnableTree);
        // The centre is half the height, so the volume reaches from the tree's origin up to 5.2.
        AddFireVolume(tree, "Fire Volume", 2.6f, 3.4f, 5.2f, 3.4f, false);
        return tree;
    });
    for (int variant = 0; variant < PedestrianModel::kVariantCount; ++variant) {
        // The variant is captured by value because the stored builder outlives the loop.
        RegisterOnce(kWalkerPrefix + std::to_string(variant), [variant] { return Walker(variant); });
    }
}

} // namespace content
