/*
 * Builds the main menu scene at several screen sizes, walks it through its panels and runs the
 * interface audit on each state it stops at. Audit adds its findings to a shared list under the
 * panel's name, and ExpectReadable turns that list into a single expectation at the end of a test.
 * A test therefore has to finish with ExpectReadable, or its findings go unreported. Panels are
 * reached by invoking button events or menu methods directly, without simulated pointer input.
 */
#include "support/ShippedData.h"
#include "support/TestWorld.h"

#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "engine/app/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAudit.h"
#include "game/progression/Slot.h"
#include "game/progression/TabButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The parameter of the suite, in pixels; it also supplies the size part of a test's name.
struct ScreenSize {
    int width;
    int height;
};

/// Desktop, full HD, a wide phone, a tablet and an old 4:3 screen.
const ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2732, 2048}, {1024, 768}};

class MenuScreensAuditTest : public testing_support::WorldTest,
                             public testing::WithParamInterface<ScreenSize> {
protected:
    content::GameData data;
    content::MainMenuSceneParts scene;
    // Collected over the whole test, so a problem on an early panel does not keep later panels
    // from being audited.
    std::vector<std::string> problems;

    void SetUp() override {
        // The size is set before the scene is built, so the menu is built and runs its first
        // frames at the size under test.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        data = testing_support::ShippedData();
        scene = content::MainMenuScene::Build(data);
        Frames(2);
    }
    // The screen size is static state that outlives the fixture, so it is put back to keep the
    // last size from leaking into later tests.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // Selects the button before invoking its click event, so the selection moves as it would for a
    // real press, then runs two frames for the panel change to take effect.
    void Press(const engine::Ref<engine::Button>& button) {
        engine::EventSystem::current().SetSelectedGameObject(button->gameObject());
        button->onClick.Invoke();
        Frames(2);
    }

    /// The settings rows and tab strip, with the option in force in each.
    std::vector<engine::UiAudit::Choice> SettingsChoices() const {
        std::vector<engine::UiAudit::Choice> choices;
        // The stored preference tells which option is in force, with 0 used when nothing has been
        // saved. It is read afresh on each call, so choices made between two audits are picked up.
        choices.push_back({scene.graphics->qualitySettings, engine::PlayerPrefs::GetInt("Quality", 0)});
        choices.push_back({scene.graphics->fpsSettings, engine::PlayerPrefs::GetInt("FPS", 0)});
        engine::UiAudit::Choice tabs;
        for (std::size_t i = 0; i < scene.settingsTabs->tabButtons.size(); ++i) {
            const auto& tab = scene.settingsTabs->tabButtons[i];
            tabs.options.emplace_back(tab->GetComponent<engine::Button>());
            // The selected entry is recorded as a position in the same order as the options; with
            // the second tab open it is 1. If no tab matches, the field keeps its default.
            if (tab == scene.settingsTabs->selectedTab) {
                tabs.selected = static_cast<int>(i);
            }
        }
        choices.push_back(tabs);
        return choices;
    }

    void Audit(const std::string& panel, const std::vector<engine::UiAudit::Choice>& choices = {}) {
        // Lets the latest change settle into the layout before it is checked, which is why callers
        // can audit straight after a direct method call.
        Frames(2);
        for (const auto& finding : engine::UiAudit::Check(choices)) {
            problems.push_back(panel + ": " + engine::UiAudit::Describe(finding));
        }
    }

    // Joins the findings into one message headed by the screen size, so a single failure lists
    // them all.
    void ExpectReadable() {
        std::string all;
        for (const std::string& problem : problems) {
            all += "\n  " + problem;
        }
        EXPECT_TRUE(problems.empty()) << GetParam().width << "x" << GetParam().height << ":" << all;
    }
};

TEST_P(MenuScreensAuditTest, TitleGarageSettingsAndProfileRead) {
    Audit("title view");
    Press(scene.startButton);
    Audit("garage view");
    Press(scene.settingsButton);
    Audit("settings graphics", SettingsChoices());
    // Picks different options so that the next audit sees the highlight on other buttons than the
    // first one did.
    scene.graphics->QualityChange(2);
    scene.graphics->FPSChange(1);
    Audit("settings graphics, other choices", SettingsChoices());
    scene.settingsTabs->OnTabSelected(scene.settingsTabs->tabButtons[1]);
    Audit("settings audio and camera", SettingsChoices());
    scene.menu->EnableMenu(scene.menu->settingsMenu);
    Frames(2);
    scene.menu->EnableMenu(scene.menu->profileMenu);
    Audit("profile");
    scene.menu->WrongNickname(scene.menu->wrongPopup);
    Audit("wrong nickname");
    ExpectReadable();
}

TEST_P(MenuScreensAuditTest, ShopsReadWithTheFrameCounterShown) {
    Press(scene.startButton);
    // Turned on before the first audit, so the counter is part of the shop states checked below.
    scene.menu->ShowFPS();
    scene.clothingShop->EnterMenu(scene.firefighter.Get());
    Audit("clothing shop");
    Press(scene.clothCategoryButtons[0]);
    Audit("clothing shop, masks");
    // The click event is invoked without moving the selection; the frames run by Audit let the
    // shop respond.
    scene.clothingShop->maskSlots[1]->GetComponent<engine::Button>()->onClick.Invoke();
    Audit("clothing shop, a mask to buy");
    Press(scene.clothExitButton);
    scene.truckShop->EnterMenu();
    Audit("truck shop");
    scene.truckShop->fireTruckSlots[1]->GetComponent<engine::Button>()->onClick.Invoke();
    Audit("truck shop, a truck to buy");
    ExpectReadable();
}

TEST_P(MenuScreensAuditTest, MissionMapAndRatingPromptRead) {
    Press(scene.startButton);
    Press(scene.mapButton);
    Audit("mission map");
    // Presses the first marker that is active and stops, since one is enough to bring up the info
    // card. Inactive markers are passed over.
    for (const auto& marker : scene.missionMarkers) {
        if (marker->gameObject()->activeInHierarchy()) {
            Press(marker);
            break;
        }
    }
    Audit("mission info card");
    scene.menu->OpenCloseMissionInfo(false);
    scene.menu->QuestListFlagChange(scene.missionMap);
    scene.menu->EnableMenu(scene.menu->rateUsPanel);
    Audit("rating prompt");
    ExpectReadable();
}

// Runs the tests above once per size and names the runs after it, so 1280 by 720 becomes 1280x720
// in the output. The names have to differ, so a size may be listed only once.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreensAuditTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<ScreenSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
