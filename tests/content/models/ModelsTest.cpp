/*
 * Builds the firefighter, truck, pedestrian and city models and inspects the finished hierarchies
 * for the child names, tags, components and materials they must offer. No simulated time passes,
 * so everything checked has to be in place when Build or the city factory returns. Two helpers do
 * the searching: one collects objects by tag over a whole tree, the other resolves a name below
 * the root. Variants are covered by looping up to each model's variant count.
 */
#include "content/models/CityModels.h"
#include "content/models/FirefighterModel.h"
#include "content/models/LimbPoser.h"
#include "content/models/PedestrianModel.h"
#include "content/models/TruckModel.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/truck/CarPartProperties.h"
#include "support/TestWorld.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace content;
using testing_support::WorldTest;

namespace {

// Walks the tree depth first and returns the matches with parents ahead of their children. The
// root itself is tested too, and no match gives an empty vector.
std::vector<engine::SceneObject*> Tagged(engine::SceneObject* root, const std::string& tag) {
    std::vector<engine::SceneObject*> found;
    // The lambda calls itself, so it needs a named std::function to capture. Capturing by
    // reference is fine because it is used only inside this call.
    std::function<void(engine::Transform*)> visit = [&](engine::Transform* node) {
        if (node->gameObject()->CompareTag(tag)) {
            found.push_back(node->gameObject());
        }
        for (engine::Transform* child : node->children()) {
            visit(child);
        }
    };
    visit(root->transform());
    return found;
}

// Turns a failed lookup into null, so a test can report the missing name instead of dereferencing
// nothing.
engine::SceneObject* Child(engine::SceneObject* root, const char* name) {
    engine::Transform* child = root->transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

class Models : public WorldTest {};

TEST_F(Models, FirefighterHasTheChildrenTheClothingCodeLooksUp) {
    engine::SceneObject* firefighter = FirefighterModel::Build();
    EXPECT_EQ(firefighter->tag(), "FireFighter");
    for (const char* name : {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "GroundCheck"}) {
        EXPECT_NE(Child(firefighter, name), nullptr) << name;
    }
    // These parts must also have a renderer on the named object itself, not merely on a child,
    // because GetComponent looks at that object alone. The null check is an assert since the next
    // line dereferences the part.
    for (const char* name :
         {"Sk_Firefighter_Torso", "Sk_Firefighter_NewTorso", "Sk_Firefighter_Leg", "Sk_Firefighter_NewLeg",
          "Sk_Firefighter_Respiratory_system.balon", "Standart_gloves", "Standart_boots", "helmet05"}) {
        engine::SceneObject* part = Child(firefighter, name);
        ASSERT_NE(part, nullptr) << name;
        ASSERT_NE(part->GetComponent<engine::Renderer>(), nullptr) << name;
    }
    // For these meshes only the presence of the child is required; nothing is said about where
    // their renderers sit.
    for (const char* name : {"mask01", "mask02", "mask03", "mask04", "helmet01", "helmet02", "helmet03"}) {
        EXPECT_NE(Child(firefighter, name), nullptr) << name;
    }
    // The nozzle hangs below the right arm, so the hose tip follows that arm when it is posed.
    EXPECT_NE(firefighter->transform()->Find("RightArm/Nozzle/HoseTip"), nullptr);
    EXPECT_NE(firefighter->GetComponent<engine::Animator>(), nullptr);
    EXPECT_NE(firefighter->GetComponent<LimbPoser>(), nullptr);
    EXPECT_NE(firefighter->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(Models, RetexturingAGarmentDressesEveryPieceOfIt) {
    engine::SceneObject* firefighter = FirefighterModel::Build();
    for (const char* name : {"Sk_Firefighter_NewTorso", "Standart_boots", "Standart_gloves", "helmet05"}) {
        engine::SceneObject* garment = Child(firefighter, name);
        // The clothing code re-textures the garment renderer's own material.
        auto texture = engine::Texture::Solid("item", engine::Color(1, 0, 1, 1));
        // The texture is set once, on the garment's own renderer, but read back from each piece
        // below. A piece with a separate material of its own would keep its old texture and fail.
        garment->GetComponent<engine::Renderer>()->material()->SetTexture("_BaseMap", texture);
        // Passing true includes inactive objects, as a garment may be hidden on the model. The
        // assert after it keeps the loop from passing with no pieces to check.
        const auto pieces = garment->GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_FALSE(pieces.empty()) << name;
        for (engine::MeshRenderer* piece : pieces) {
            EXPECT_EQ(piece->sharedMaterial()->GetTexture("_BaseMap"), texture)
                << name << "/" << piece->name();
        }
    }
}

TEST_F(Models, OnlyTheStartingKitIsShownWhenAsked) {
    // The build flag decides whether these four are shown. With true, an item mesh is active
    // exactly when it is in this set; with false, every item mesh is hidden.
    const std::set<std::string> starting{"mask01", "helmet01", "Sk_Firefighter_Torso", "Sk_Firefighter_Leg"};
    engine::SceneObject* kitted = FirefighterModel::Build(true);
    engine::SceneObject* bare = FirefighterModel::Build(false);
    for (const char* name : FirefighterModel::kItemMeshes) {
        EXPECT_EQ(Child(kitted, name)->activeSelf(), starting.contains(name)) << name;
        EXPECT_FALSE(Child(bare, name)->activeSelf()) << name;
    }
    // These parts are not switched by the flag: they must stay visible even on the model built
    // with false.
    for (const char* shared :
         {"Sk_Firefighter_Respiratory_system.balon", "Standart_gloves", "Standart_boots"}) {
        EXPECT_TRUE(Child(bare, shared)->activeSelf()) << shared;
    }
}

TEST_F(Models, EveryTruckHasDoorsHosePointLightsAndSiren) {
    // Both sets gather values over all variants and are judged after the loop, since a set drops
    // duplicates and its size then counts distinct values.
    std::set<std::string> names;
    std::set<int> renderedParts;
    for (int variant = 0; variant < TruckModel::kVariantCount; ++variant) {
        engine::SceneObject* truck = TruckModel::Build(variant);
        names.insert(truck->name());
        const auto doors = Tagged(truck, "Door");
        ASSERT_GE(doors.size(), 2u) << truck->name();
        for (engine::SceneObject* door : doors) {
            // Finding a door by its tag is not enough; the tagged object itself must carry the
            // component.
            EXPECT_NE(door->GetComponent<game::CarPartProperties>(), nullptr) << truck->name();
        }
        // Exactly one hose point is allowed, whereas doors only have a lower limit of two.
        EXPECT_EQ(Tagged(truck, "FireHose").size(), 1u) << truck->name();
        engine::SceneObject* lights = Child(truck, "Lights");
        ASSERT_NE(lights, nullptr);
        ASSERT_NE(lights->GetComponent<engine::Renderer>(), nullptr);
        EXPECT_NE(Child(truck, "Siren"), nullptr);
        EXPECT_NE(truck->GetComponent<engine::AudioSource>(), nullptr);
        EXPECT_NE(truck->GetComponent<engine::Collider>(), nullptr);
        renderedParts.insert(static_cast<int>(truck->GetComponentsInChildren<engine::MeshRenderer>().size()));
    }
    // Two trucks with the same name would merge into one entry and make the set smaller than the
    // variant count.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(TruckModel::kVariantCount));
    // This asks for at least two different part counts, not a different one per variant: counts of
    // 20, 20 and 23 would pass with a set of two.
    EXPECT_GT(renderedParts.size(), 1u) << "the bodies differ in their parts";
}

TEST_F(Models, PedestriansCanBeKnockedDownAndWalk) {
    for (int variant = 0; variant < PedestrianModel::kVariantCount; ++variant) {
        engine::SceneObject* person = PedestrianModel::Build(variant);
        const auto* collider = person->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        // A trigger reports overlaps without blocking movement, so a pedestrian does not stop
        // whatever runs into it.
        EXPECT_TRUE(collider->isTrigger());
        auto* animator = person->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        std::set<std::string> parameters;
        for (const auto& parameter : animator->runtimeAnimatorController()->parameters) {
            parameters.insert(parameter.name);
        }
        // Animator parameters are addressed by name, so these two must be spelled exactly as the
        // code that sets them spells them.
        EXPECT_TRUE(parameters.contains("Move") && parameters.contains("Fall"));
        for (const char* limb : {"Model/Body", "Model/Head", "Model/LeftArm", "Model/RightArm",
                                 "Model/LeftLeg", "Model/RightLeg"}) {
            EXPECT_NE(person->transform()->Find(limb), nullptr) << limb;
        }
    }
}

TEST_F(Models, CityPiecesCollideAndCarryTheirNames) {
    // The order matters at both ends: the tag check below relies on the building being first, and
    // the spawn check on the fire station being last.
    const std::vector<engine::SceneObject*> pieces = {
        CityModels::Building(4, 0), CityModels::House(1),           CityModels::Tree(0),
        CityModels::Tree(1),        CityModels::TrashBin(),         CityModels::ParkedCar(2),
        CityModels::Branch(),       CityModels::PowerTransformer(), CityModels::FireStation()};
    for (engine::SceneObject* piece : pieces) {
        EXPECT_NE(piece->GetComponent<engine::Collider>(), nullptr) << piece->name();
        EXPECT_FALSE(piece->GetComponentsInChildren<engine::MeshRenderer>().empty()) << piece->name();
    }
    EXPECT_EQ(pieces[0]->tag(), "Building");
    engine::SceneObject* spawn = Child(pieces.back(), "Spawn Place");
    ASSERT_NE(spawn, nullptr);
    // The largest corner of the collider's bounds gives the hall's furthest extent along z. If
    // that is 8, the spawn place must lie beyond z = 8.
    const engine::Vector3 hallDoor = pieces.back()->GetComponent<engine::Collider>()->bounds().max();
    EXPECT_GT(spawn->transform()->position().z, hallDoor.z) << "the truck spawns outside the hall";
}

} // namespace
