/*
 * Turns planned props into scene objects. Build has Model create the object for the prop's kind,
 * then hangs it under the parent and places it, so the makers work round their own origin at
 * ground level and know nothing of the layout. Whether a prop belongs to a site, told by a site
 * number of zero or more, changes how houses, trees and bins are fitted out. BuildTerrain is a
 * separate path: it packs the layout's terrain trees into one terrain object instead of making an
 * object for each.
 */
#include "content/city/CityPropBuilder.h"

#include "content/city/CityTemplates.h"
#include "content/city/DoorBuilder.h"
#include "content/models/CityModels.h"
#include "content/models/ModelKit.h"
#include "content/models/Palette.h"
#include "content/scenes/SceneDressing.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/effects/SpiderController.h"
#include "game/effects/SpiderProceduralAnimation.h"
#include "game/effects/SpiderWander.h"
#include "game/missions/BreakObject.h"
#include "game/missions/BrokenableObject.h"
#include "game/missions/QuestMap.h"
#include "game/missions/QuestMapChecker.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace content {

namespace {

using engine::Vector3;
using Kind = CityLayout::PropKind;
using Kit = ModelKit;

/// Stands still until the truck knocks it, then flies and is put back later.
void Knockable(engine::SceneObject* object) {
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    object->AddComponent<game::BrokenableObject>();
}

/// Street houses open to a tap; the door of a house on fire opens for whoever comes to it.
void FrontDoor(engine::SceneObject* house, bool onFire) {
    // The door is found by its name under the house. A house model without that child is left as
    // it is, with no error.
    engine::Transform* door = house->transform()->Find(CityModels::kFrontDoor);
    if (!door) {
        return;
    }
    if (onFire) {
        DoorBuilder::OpensForAnyone(door->gameObject(), 2.0f, 2.2f, 2.4f);
    } else {
        DoorBuilder::TapToOpen(door->gameObject());
    }
}

/// The hall doors roll up and the crew door swings open for the firefighter walking up to them.
void StationDoors(engine::SceneObject* station) {
    // Bays are numbered from 0 and the loop stops at the first missing name. With doors 0, 1 and
    // 3, door 3 would never be reached, so the model must number them without gaps.
    for (int bay = 0;; ++bay) {
        engine::Transform* door = station->transform()->Find(CityModels::kHallDoor + std::to_string(bay));
        if (!door) {
            break;
        }
        DoorBuilder::WalkInto(door->gameObject(), 4.0f, 3.0f, 2.5f);
    }
    if (engine::Transform* crew = station->transform()->Find(CityModels::kSideDoor)) {
        DoorBuilder::WalkInto(crew->gameObject(), 2.0f, 2.2f, 2.4f);
    }
}

// Post and collider are both raised by half the 0.9 m height, which puts the root's origin on the
// ground. The body that lets it be knocked over is added by Model, not here.
engine::SceneObject* Bollard() {
    engine::SceneObject* root = engine::SceneObject::Create("Bollard");
    Kit::Solid(root, "Post", Kit::Cylinder({0.25f, 0.9f, 0.25f}, Vector3(0.0f), 8),
               Kit::Paint(Palette::kWarning), {0.0f, 0.45f, 0.0f});
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({0.3f, 0.9f, 0.3f});
    box->SetCenter({0.0f, 0.45f, 0.0f});
    return root;
}

// A one metre cube lifted by half its size, so it rests on the root's origin.
engine::SceneObject* Crate() {
    engine::SceneObject* root = engine::SceneObject::Create("Crate");
    Kit::Solid(root, "Box", Kit::Box({1.0f, 1.0f, 1.0f}), Kit::Paint(Palette::kWood), {0.0f, 0.5f, 0.0f});
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 1.0f, 1.0f});
    box->SetCenter({0.0f, 0.5f, 0.0f});
    // Only the health and the choice of broken crate are set here; the pieces themselves are not
    // built with the crate.
    auto* breakable = root->AddComponent<game::BreakObject>();
    breakable->health = 100.0f;
    breakable->destroyed_ob = CityTemplates::kBrokenCrate;
    return root;
}

/// The board beside the fire station; walking up to it between missions opens the mission list.
engine::SceneObject* MissionBoard() {
    engine::SceneObject* root = engine::SceneObject::Create("Mission Board");
    for (float x : {-1.1f, 1.1f}) {
        Kit::Solid(root, "Leg", Kit::Box({0.12f, 1.2f, 0.12f}), Kit::Paint(Palette::kSteel), {x, 0.6f, 0.0f});
    }
    // The panel spans 1.15 to 2.65 m in height, so it overlaps the tops of the 1.2 m legs by 5 cm
    // and leaves no gap.
    engine::SceneObject* panel = Kit::Solid(root, "Panel", Kit::Box({2.6f, 1.5f, 0.1f}),
                                            Kit::Paint(Palette::kFireRed), {0.0f, 1.9f, 0.0f});
    auto* collider = root->AddComponent<engine::BoxCollider>();
    // One box from the ground to 2.7 m stands for legs and panel together, so nothing passes
    // between the legs.
    collider->SetSize({2.6f, 2.7f, 0.3f});
    collider->SetCenter({0.0f, 1.35f, 0.0f});
    root->AddComponent<game::QuestMap>();
    // The trigger sits on a child of its own, apart from the solid box on the root. It reaches
    // from 0.5 to 3.5 m in front along local +z and 2 m to either side, so the board's yaw decides
    // where a visitor has to stand.
    engine::SceneObject* area = engine::SceneObject::Create("Board Volume", root);
    area->transform()->SetLocalPosition({0.0f, 1.0f, 2.0f});
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->SetSize({4.0f, 2.0f, 3.0f});
    volume->SetIsTrigger(true);
    // The checker and the dressing below both get this same panel, so it has to exist before
    // either is set up.
    area->AddComponent<game::QuestMapChecker>()->questObject = panel;
    SceneDressing::MissionBoard(root, panel);
    return root;
}

/// A dog-sized eight-legged body that wanders about on whatever surface is below it.
engine::SceneObject* Spider() {
    engine::SceneObject* root = engine::SceneObject::Create("Spider");
    const auto shell = Kit::Paint(Palette::kTyre, 0.6f);
    Kit::Solid(root, "Body", Kit::Sphere({0.7f, 0.35f, 0.9f}), shell, {0.0f, 0.35f, 0.0f});
    Kit::Solid(root, "Head", Kit::Sphere({0.35f, 0.25f, 0.35f}), Kit::Paint(Palette::kDeepRed),
               {0.0f, 0.35f, 0.55f});
    auto* legs = root->AddComponent<game::SpiderProceduralAnimation>();
    // The body tilts to cross(foot 0 - foot 1, foot 2 - foot 3): the first four feet are the two
    // diagonals, front left to back right and front right to back left, whose cross points up.
    const Vector3 feet[] = {{-0.75f, 0.0f, 0.45f},  {0.75f, 0.0f, -0.45f}, {0.75f, 0.0f, 0.45f},
                            {-0.75f, 0.0f, -0.45f}, {-0.75f, 0.0f, 0.15f}, {0.75f, 0.0f, 0.15f},
                            {-0.75f, 0.0f, -0.15f}, {0.75f, 0.0f, -0.15f}};
    // The index in `feet` becomes the index in `legTargets`, so the order of the table matters.
    // Here foot 0 - foot 1 is (-1.5, 0, 0.9) and foot 2 - foot 3 is (1.5, 0, 0.9), whose cross has
    // y = 2.7; swapping feet 2 and 3 would make it -2.7 and turn the body over.
    for (std::size_t leg = 0; leg < std::size(feet); ++leg) {
        engine::SceneObject* foot =
            Kit::Solid(root, "Foot " + std::to_string(leg), Kit::Sphere(Vector3(0.08f)), shell, feet[leg]);
        legs->legTargets.push_back(foot->transform());
    }
    // Its own driver walks it, so the player's keys move only the player.
    root->AddComponent<game::SpiderWander>();
    root->AddComponent<game::SpiderController>();
    return root;
}

// Returns an object with no parent and no placement, which Build supplies. Each kind adds its
// extras here, after the plain model is made.
engine::SceneObject* Model(const CityLayout::Prop& prop) {
    // Site 0 is a real site, so only negative numbers count as scenery.
    const bool scenery = prop.site < 0;
    switch (prop.kind) {
    case Kind::Building:
        return CityModels::Building(prop.floors, prop.variant);
    case Kind::House: {
        engine::SceneObject* house = CityModels::House(prop.variant);
        // A house that belongs to a site is treated as the one on fire; the rest get the tap door.
        FrontDoor(house, !scenery);
        return house;
    }
    case Kind::Tree: {
        engine::SceneObject* tree = CityModels::Tree(prop.variant);
        if (scenery) {
            CityTemplates::AddFireVolume(tree, "Fire Volume", 2.6f, 3.4f, 5.2f, 3.4f, false);
        }
        return tree;
    }
    case Kind::TrashBin: {
        engine::SceneObject* bin = CityModels::TrashBin();
        // A bin at a site stays fixed in this step, while bollards further down become knockable
        // wherever they stand.
        if (scenery) {
            Knockable(bin);
        }
        return bin;
    }
    case Kind::ParkedCar:
        return CityModels::ParkedCar(prop.variant);
    case Kind::Branch:
        return CityModels::Branch();
    case Kind::PowerTransformer: {
        engine::SceneObject* transformer = CityModels::PowerTransformer();
        SceneDressing::TransformerSparks(transformer);
        return transformer;
    }
    case Kind::FireStation: {
        engine::SceneObject* station = CityModels::FireStation();
        StationDoors(station);
        return station;
    }
    case Kind::MissionBoard:
        return MissionBoard();
    case Kind::Bollard: {
        engine::SceneObject* bollard = Bollard();
        Knockable(bollard);
        return bollard;
    }
    case Kind::Crate:
        return Crate();
    case Kind::Spider:
        return Spider();
    }
    // The switch has no default, so compilers that check enum switches can point out a kind
    // without a case. Such a kind ends up as an empty object rather than null, and Build can still
    // place it.
    return engine::SceneObject::Create("Prop");
}

} // namespace

engine::SceneObject* CityPropBuilder::Build(const CityLayout::Prop& prop, engine::SceneObject* parent) {
    engine::SceneObject* object = Model(prop);
    // Parenting comes first and does not keep the world pose; the position and angles set
    // afterwards are world values. In the other order, a parent away from the origin would shift
    // the prop. `parent` must not be null.
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetPosition(prop.position);
    object->transform()->SetEulerAngles({0.0f, prop.yaw, 0.0f});
    return object;
}

// The layout's extent needs a width and depth above zero, since tree positions are divided by
// them.
engine::SceneObject* CityPropBuilder::BuildTerrain(const CityLayout& layout, engine::SceneObject* parent) {
    engine::SceneObject* holder = engine::SceneObject::Create("Park Trees", parent);
    const engine::Vector2 size = layout.extent.Size();
    // The terrain starts at its lowest corner, not its centre, so the holder stands at the
    // extent's minimum.
    holder->transform()->SetPosition({layout.extent.min.x, 0.0f, layout.extent.min.y});
    auto data = std::make_shared<engine::TerrainData>();
    data->size = {size.x, 30.0f, size.y};
    data->treePrototypes.push_back({CityTemplates::kBurnableTree});
    std::vector<engine::TreeInstance> trees;
    for (std::size_t i = 0; i < layout.terrainTrees.size(); ++i) {
        const Vector3& at = layout.terrainTrees[i];
        engine::TreeInstance tree;
        // Instances hold fractions of the terrain's size, not metres: with min.x = -50 and a width
        // of 400, a tree at x = 150 is stored as 0.5. The tree's own height is dropped and 0 is
        // stored.
        tree.position = {(at.x - layout.extent.min.x) / size.x, 0.0f, (at.z - layout.extent.min.y) / size.y};
        // Variety comes from the index instead of dice, so the same list gives the same trees.
        // Widths run from 0.9 to 1.1 in steps of 0.05, and the twelve rotations of 0.5236 radians
        // make a full turn; the pairing repeats after 60 trees.
        tree.widthScale = 0.9f + 0.05f * static_cast<float>(i % 5);
        tree.heightScale = tree.widthScale;
        tree.rotation = static_cast<float>(i % 12) * 0.5236f;
        trees.push_back(tree);
    }
    // The instances go in before the terrain receives the data, so the component is handed a full
    // list. Both `trees` and `data` are moved from here on and must not be used again.
    data->SetTreeInstances(std::move(trees));
    holder->AddComponent<engine::Terrain>()->terrainData = std::move(data);
    return holder;
}

} // namespace content
