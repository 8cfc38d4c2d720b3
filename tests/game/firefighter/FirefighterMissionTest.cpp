/*
 * Plays one firefighting mission from start to finish on scripted input: board the truck, drive to
 * a burning crate, brake, climb out, take the hose, walk round and turn the water on. The fixture
 * adds pedals, a flame engine and the crate to the inherited truck scene, and its helpers turn a
 * goal such as a world position into stick axes, touches and key presses. The stages share one
 * running world, so a stage starts from wherever the one before left the truck and the player. The
 * steps that later stages depend on use ASSERT, so the test ends there instead of reporting
 * failures that merely follow.
 */
#include "TruckScene.h"

#include "engine/core/Lifecycle.h"
#include "engine/effects/VisualEffect.h"
#include "engine/input/KeyCode.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardEffects.h"
#include "engine/render/StandardShaders.h"
#include "engine/ui/RectTransform.h"
#include "game/fire/FireTrigger.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/PedalButton.h"
#include "game/truck/TruckPedals.h"

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

/// The truck scene with the HUD's pedals and a 2 m burning crate 14 m ahead of the firefighter,
/// beside the truck's lane; the fixed main camera looks straight at it.
class FirefighterMissionTest : public testing_support::TruckScene {
protected:
    static constexpr Vector2 kAccelerate{1180, 140};
    static constexpr Vector2 kBrake{1060, 140};

    // Built by the member initialiser, so it exists before SetUp runs. It relies on stickObject
    // and carButton from the base scene, which C++ initialises before this class's members.
    game::TruckPedals* pedals = MakePedals();
    Cindral::FlammableObject* fire = nullptr;

    void SetUp() override {
        // The flag is static and outlives a fixture, so a value left by an earlier test would
        // otherwise carry over into this one.
        game::CalculatePath::inCar = false;
        // Must come before the crate: it fills `burnable`, and MakeBurningCrate hands that pointer
        // to the renderer.
        MakeFlameEngine();
        fire = MakeBurningCrate({0, 1, 14});
        Step(3);
    }

    game::PedalButton* Control(const std::string& name, Vector2 centre) {
        // The control becomes a sibling of the stick, so it lives in the same HUD hierarchy.
        engine::SceneObject* object = Make(name, stickObject->transform()->parent()->gameObject());
        auto& rect = engine::RectTransform::Ensure(*object);
        rect.sizeDelta = {70, 70};
        // Touches are given in screen pixels but the rect is placed from the view's centre at
        // (640, 360). Accelerate at (1180, 140) becomes (540, -220), and brake at (1060, 140)
        // becomes (420, -220). The centres are 120 apart and the squares 70 wide, so the pedals do
        // not overlap.
        rect.SetAnchoredPosition(centre - Vector2(640, 360));
        object->AddComponent<engine::Image>();
        return object->AddComponent<game::PedalButton>();
    }
    game::TruckPedals* MakePedals() {
        auto* made = Make("Truck Pedals")->AddComponent<game::TruckPedals>();
        made->accelerate = Control("Accelerate", kAccelerate);
        made->brake = Control("Brake", kBrake);
        made->carButton = carButton;
        return made;
    }
    void MakeFlameEngine() {
        // One shader serves both the crate's material and flameableShader below, so the two match.
        auto shader = engine::StandardShaders::Burnable();
        burnable = std::make_shared<engine::Material>(shader);
        world.templates().Register("Fire", [] {
            engine::SceneObject* root = engine::SceneObject::Create("Fire");
            root->AddComponent<engine::VisualEffect>()->SetVisualEffectAsset(engine::StandardEffects::Fire());
            return root;
        });
        world.templates().Register("Fire Trigger", [] {
            engine::SceneObject* root = engine::SceneObject::Create("Fire Trigger");
            root->AddComponent<Cindral::FireTrigger>();
            return root;
        });
        engine::ConstructionScope scope;
        auto* flames = Make("Flame Engine")->AddComponent<Cindral::FlameEngine>();
        flames->fireParent = Make("Fires")->transform();
        flames->triggerParent = Make("Fire Triggers")->transform();
        // The four variants name the same template, so the test does not depend on which variant
        // the engine picks for the crate.
        flames->fireBoxTemplate = "Fire";
        flames->fireBoxLWVariantTemplate = "Fire";
        flames->fireBoxLWTexturedVariantTemplate = "Fire";
        flames->fireBoxCustomVariantTemplate = "Fire";
        flames->fireTriggerTemplate = "Fire Trigger";
        flames->flameableShader = shader;
    }
    Cindral::FlammableObject* MakeBurningCrate(const Vector3& position) {
        engine::ConstructionScope scope;
        engine::SceneObject* crate = Make("Burning Crate");
        crate->transform()->SetPosition(position);
        // Centred at height 1, a 2 m crate has its base at 0 and spans z 13 to 15.
        crate->transform()->SetLocalScale(Vector3(2.0f));
        crate->AddComponent<engine::BoxCollider>();
        crate->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Box());
        crate->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(burnable);
        auto* made = crate->AddComponent<Cindral::FlammableObject>();
        made->setThisOnFireOnStart = true;
        // Far longer than the mission: the waits written out in the test add up to at most 100 s,
        // so the crate should not burn out before the water reaches it.
        made->burnOutStart_s = 600.0f;
        return made;
    }

    /// The stick a player would push to walk toward `target` seen from the fixed camera, for one
    /// frame; false once within `within` metres.
    bool SteerToward(const Vector3& target, float within) {
        Vector3 offset = target - player->transform()->position();
        // Height is dropped so that the distance is measured along the ground and the direction
        // has no upward part.
        offset.y = 0.0f;
        // With `within` at 0 this can never be true, because a length is not negative. Such a
        // caller needs its own end condition and must release the stick itself.
        if (glm::length(offset) < within) {
            ReleaseStick();
            return false;
        }
        const Vector3 way = glm::normalize(offset);
        const engine::Transform& view = *cameraObject->transform();
        // Projects the wanted direction on the camera's axes. For a level camera facing +z, a way
        // of (0.6, 0, 0.8) gives Horizontal 0.6 and Vertical 0.8.
        script.SetAxis("Horizontal", glm::dot(way, view.right()));
        script.SetAxis("Vertical", glm::dot(way, view.forward()));
        return true;
    }
    void ReleaseStick() {
        script.SetAxis("Horizontal", 0.0f);
        script.SetAxis("Vertical", 0.0f);
    }
    // The finger stays down until Lift, which is how a pedal is held through a StepUntil. Both
    // pedals use finger 0, so lift before touching the next one.
    void Touch(Vector2 at) {
        script.BeginTouch(0, at);
        Step(2);
    }
    void Lift() {
        script.EndTouch(0);
        Step(2);
    }
    // Press and release fall in separate steps, so the game gets a step with the key down and one
    // with it up.
    void PressKey(engine::KeyCode key) {
        script.PressKey(key);
        Step();
        script.ReleaseKey(key);
        Step();
    }

    // Null until MakeFlameEngine has run.
    std::shared_ptr<engine::Material> burnable;
};

TEST_F(FirefighterMissionTest, WalksToTheTruckDrivesToTheFireTakesTheHoseAndPutsItOut) {
    ASSERT_TRUE(fire->onFire);

    // Walk over and get in through the HUD's truck button.
    ASSERT_TRUE(EnterTruck());
    EXPECT_TRUE(player->transform()->parent()->gameObject()->CompareTag("Door"));

    // Drive up beside the fire on the pedals, then brake to a stop.
    Touch(kAccelerate);
    // Letting go at z 7 leaves the truck room to brake before it draws level with the crate at z
    // 14.
    ASSERT_TRUE(StepUntil([&] { return truck.root->transform()->position().z > 7.0f; }, 15.0f));
    Lift();
    Touch(kBrake);
    ASSERT_TRUE(StepUntil([&] { return truck.controller->speed() < 1.0f; }, 10.0f));
    Lift();
    // The lane is at x 5, and the drive should have kept the truck within half a metre of it.
    EXPECT_LT(std::abs(truck.root->transform()->position().x - 5.0f), 0.5f);

    // Out with key F, walk toward the back of the truck until the hose button shows, and take the
    // hose with key G.
    PressKey(engine::KeyCode::F);
    ASSERT_TRUE(player->activeSelf());
    ASSERT_TRUE(StepUntil(
        [&] {
            SteerToward(truck.hose->transform()->position(), 0.0f);
            return hud->hoseImage->activeSelf();
        },
        10.0f));
    // The walk above steers with a radius of 0, so SteerToward never released the stick; without
    // this he would keep walking.
    ReleaseStick();
    Step();
    // Taken before the key press, so that the wait can notice the part changing however many steps
    // the action needs.
    const PartState before = hoseButton->currentPart;
    PressKey(engine::KeyCode::G);
    ASSERT_TRUE(StepUntil([&] { return hoseButton->currentPart != before; }, 15.0f));
    EXPECT_EQ(hoseButton->currentPart, PartState::Busy);
    EXPECT_FALSE(movement->canRun);

    // Walk round the back of the truck to the fire; holding the hose turns him toward the view.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The target copies his own z in each check, so he moves sideways until x is within
            // 0.4 of 0. Heading straight for the fire from here could take him into the truck's
            // side.
            return !SteerToward({0, 1, player->transform()->position().z}, 0.4f);
        },
        15.0f));
    // Standing near z 11 puts him about 3 m from the crate's centre and 2 m from its near face.
    ASSERT_TRUE(StepUntil([&] { return !SteerToward({0, 1, 11}, 0.4f); }, 15.0f));
    Step(25);
    const Vector3 toFire = fire->transform()->position() - player->transform()->position();
    // The vector to the fire is flattened first, so a height difference does not count towards the
    // 10 degrees.
    EXPECT_LT(engine::VectorMath::Angle(player->transform()->forward(), {toFire.x, 0, toFire.z}), 10.0f);
    // Still burning at this point, so the change awaited below happens after the water is turned
    // on.
    EXPECT_TRUE(fire->onFire);
    EXPECT_FALSE(fire->extinguished);

    // Water on: the jet from the nozzle puts the crate out.
    waterButton->ShootWater();
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_TRUE(Cindral::RaycastExtinguish::Instance()->IsInvoking("CastRayCastExtinguish"));
    EXPECT_TRUE(StepUntil([&] { return fire->extinguished; }, 20.0f));
}

} // namespace
