/*
 * Tests the on-screen buttons and their keys for the water jet, the siren, the flashers, the hose
 * and getting in or out of the truck. TruckScene supplies the player, the truck and the HUD; a
 * test clicks a button or presses a key, steps the scene and reads the flags this leaves behind.
 * The hose and truck buttons only post a request (hoseAvailability or carAvailability) together
 * with startedAction, and the movement code carries it out over later steps. While one request is
 * pending, others must be ignored, so tests that chain actions have to finish or clear the first
 * one.
 */
#include "game/firefighter/TruckScene.h"

#include "engine/input/KeyCode.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/truck/CalculatePath.h"

namespace {

using testing_support::TruckScene;

class CarInteractionTest : public TruckScene {
protected:
    void SetUp() override {
        // The flag is static and outlives each test, so a value left by the previous one would
        // make the scene start as if the player were in the truck.
        game::CalculatePath::inCar = false;
        Step(3);
    }
    // Press and release fall in separate steps, so the game sees the key go down in one and come
    // up in the next.
    void Press(engine::KeyCode key) {
        script.PressKey(key);
        Step();
        script.ReleaseKey(key);
        Step();
    }
};

// One method is both switch-on and switch-off. canShoot tells what the next press will do, so it
// is false while water is running.
TEST_F(CarInteractionTest, WaterSwitchRunsAndStopsTheJetTheStreamAndTheSprayLoop) {
    Cindral::RaycastExtinguish& jet = *Cindral::RaycastExtinguish::Instance();
    waterButton->ShootWater();
    EXPECT_FALSE(waterButton->canShoot);
    // The jet runs as a repeating call looked up by name, so renaming that method would also mean
    // changing this string.
    EXPECT_TRUE(jet.IsInvoking("CastRayCastExtinguish"));
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_TRUE(audio.IsSoundPlaying(game::GameManager::WATER_SPRAY));
    EXPECT_EQ(waterButton->waterOnOff->text, "Water is ON");
    EXPECT_EQ(waterButton->waterOnOff->color, engine::Color::Red());
    EXPECT_EQ(waterButton->iconCircle->sprite.name, "water on");

    waterButton->ShootWater();
    EXPECT_TRUE(waterButton->canShoot);
    EXPECT_FALSE(jet.IsInvoking("CastRayCastExtinguish"));
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FALSE(audio.IsSoundPlaying(game::GameManager::WATER_SPRAY));
    EXPECT_EQ(waterButton->waterOnOff->text, "Water is OFF");
    EXPECT_EQ(waterButton->waterOnOff->color, engine::Color::Black());
    EXPECT_EQ(waterButton->iconCircle->sprite.name, "water off");
}

// Before the first entry there is no truck to control, so only the button for getting in may be
// visible.
TEST_F(CarInteractionTest, SirenAndFlasherButtonsWaitForTheTruck) {
    EXPECT_FALSE(sirenButton->gameObject()->activeSelf());
    EXPECT_FALSE(flasherButton->gameObject()->activeSelf());
    EXPECT_TRUE(carButton->gameObject()->activeSelf());
}

TEST_F(CarInteractionTest, SirenAndFlasherButtonsInTheHiddenTruckGroupShowOnEveryEntry) {
    // As on the HUD: both live in the in-truck group, which is hidden until the first entry.
    engine::SceneObject* group = hud->carCanvas.Get();
    group->SetActive(false);
    Button("grouped siren", Interaction::Siren, hud->sirenImage);
    Button("grouped flashers", Interaction::Flashers, hud->flasherImage);
    // Moved into the hidden group before the next step, so no step passes with these buttons
    // visible.
    for (engine::SceneObject* button : {hud->sirenImage.Get(), hud->flasherImage.Get()}) {
        button->transform()->SetParent(group->transform());
    }
    Step();
    // The second round matters because a button that switches itself off when first shown, or on
    // leaving, could pass the first entry and be missing on the next.
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(EnterTruck());
        Step(2);
        // Looks at the whole parent chain: a button that is switched on inside a hidden group
        // still cannot be seen.
        EXPECT_TRUE(hud->sirenImage->activeInHierarchy());
        EXPECT_TRUE(hud->flasherImage->activeInHierarchy());
        Click(carButton);
        Step(2);
        ASSERT_TRUE(player->activeSelf());
        EXPECT_FALSE(hud->sirenImage->activeInHierarchy());
        EXPECT_FALSE(hud->flasherImage->activeInHierarchy());
        // Walk back from where he got out, so the next entry starts on foot as the first did.
        player->transform()->SetPosition({0, 1, 0});
        Step(2);
    }
}

TEST_F(CarInteractionTest, SirenAndFlasherButtonsToggleTheLastTruckAndTintTheirIcon) {
    ASSERT_TRUE(EnterTruck());
    // The siren is compared with its own earlier state, so the test does not depend on whether the
    // truck starts with it on. The flashers are expected to be on already, since the first click
    // must turn them off.
    const bool siren = truck.car->sirenState;
    Click(sirenButton);
    EXPECT_NE(truck.car->sirenState, siren);
    EXPECT_EQ(sirenButton->iconCircle->color,
              truck.car->sirenState ? engine::Color::Yellow() : engine::Color::White());
    Click(flasherButton);
    EXPECT_FALSE(truck.flashers->animateLights);
    EXPECT_EQ(flasherButton->iconCircle->color, engine::Color::White());
    Click(flasherButton);
    EXPECT_TRUE(truck.flashers->animateLights);
    EXPECT_EQ(flasherButton->iconCircle->color, engine::Color::Yellow());
}

// The hose request comes first and blocks the truck click. If both were accepted, the player would
// be sent to two places at once.
TEST_F(CarInteractionTest, ClicksAreIgnoredWhileAnActionIsUnderWay) {
    Click(hoseButton);
    Click(carButton);
    EXPECT_TRUE(movement->hoseAvailability);
    EXPECT_FALSE(movement->carAvailability);
    EXPECT_FALSE(game::CalculatePath::inCar);
}

TEST_F(CarInteractionTest, KeysStandInForTheTruckAndHoseButtons) {
    Press(engine::KeyCode::G);
    EXPECT_FALSE(movement->hoseAvailability) << "the hose button is hidden far from the hose";
    // Puts the player close enough to the hose for its button to appear, since the key works only
    // while the button is visible.
    player->transform()->SetPosition(truck.hose->transform()->position() + engine::Vector3(-2, 0, -1));
    Step();
    ASSERT_TRUE(hud->hoseImage->activeSelf());
    Press(engine::KeyCode::G);
    EXPECT_TRUE(movement->hoseAvailability);
    EXPECT_TRUE(movement->startedAction);
    // Ends the hose action by hand. With startedAction still set, the F key below would be
    // ignored.
    player->transform()->SetPosition({0, 1, 0});
    movement->hoseAvailability = false;
    movement->startedAction = false;

    script.PressKey(engine::KeyCode::F);
    Step();
    // Released without another step, so the flags are read right after the press, before the walk
    // to the truck can change them.
    script.ReleaseKey(engine::KeyCode::F);
    EXPECT_TRUE(movement->carAvailability);
    EXPECT_TRUE(game::CalculatePath::inCar);
    // The player object is switched off once he is seated, which makes this the sign that boarding
    // is complete.
    ASSERT_TRUE(StepUntil([&] { return !player->activeSelf(); }, 10.0f));

    // Seated, F leaves the truck and nothing asks to get back in.
    Press(engine::KeyCode::F);
    EXPECT_TRUE(player->activeSelf());
    // All three must be cleared on leaving. A request left over here would send the player
    // straight back into the truck.
    EXPECT_FALSE(movement->carAvailability);
    EXPECT_FALSE(movement->startedAction);
    EXPECT_FALSE(game::CalculatePath::inCar);
}

TEST_F(CarInteractionTest, PlaceHoseLowersTheHoseLayerAndDropsTheRequest) {
    // Set up as if the hose were being carried, with the layer at full weight and a request
    // pending, so both resets are visible.
    animator->SetLayerWeight(1, 1.0f);
    movement->hoseAvailability = true;
    hoseButton->PlaceHose();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_FALSE(movement->hoseAvailability);
}

} // namespace
