/*
 * Opens the pause menu inside a running mission and checks two ways on from it: restarting the
 * mission and changing the graphics quality. Both tests reach the mission through the menu and map
 * steps of `MissionSession`, then call `Pause`. `PlayUntil` counts fixed frames whatever the time
 * scale, so its waits still run out while the game is paused.
 */
#include "MissionSession.h"

#include "engine/core/Clock.h"
#include "game/progression/GraphicsTab.h"

#include <gtest/gtest.h>

namespace {

class PauseMenuPlayTest : public testing_support::MissionSession {
protected:
    static constexpr int kMission = 1;

    static engine::SceneObject& PauseMenu() { return *game::UIManager::Instance()->graphics->gameObject(); }
    bool Pause() {
        return TapWhenShown("Settings Button") &&
               PlayUntil([] { return PauseMenu().activeInHierarchy(); }, 2.0f);
    }
};

TEST_F(PauseMenuPlayTest, RestartPlaysTheSameMissionAgainFromItsStart) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    const auto mission = game::QuestSystem::Instance()->currentQuest;
    // Reads false once the first site is gone. The wait after the restart needs this, since right
    // after the tap the old open world may still be active with no loading screen up.
    const engine::Ref<game::FiredObject> firstSite = &Site();
    // More than 20 s on the old clock exceeds the 15 + 5 s the restart waits can take, which keeps
    // old and new times apart.
    ASSERT_TRUE(PlayUntil([&] { return Site().timeCurrent > 20.0f; }, 30.0f));

    ASSERT_TRUE(Pause());
    engine::SceneObject& menu = PauseMenu();
    for (const char* button : {"Resume Button", "Restart Button", "Options Button", "Return Button"}) {
        EXPECT_NE(ChildNamed(menu, button), nullptr) << button;
    }
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float pausedAt = Site().timeCurrent;
    ASSERT_TRUE(Tap(ChildNamed(menu, "Restart Button")));
    // Read after `Tap` has already stepped three frames (0.05 s); the 0.1 s slack below covers a
    // clock that started during them.
    const float restartedAt = engine::Time::unscaledTime();
    ASSERT_TRUE(PlayUntil(
        [&] { return !firstSite && ActiveScene() == game::GameManager::OPEN_WORLD && !Loading(); }, 15.0f));

    ASSERT_TRUE(PlayUntil([] { return bool(game::QuestSystem::Instance()->tempFiredObject); }, 5.0f))
        << "the mission starts again at its site";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(game::QuestSystem::Instance()->currentQuest, mission);
    // The new site's clock counts from the restart, not on from where the mission stood.
    EXPECT_LE(Site().timeCurrent, engine::Time::unscaledTime() - restartedAt + 0.1f);
    EXPECT_LT(Site().timeCurrent, pausedAt);
    EXPECT_FALSE(PauseMenu().activeInHierarchy());
}

TEST_F(PauseMenuPlayTest, SettingsPageTakesThePlaceOfTheButtonsUntilBack) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(kMission));
    ASSERT_TRUE(Pause());
    engine::SceneObject& menu = PauseMenu();
    engine::SceneObject& page = *ChildNamed(menu, "Pause Settings");
    EXPECT_FALSE(page.activeSelf());
    ASSERT_TRUE(Tap(ChildNamed(menu, "Options Button")));
    ASSERT_TRUE(PlayUntil([&] { return page.activeInHierarchy(); }, 1.0f));
    EXPECT_FALSE(ChildNamed(menu, "Resume Button")->activeSelf());
    ASSERT_TRUE(Tap(ChildNamed(page, "Quality HIGH")));
    Step(2);
    // The default of -1 keeps a missing key from passing as a stored quality.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GraphicsTab::kQualityKey, -1), 2);
    ASSERT_TRUE(Tap(ChildNamed(page, "Back Button")));
    ASSERT_TRUE(PlayUntil([&] { return !page.activeSelf(); }, 1.0f));
    EXPECT_TRUE(ChildNamed(menu, "Resume Button")->activeSelf());
}

} // namespace
