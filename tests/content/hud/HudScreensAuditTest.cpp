/*
 * Opens the shipped scenes, walks the HUD through its states and runs the UI audit on each one at
 * five screen sizes. A state is a name with a function that changes the live HUD, and AuditStates
 * runs them in order without resetting anything, so each starts from what the one before left
 * behind. Findings are gathered as text and reported together at the end, which lets one run show
 * every broken state and size.
 */
#include "content/scenes/ShippedGameTest.h"

#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene/Find.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAudit.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/progression/GraphicsTab.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::UIManager;

struct ScreenSize {
    int width;
    int height;
};

/// Desktop, full HD, a wide phone, a tablet and an old 4:3 screen.
const ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2732, 2048}, {1024, 768}};

/// The mission HUD as a scene builds it, looked at in each of its states at every screen size.
class HudScreensAuditTest : public scene_testing::ShippedGameTest {
protected:
    using State = std::pair<std::string, std::function<void()>>;
    // Filled across all states and sizes and checked once, so the first finding does not hide the
    // others.
    std::vector<std::string> problems;

    // Screen size is global and the audit ends on the last entry, 1024x768. Without this, later
    // tests would start at that size.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // Valid only after Open has loaded a scene with a HUD, since the instance is dereferenced
    // unchecked.
    UIManager& hud() { return *UIManager::Instance(); }

    /// The longest of the tips on the banner, fully faded in.
    void ShowLongestTip() {
        // The longest text is the hardest to fit. Length is counted in bytes, the first of equally
        // long tips is kept, and with no tips the banner reads just the prefix.
        std::string longest;
        for (const std::string& tip : hud().tips) {
            longest = tip.size() > longest.size() ? tip : longest;
        }
        hud().tipTMP->text = "TIP: " + longest;
        hud().tipSquare->alpha = 1.0f;
    }

    // The path starts at the pause menu's own object, and every step of it has to exist.
    engine::Button& PauseButton(const std::string& path) {
        return *hud().graphics->transform()->Find(path)->gameObject()->GetComponent<engine::Button>();
    }

    std::vector<engine::UiAudit::Choice> PauseChoices() {
        game::GraphicsTab& graphics = *hud().graphics;
        // Each group of option buttons goes with its stored index, or 0 when nothing has been
        // stored, so the audit can check the marked option against the saved one.
        return {{graphics.qualitySettings, engine::PlayerPrefs::GetInt(game::GraphicsTab::kQualityKey, 0)},
                {graphics.fpsSettings, engine::PlayerPrefs::GetInt(game::GraphicsTab::kFpsKey, 0)}};
    }

    /// Runs each state in turn (each builds on the one before) and audits it at every size.
    void AuditStates(const std::vector<State>& states) {
        for (const auto& [name, enter] : states) {
            enter();
            for (const ScreenSize& size : kSizes) {
                engine::Screen::SetSize(size.width, size.height);
                // The new size needs frames to reach the canvas layout before the audit reads it.
                Frames(2);
                // The match is on the exact name, so "paused, settings" gets an empty list.
                // Renaming the state would drop the choices without a failure.
                const auto choices =
                    name == "paused" ? PauseChoices() : std::vector<engine::UiAudit::Choice>{};
                for (const auto& finding : engine::UiAudit::Check(choices)) {
                    problems.push_back(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                                       name + ": " + engine::UiAudit::Describe(finding));
                }
            }
        }
        std::string all;
        for (const std::string& problem : problems) {
            all += "\n  " + problem;
        }
        EXPECT_TRUE(problems.empty()) << all;
    }
};

TEST_F(HudScreensAuditTest, EveryMissionHudStateReads) {
    content->HandToGame();
    // The mission is chosen before the scene opens, so the open world starts with it and the
    // states below have a burning site to work on.
    game::Inventory::Instance()->selectedQuest = content->data.missions.quests.at(0);
    Open(game::GameManager::OPEN_WORLD);
    game::UIWinScript& results = *game::UIWinScript::Instance();
    // The search includes inactive objects because the second-chance screen may still be hidden at
    // this point.
    auto& resistance = *engine::Find::ObjectOfTypeIncludingInactive<game::GlobalResistance>();
    // Ten states at five sizes make 50 audits. Moving an entry changes what the later ones start
    // from.
    AuditStates({
        {"on foot",
         [&] {
             ShowLongestTip();
             hud().DisableEnableCarButtons(1.0f, 1.0f, true);
         }},
        {"hose",
         [&] {
             hud().EnableDisableWaterButton(true);
             hud().EnableDisableCrosshair(true);
         }},
        {"time running out",
         [&] {
             game::FiredObject& site = *game::QuestSystem::Instance()->tempFiredObject;
             // Puts the timer 20 short of its limit: with timeMax at 300, timeCurrent becomes 280.
             site.timeCurrent = site.timeMax - 20.0f;
         }},
        {"driving",
         [&] {
             hud().EnableDisableWaterButton(false);
             hud().EnableDisableCrosshair(false);
             hud().DisableEnableCarCanvas(true);
         }},
        {"paused", [&] { hud().EnableDisableSettings(hud().graphics->gameObject()); }},
        {"paused, settings", [&] { PauseButton("Options Button").onClick.Invoke(); }},
        {"complete",
         [&] {
             // Undoes the two states before it in reverse order: back out of the settings page,
             // then toggle the pause menu shut, so neither covers the win screen.
             PauseButton("Pause Settings/Back Button").onClick.Invoke();
             hud().EnableDisableSettings(hud().graphics->gameObject());
             hud().EnableQuestWinUI();
         }},
        {"second chance: more time",
         [&] {
             // The win panel is still up from the state before and would otherwise share the
             // screen with the fail panel.
             results.WinUI->SetActive(false);
             hud().EnableQuestFailUI();
             resistance.moreTimeButton->gameObject()->SetActive(true);
             resistance.respawnButton->gameObject()->SetActive(false);
         }},
        {"second chance: respawn",
         [&] {
             // The two second-chance buttons are shown one at a time, so each is audited alone.
             resistance.moreTimeButton->gameObject()->SetActive(false);
             resistance.respawnButton->gameObject()->SetActive(true);
         }},
        {"failed", [&] { resistance.respawnButton->gameObject()->SetActive(false); }},
    });
}

TEST_F(HudScreensAuditTest, TutorialHudReads) {
    Open(game::GameManager::TUTORIAL);
    // Gives the tutorial time to put up its opening HUD.
    Frames(60);
    // The empty function leaves the scene as it opened, so only the screen size changes.
    AuditStates({{"tutorial", [] {}}});
}

} // namespace
