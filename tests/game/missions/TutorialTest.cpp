/*
 * Plays the tutorial from a burning crate to the pay-out and checks what each step leaves behind.
 * SetUp registers two empty scenes and wires crate, icons, completion window and result screens by
 * hand, and the cases share them through the fixture's members. A fire case lights the crate, puts
 * it out and runs a frame before it looks at the window. The parameterised cases repeat the
 * pay-out with multipliers 1 and 2 and read the result from the save, the preferences and the
 * active scene.
 */
#include "game/missions/Tutorial.h"

#include "game/fire/FireTestScene.h"

#include "engine/core/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/GameManager.h"
#include "game/missions/UIWinScript.h"
#include "game/progression/SaveSystem.h"

#include <gtest/gtest.h>

namespace {

/// The tutorial scene (build index 2): one crate to put out, its icon, the completion window and
/// the result screens.
class TutorialTest : public fire_testing::FireTestScene {
protected:
    game::Tutorial* tutorial = nullptr;
    Cindral::FlammableObject* crate = nullptr;
    engine::SceneObject* icon = nullptr;
    game::UIWinScript* result = nullptr;

    void SetUp() override {
        for (int index : {game::GameManager::TUTORIAL, game::GameManager::MAIN_MENU}) {
            world.scenes().Register(index, "Scene" + std::to_string(index), [](engine::Scene&) {});
        }
        world.scenes().LoadScene(game::GameManager::TUTORIAL);
        MakeFlameEngine();
        crate = MakeCrate("tutorial crate", {0.0f, 0.5f, 0.0f});
        engine::SceneObject* icons = Make("icons");
        // Made before the other icon, so it is the first child of icons. The second child lets the
        // icon case tell a right pick from a wrong one.
        icon = Make("fire icon", icons);
        Make("other icon", icons);
        // Stays open until SetUp returns, so every reference assigned below is set inside it.
        engine::ConstructionScope scope;
        tutorial = Make("tutorial")->AddComponent<game::Tutorial>();
        tutorial->completeWindow = Make("complete window");
        tutorial->completeWindow->SetActive(false);
        tutorial->flamableObject = crate->gameObject();
        tutorial->iconsParent = icons->transform();
        result = Make("result screens")->AddComponent<game::UIWinScript>();
        result->FailUI = Make("fail screen");
        result->FailUI->SetActive(false);
    }

    int ActiveIndex() { return world.scenes().GetActiveScene()->buildIndex(); }
};

TEST_F(TutorialTest, TheCompletionWindowOpensOnceTheCrateIsOut) {
    crate->SetOnFireFromCenter();
    Simulate(0.5f);
    EXPECT_FALSE(tutorial->completeWindow->activeSelf());
    crate->IncrementalExtinguish(crate->transform()->position(), 1.0f, 0.0f);
    ASSERT_TRUE(crate->extinguished);
    Frame();
    EXPECT_TRUE(tutorial->completeWindow->activeSelf());
}

TEST_F(TutorialTest, TheFireIconIsHandedOverOneSecondLater) {
    tutorial->InvokeFireIcon();
    // 0.9 s and then 0.2 s more put the two checks at 0.9 s and 1.1 s, on either side of the
    // one-second delay.
    Simulate(0.9f);
    EXPECT_NE(crate->fireIcon.Get(), icon);
    Simulate(0.2f);
    EXPECT_EQ(crate->fireIcon.Get(), icon);
}

TEST_F(TutorialTest, TheFailScreenNeverOpens) {
    result->OnFail();
    EXPECT_FALSE(result->FailUI->activeSelf());
    EXPECT_FALSE(result->noSounds);
}

class TutorialRewardTest : public TutorialTest, public testing::WithParamInterface<int> {};

TEST_P(TutorialRewardTest, ReturnPaysFiveHundredPerMultiplierAndLeavesForGood) {
    result->tutoriaReward = GetParam();
    result->OnPressReturnButton();
    EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, 500 * GetParam());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GameManager::kTutorialCompletedKey), 1);
    Frame();
    EXPECT_EQ(ActiveIndex(), game::GameManager::MAIN_MENU);
}

TEST_P(TutorialRewardTest, TheCompletionWindowShowsWhatItsReturnButtonPays) {
    // The labels start as "stale", so a figure that is never written fails the comparisons below.
    for (engine::Ref<engine::TextLabel>* figure :
         {&result->moneyReword, &result->reputatuinReward, &result->expReward}) {
        *figure = Make("figure")->AddComponent<engine::TextLabel>();
        (*figure)->text = "stale";
    }
    result->doubleReward = Make("double reward");
    result->tutoriaReward = GetParam();
    crate->SetOnFireFromCenter();
    Frame();
    crate->IncrementalExtinguish(crate->transform()->position(), 1.0f, 0.0f);
    Frame();
    ASSERT_TRUE(tutorial->completeWindow->activeSelf());
    if (GetParam() > 1) {
        // The doubling video's reward lands while the window is up.
        result->ChangeTextOnScreen();
    }
    // Read before the button is pressed, then compared with the gold in the save. With multiplier
    // 2 both must be 1000.
    const std::string shown = result->moneyReword->text;
    EXPECT_EQ(result->reputatuinReward->text, "0") << "the tutorial pays no reputation";
    EXPECT_EQ(result->expReward->text, "0") << "the tutorial pays no experience";
    EXPECT_EQ(result->doubleReward->activeSelf(), GetParam() == 1) << "a doubled reward is not offered again";
    result->OnPressReturnButton();
    EXPECT_EQ(std::to_string(game::SaveSystem::CreateOrGetSaves().gold), shown);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, TutorialRewardTest, testing::Values(1, 2));

} // namespace
