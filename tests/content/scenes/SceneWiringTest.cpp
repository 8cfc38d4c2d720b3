/*
 * Checks that separate objects in the shipped scenes are connected to each other, mostly by
 * triggering something and watching the result. The city tests go through one helper that prepares
 * the quest before opening the scene, while the menu and tutorial tests open their scenes
 * directly. The rating tests steer the outcome by writing the stored entry count before the menu
 * opens. Movement and colour are sampled frame by frame and judged by their extremes, since the
 * value in a single frame would prove little.
 */
#include "content/scenes/ShippedGameTest.h"
#include "content/templates/FireTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/ArrowAnim.h"
#include "game/effects/SpiderController.h"
#include "game/effects/SpiderProceduralAnimation.h"
#include "game/effects/SpiderWander.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/services/RateUsMenu.h"
#include "game/truck/ChangeWaterButton.h"
#include "game/truck/ControlMinimapPointers.h"
#include "game/truck/FireTrackMinimapPointer.h"
#include "game/ui/MainMenu.h"
#include "game/ui/QuestUIItem.h"
#include "game/ui/UIManager.h"
#include "packages/minimap/Minimap.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

using game::GameManager;

class SceneWiringTest : public scene_testing::ShippedGameTest {
protected:
    // The content and the chosen quest must be in place before the scene opens, because the city
    // starts the selected mission as it comes up.
    void OpenCity() {
        content->HandToGame();
        game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
        Open(GameManager::OPEN_WORLD);
    }

    // Gives null both when no object has the tag and when the tagged object carries no camera.
    static engine::Camera* UiCamera() {
        engine::SceneObject* tagged = engine::Find::WithTag(content::FireTemplates::kUiCameraTag);
        return tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
    }

    // Looks the menu up afresh on each call, so after the menu is reopened a test gets the current
    // prompt instead of one from the previous visit. It gives null if the panel or its component
    // is absent.
    static game::RateUsMenu* Prompt() {
        engine::SceneObject* panel = game::MainMenu::Instance()->rateUsPanel.Get();
        return panel ? panel->GetComponent<game::RateUsMenu>() : nullptr;
    }
};

TEST_F(SceneWiringTest, EveryFireIconOfTheCityTakesTapsThroughTheUiCamera) {
    OpenCity();
    engine::Camera* ui = UiCamera();
    ASSERT_NE(ui, nullptr);
    int icons = 0;
    for (engine::SceneObject* root : world.scenes().GetActiveScene()->GetRootGameObjects()) {
        // Inactive children are included, so objects that are switched off at the start are
        // checked as well.
        for (auto* flammable : root->GetComponentsInChildren<Cindral::FlammableObject>(true)) {
            if (!flammable->fireIcon) {
                continue;
            }
            const auto* canvas = flammable->fireIcon->GetComponentInChildren<engine::Canvas>(true);
            ASSERT_NE(canvas, nullptr) << flammable->name();
            EXPECT_EQ(canvas->worldCamera.Get(), ui) << flammable->name();
            ++icons;
        }
    }
    // Without this count, a city with no icons at all would pass, as the loop would have nothing
    // to compare.
    EXPECT_GT(icons, 0);
}

TEST_F(SceneWiringTest, TheTutorialsFireIconTakesTapsThroughTheUiCamera) {
    Open(GameManager::TUTORIAL);
    const engine::SceneObject* icons = engine::Find::ByName("Tutorial Icons");
    ASSERT_NE(icons, nullptr);
    const auto* canvas = icons->GetComponentInChildren<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.Get(), UiCamera());
}

TEST_F(SceneWiringTest, TheRatingPromptComesUpOnEveryThirdEntryIntoTheMainMenu) {
    for (int entry = 1; entry <= 6; ++entry) {
        Open(GameManager::MAIN_MENU);
        game::RateUsMenu* prompt = Prompt();
        ASSERT_NE(prompt, nullptr) << "entry " << entry;
        // Over six entries the prompt must show on the 3rd and 6th and stay hidden on the 1st,
        // 2nd, 4th and 5th.
        EXPECT_EQ(prompt->IsShown(), entry % 3 == 0) << "entry " << entry;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::MainMenu::kEnterCountKey, 0), entry);
    }
}

TEST_F(SceneWiringTest, ARatingOnceRefusedNeverComesUpAgain) {
    // With 2 entries stored, opening the menu makes it the third, which is one that shows the
    // prompt.
    engine::PlayerPrefs::SetInt(game::MainMenu::kEnterCountKey, 2);
    Open(GameManager::MAIN_MENU);
    ASSERT_TRUE(Prompt()->IsShown());
    Prompt()->RateUsNo();
    Simulate(1.0f);
    EXPECT_FALSE(Prompt()->IsShown());
    // The next entry becomes the sixth, on which the prompt would normally show; only the
    // remembered refusal keeps it hidden.
    engine::PlayerPrefs::SetInt(game::MainMenu::kEnterCountKey, 5);
    Open(GameManager::MAIN_MENU);
    EXPECT_FALSE(Prompt()->IsShown());
}

TEST_F(SceneWiringTest, APickedStarShowsThatManyFilledStars) {
    engine::PlayerPrefs::SetInt(game::MainMenu::kEnterCountKey, 2);
    Open(GameManager::MAIN_MENU);
    game::RateUsMenu& prompt = *Prompt();
    ASSERT_TRUE(prompt.IsShown());
    ASSERT_EQ(prompt.stars.size(), 5u);
    // The order matters: going from 4 to 2 shows that stars are emptied again, and going from 2 to
    // 5 that they are filled again.
    for (const int picked : {4, 2, 5}) {
        // Stars are numbered from 1 for the player but stored from 0, so picking 4 presses the
        // button at index 3.
        prompt.stars[static_cast<std::size_t>(picked - 1)]->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(prompt.ratedStars, picked);
        for (std::size_t i = 0; i < prompt.stars.size(); ++i) {
            const engine::Sprite& shown = prompt.stars[i]->GetComponent<engine::Image>()->sprite;
            // Works in both directions: for a pick of 2, indices 0 and 1 must show the full star
            // and indices 2 to 4 must not.
            EXPECT_EQ(shown == prompt.star_full, static_cast<int>(i) < picked)
                << "star " << i + 1 << " of " << picked;
        }
    }
}

TEST_F(SceneWiringTest, TheMapsArrowBobsOverTheNewMission) {
    Open(GameManager::MAIN_MENU);
    game::MainMenu& menu = *game::MainMenu::Instance();
    engine::Transform* map = menu.firePointers.front()->transform();
    // Climbs from the first fire pointer to the map that contains it; reaching the root without
    // finding it leaves null, which is checked next.
    while (map && map->gameObject()->name() != "Mission Map") {
        map = map->parent();
    }
    ASSERT_NE(map, nullptr);
    menu.QuestListFlagChange(map->gameObject());
    // The arrow is looked for one frame after the flag change, so that the menu has had a chance
    // to react.
    Frame();
    const game::ArrowAnim* arrow = engine::Find::ObjectOfType<game::ArrowAnim>();
    ASSERT_NE(arrow, nullptr);
    const engine::RectTransform& rect = *arrow->GetComponent<engine::RectTransform>();
    float lowest = rect.anchoredPosition().x, highest = lowest;
    // The arrow's extremes are collected over many frames, and the half-unit tolerance below
    // allows for frames that just miss the turning points at 60 and 90.
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        lowest = std::min(lowest, rect.anchoredPosition().x);
        highest = std::max(highest, rect.anchoredPosition().x);
    }
    EXPECT_NEAR(lowest, 60.0f, 0.5f);
    EXPECT_NEAR(highest, 90.0f, 0.5f);
}

TEST_F(SceneWiringTest, TheCitySpiderWalksUprightOnItsOwnWithAtMostOneFootInTheAir) {
    OpenCity();
    game::SpiderController* spider = engine::Find::ObjectOfType<game::SpiderController>();
    ASSERT_NE(spider, nullptr);
    const auto* legs = spider->GetComponent<game::SpiderProceduralAnimation>();
    ASSERT_NE(legs, nullptr);
    ASSERT_GE(legs->legTargets.size(), 4u);
    engine::Transform& body = *spider->transform();
    const engine::Vector3 start = body.position();
    float walked = 0.0f;
    engine::Vector3 last = start;
    int worstLifted = 0;
    float leastUpright = 1.0f;
    // 3000 steps of 0.02 seconds make one minute of walking.
    for (int step = 0; step < 60 * 50; ++step) {
        Frame(0.02f);
        // This is 1 when the body stands straight and drops as it leans; the limit of 0.8 used
        // below is a tilt of about 37 degrees.
        leastUpright = std::min(leastUpright, glm::dot(body.up(), engine::Vector3(0.0f, 1.0f, 0.0f)));
        int lifted = 0;
        for (const auto& foot : legs->legTargets) {
            engine::RaycastHit ground;
            const engine::Vector3 at = foot->position();
            // The ray starts one unit above the foot, so it still meets the ground when the foot
            // touches it or sinks in slightly. At 3 units long it reaches 2 below the foot, and a
            // foot with no ground in that range is not counted as lifted.
            if (engine::Physics::Raycast(at + engine::Vector3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, ground,
                                         3.0f)) {
                lifted += at.y - ground.point.y > 0.05f ? 1 : 0;
            }
        }
        worstLifted = std::max(worstLifted, lifted);
        // Adds up every step, so walking in circles counts as wandering, while the last check
        // measures the straight distance from the start.
        walked += glm::length(body.position() - last);
        last = body.position();
    }
    EXPECT_GT(leastUpright, 0.8f) << "the body tipped over";
    EXPECT_LE(worstLifted, 1) << "feet in the air at once";
    EXPECT_GT(walked, 3.0f) << "it wandered";
    EXPECT_LT(glm::length(body.position() - start), 15.0f) << "it keeps near home";
}

TEST_F(SceneWiringTest, TheCitySpiderIgnoresThePlayersKeys) {
    OpenCity();
    game::SpiderController* spider = engine::Find::ObjectOfType<game::SpiderController>();
    ASSERT_NE(spider, nullptr);
    auto* wander = spider->GetComponent<game::SpiderWander>();
    ASSERT_NE(wander, nullptr);
    // It stands still once the drift under way has run out: no pace, no drift.
    wander->pace = 0.0f;
    wander->drift = 0.0f;
    // Waits half a second beyond a full interval, so that any drift chosen before the change is
    // over.
    Simulate(wander->driftInterval_s + 0.5f);
    const engine::Vector3 still = spider->transform()->position();
    Simulate(2.0f);
    // The spider must be proven still before the keys are pressed, or movement afterwards could
    // not be blamed on them.
    ASSERT_LT(glm::length(spider->transform()->position() - still), 0.01f) << "it stands still";
    const engine::Vector3 before = spider->transform()->position();
    engine::ScriptedInput& keys = world.Service<engine::InputSystem>().scripted();
    keys.PressKey(engine::KeyCode::W);
    keys.PressKey(engine::KeyCode::D);
    Simulate(2.0f);
    keys.ReleaseKey(engine::KeyCode::W);
    keys.ReleaseKey(engine::KeyCode::D);
    EXPECT_LT(glm::length(spider->transform()->position() - before), 0.01f);
}

TEST_F(SceneWiringTest, TheTrucksMinimapPointerHidesWhileHeDrivesIt) {
    OpenCity();
    const game::FireTrackMinimapPointer* pointer =
        engine::Find::ObjectOfType<game::FireTrackMinimapPointer>();
    ASSERT_NE(pointer, nullptr);
    // The pointer is a direct child of the truck, so its parent is the object to hand over below.
    engine::SceneObject* truck = pointer->transform()->parent()->gameObject();
    auto* map = engine::Find::ObjectOfType<minimap::Minimap>();
    ASSERT_NE(map, nullptr);
    EXPECT_GT(map->RemoveMarkers(*pointer->gameObject()), 0) << "the truck is marked on the minimap";

    game::ControlMinimapPointers::EnableDisableCarPointers(false, truck);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    // Besides hiding the pointer, the call must make the minimap follow the truck.
    EXPECT_EQ(map->followTarget.Get(), truck);
}

TEST_F(SceneWiringTest, EachWaterSwitchFlashesTheWaterButton) {
    Open(GameManager::TUTORIAL);
    engine::SceneObject* button = engine::Find::ObjectOfType<game::UIManager>()->waterImage.Get();
    ASSERT_NE(button, nullptr);
    game::ChangeWaterButton* pulse = game::ChangeWaterButton::instance.Get();
    ASSERT_NE(pulse, nullptr);
    // The pulse has to hold the very button that the interface shows, or the flash would run on a
    // different image.
    ASSERT_EQ(pulse->waterButton.Get(), button);
    button->SetActive(true);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(pulse->waterButtonAnimationRunning);
    // Follows the lowest green value seen: it is 1 for white and falls towards 0 as the image
    // turns red.
    float reddest = 1.0f;
    // Stops when the animation ends, or after 120 frames so that a flash that never finishes fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 120 && pulse->waterButtonAnimationRunning; ++frame) {
        Frame();
        reddest = std::min(reddest, button->GetComponent<engine::Image>()->color.g);
    }
    EXPECT_LT(reddest, 0.1f);
    EXPECT_FALSE(pulse->waterButtonAnimationRunning);
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, engine::Color::White());
}

} // namespace
