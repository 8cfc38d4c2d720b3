/*
 * Checks that choices on the settings screen are shown, applied and stored, and that tab strips
 * switch their pages. SettingsTest builds a graphics tab and percentage sliders, runs a frame so
 * that they load stored values or defaults, then changes them and reads the results from the
 * engine, the audio manager, the camera rigs and PlayerPrefs. TabGroupTest builds three tabs with
 * matching pages and calls the pointer handlers directly. In both, objects are assembled while
 * inactive and switched on last, so that components start with their fields filled in.
 */
#include "support/TestWorld.h"

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/firefighter/GetCameraSaves.h"
#include "game/progression/GraphicsTab.h"
#include "game/progression/SliderPercentCounter.h"
#include "game/progression/TabButton.h"
#include "game/progression/TabGroup.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/camera_rig/OrbitCamera.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

using Type = SliderPercentCounter::SliderType;

class SettingsTest : public testing_support::WorldTest {
protected:
    /// A graphics tab with three quality and three frame-rate buttons, each with a label child.
    GraphicsTab* MakeGraphicsTab() {
        SceneObject* holder = Make("graphics");
        // Kept inactive until the sprites and both button rows are in place; otherwise the tab
        // could start with empty rows.
        holder->SetActive(false);
        auto* tab = holder->AddComponent<GraphicsTab>();
        tab->background = Sprite{"idle"};
        tab->activeBackground = Sprite{"active"};
        for (auto* row : {&tab->qualitySettings, &tab->fpsSettings}) {
            for (int i = 0; i < 3; ++i) {
                SceneObject* button = Make("choice " + std::to_string(i), holder);
                button->AddComponent<Image>();
                // The label must stay the button's first child, because the Label helper reads
                // child 0.
                Make("label", button)->AddComponent<TextLabel>();
                row->emplace_back(button->AddComponent<Button>());
            }
        }
        holder->SetActive(true);
        return tab;
    }

    SliderPercentCounter* MakeSlider(Type type) {
        SceneObject* holder = Make("slider");
        holder->SetActive(false);
        auto* slider = holder->AddComponent<Slider>();
        // The range is widened before the stored value is loaded, since settings such as 70 or 100
        // would not fit a slider that ends at 1.
        slider->SetMaxValue(100.0f);
        auto* counter = holder->AddComponent<SliderPercentCounter>();
        counter->type = type;
        counter->percentCounter = Make("percent")->AddComponent<TextLabel>();
        // This connection makes SetValue in the tests act like a drag: the new value goes on to
        // the counter, which shows, applies and stores it. The captured pointer stays valid for
        // the slider because both components sit on the same object.
        slider->onValueChanged.AddListener([counter](float value) { counter->ChangeValue(value); });
        holder->SetActive(true);
        return counter;
    }

    static Slider& SliderOf(SliderPercentCounter* counter) { return *counter->GetComponent<Slider>(); }
    static const TextLabel& Label(const Ref<Button>& button) {
        return *button->transform()->GetChild(0)->GetComponent<TextLabel>();
    }
    static const Sprite& SpriteOf(const Ref<Button>& button) { return button->GetComponent<Image>()->sprite; }
};

TEST_F(SettingsTest, FirstStartAppliesTheDefaults) {
    MakeGraphicsTab();
    SliderPercentCounter* sound = MakeSlider(Type::SOUND);
    SliderPercentCounter* music = MakeSlider(Type::MUSIC);
    SliderPercentCounter* camera = MakeSlider(Type::CAMERA_SPEED);
    Frame();

    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Sliders run from 0 to 100 but the volumes from 0 to 1, so the default of 100 becomes 1.0.
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().soundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SliderOf(camera).value(), 70.0f);
    EXPECT_EQ(sound->percentCounter->text, "100%");
    EXPECT_EQ(music->percentCounter->text, "100%");
    EXPECT_EQ(camera->percentCounter->text, "70%");
    // The stored default is 0, so the fallback of -1 is needed to tell a written value from a
    // missing one.
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("FPS", -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sound"), 100.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 100.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CameraSpeed"), 70.0f);
}

TEST_F(SettingsTest, FrameRateChoiceIsHighlightedStoredAndSurvivesARestart) {
    GraphicsTab* tab = MakeGraphicsTab();
    Frame();
    // What is stored is the position of the button, not the rate: choices 0, 1 and 2 stand for 30,
    // 60 and 120 frames per second.
    tab->FPSChange(1);
    EXPECT_EQ(PlayerPrefs::GetInt("FPS"), 1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    for (int i = 0; i < 3; ++i) {
        const Ref<Button>& button = tab->fpsSettings[static_cast<std::size_t>(i)];
        EXPECT_EQ(SpriteOf(button), Sprite{i == 1 ? "active" : "idle"}) << i;
        EXPECT_EQ(Label(button).color, i == 1 ? Color::Black() : Color::White()) << i;
    }

    tab->FPSChange(2);
    EXPECT_EQ(Application::targetFrameRate(), 120);
    tab->FPSChange(5);
    EXPECT_EQ(Application::targetFrameRate(), 120) << "an unknown choice leaves the rate";
    // Choice 1 is made again so that the restart below has a known stored value to find.
    tab->FPSChange(1);

    // Wipes the live rate, so that the 60 seen afterwards can only come from the stored choice
    // loaded by the second tab.
    Application::SetTargetFrameRate(-1);
    MakeGraphicsTab();
    Frame();
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(SettingsTest, QualityChoiceSelectsTheLevel) {
    GraphicsTab* tab = MakeGraphicsTab();
    Frame();
    // Moving from the default 0 to 2 checks both sides of the change: button 2 gets the active
    // sprite, and button 0 falls back to idle with white text.
    tab->QualityChange(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
    EXPECT_EQ(SpriteOf(tab->qualitySettings[2]), Sprite{"active"});
    EXPECT_EQ(SpriteOf(tab->qualitySettings[0]), Sprite{"idle"});
    EXPECT_EQ(Label(tab->qualitySettings[0]).color, Color::White());
}

TEST_F(SettingsTest, VolumeSlidersShowApplyAndStore) {
    SliderPercentCounter* music = MakeSlider(Type::MUSIC);
    SliderPercentCounter* sound = MakeSlider(Type::SOUND);
    Frame();
    // No frame runs between SetValue and the checks, so the label, the volume and the stored value
    // must change within the call itself.
    SliderOf(music).SetValue(35.0f);
    EXPECT_EQ(music->percentCounter->text, "35%");
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().musicVolume(), 0.35f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 35.0f);
    // Moving the music slider must leave the sound volume at its default.
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().soundVolume(), 1.0f);

    // A half step shows that the text keeps its decimals and that the volume is a plain division
    // by 100: 12.5 becomes 0.125.
    SliderOf(sound).SetValue(12.5f);
    EXPECT_EQ(sound->percentCounter->text, "12.5%");
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().soundVolume(), 0.125f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sound"), 12.5f);
}

TEST_F(SettingsTest, StoredSliderValuesComeBack) {
    // The values must be stored before the sliders are made, because they are read when the
    // sliders start.
    PlayerPrefs::SetFloat("Music", 40.0f);
    PlayerPrefs::SetFloat("CameraSpeed", 25.0f);
    SliderPercentCounter* music = MakeSlider(Type::MUSIC);
    SliderPercentCounter* camera = MakeSlider(Type::CAMERA_SPEED);
    Frame();
    EXPECT_FLOAT_EQ(SliderOf(music).value(), 40.0f);
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SliderOf(camera).value(), 25.0f);
}

TEST_F(SettingsTest, CameraSpeedSetsEveryOrbitRigThatReadsTheSetting) {
    SceneObject* rigObject = Make("CharacterCamera");
    auto* rig = rigObject->AddComponent<camera_rig::OrbitCamera>();
    rigObject->AddComponent<GetCameraSaves>();
    // This rig has no GetCameraSaves component, so its speed is noted here and must be the same
    // after the setting is applied.
    auto* plainRig = Make("other rig")->AddComponent<camera_rig::OrbitCamera>();
    const float plainSpeed = plainRig->xAxis.maxSpeed;
    SliderPercentCounter* camera = MakeSlider(Type::CAMERA_SPEED);
    Frame();

    // The horizontal speed is three times the setting and the vertical speed a hundredth of it:
    // the default 70 gives 210 and 0.7, and 50 gives 150 and 0.5.
    EXPECT_FLOAT_EQ(rig->xAxis.maxSpeed, 210.0f);
    EXPECT_FLOAT_EQ(rig->yAxis.maxSpeed, 0.7f);
    EXPECT_FLOAT_EQ(plainRig->xAxis.maxSpeed, plainSpeed);

    // The rig follows at once, without waiting for another frame.
    SliderOf(camera).SetValue(50.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CameraSpeed"), 50.0f);
    EXPECT_FLOAT_EQ(rig->xAxis.maxSpeed, 150.0f);
    EXPECT_FLOAT_EQ(rig->yAxis.maxSpeed, 0.5f);
}

class TabGroupTest : public testing_support::WorldTest {
protected:
    TabGroup* group = nullptr;
    std::vector<TabButton*> tabs;
    std::vector<SceneObject*> pages;

    // Call this once per test, since it appends to `tabs` and `pages`. Tabs and pages are paired
    // by position, so tab 1 opens page 1.
    void MakeStrip(bool alphaOn) {
        group = Make("strip")->AddComponent<TabGroup>();
        group->tabIdle = Sprite{"idle"};
        group->tabHover = Sprite{"hover"};
        group->tabActive = Sprite{"active"};
        group->alphaOn = alphaOn;
        SceneObject* row = Make("tabs");
        for (int i = 0; i < 3; ++i) {
            SceneObject* object = Make("tab " + std::to_string(i), row);
            object->SetActive(false);
            // The image has to be present before the tab is switched on, because the tab finds its
            // own background among its components.
            object->AddComponent<Image>();
            auto* tab = object->AddComponent<TabButton>();
            // The group must be set before activation: the tabs add themselves to the group's
            // list, and nothing here does it for them.
            tab->tabGroup = group;
            tab->tabText = Make("text", object)->AddComponent<TextLabel>();
            tab->icon = Make("icon", object)->AddComponent<Image>();
            object->SetActive(true);
            tabs.push_back(tab);
            SceneObject* page = Make("page " + std::to_string(i));
            // Pages start hidden, so a page that is seen as shown must have been opened by a
            // click.
            page->SetActive(false);
            pages.push_back(page);
            group->objectsToSwap.emplace_back(page);
        }
    }
    // Calls the tab's handler directly, so no pointer position or raycast is involved.
    void Click(int tab) { tabs[static_cast<std::size_t>(tab)]->OnPointerClick(PointerEventData{}); }
    bool Shown(int page) const { return pages[static_cast<std::size_t>(page)]->activeSelf(); }
};

TEST_F(TabGroupTest, ClickingTabsSwapsPagesAndTheSelectedOneToggles) {
    MakeStrip(false);
    ASSERT_EQ(group->tabButtons.size(), 3u);
    EXPECT_EQ(tabs[0]->background, tabs[0]->GetComponent<Image>());

    Click(1);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(tabs[1]->background->sprite, Sprite{"active"});
    EXPECT_EQ(tabs[1]->tabText->color, Color::Black());
    EXPECT_EQ(tabs[0]->background->sprite, Sprite{"idle"});
    EXPECT_EQ(tabs[0]->tabText->color, Color::White());

    Click(1);
    EXPECT_FALSE(Shown(1)) << "clicking the selected tab again hides its page";

    // Opens page 1 again so that the click on tab 2 has an open page to close.
    Click(1);
    Click(2);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(0));
}

TEST_F(TabGroupTest, HoverPaintsOnlyTabsThatAreNotSelected) {
    MakeStrip(false);
    Click(0);
    tabs[2]->OnPointerEnter(PointerEventData{});
    EXPECT_EQ(tabs[2]->background->sprite, Sprite{"hover"});
    EXPECT_EQ(tabs[2]->tabText->color, Color::Black());
    // Entering the selected tab leaves its own active sprite alone but still resets tab 2 to idle,
    // even though tab 2 never received an exit event.
    tabs[0]->OnPointerEnter(PointerEventData{});
    EXPECT_EQ(tabs[0]->background->sprite, Sprite{"active"});
    EXPECT_EQ(tabs[2]->background->sprite, Sprite{"idle"});
    tabs[0]->OnPointerExit(PointerEventData{});
    EXPECT_EQ(tabs[2]->tabText->color, Color::White());
}

TEST_F(TabGroupTest, ColourModeFadesIdleTabsAndFlipsTheSelectedOne) {
    MakeStrip(true);
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    // In this mode a click flips the tab according to its present look. The first click turns the
    // white tab grey with a clear background, and the second turns it back to white. The idle tabs
    // have clear backgrounds and grey icons.
    Click(0);
    EXPECT_EQ(tabs[0]->tabText->color, grey) << "a white tab turns grey on a clear background";
    EXPECT_FLOAT_EQ(tabs[0]->background->color.a, 0.0f);
    EXPECT_FLOAT_EQ(tabs[1]->background->color.a, 0.0f);
    EXPECT_EQ(tabs[1]->icon->color, grey);

    Click(0);
    EXPECT_EQ(tabs[0]->tabText->color, Color::White()) << "a cleared tab turns back to white";
    EXPECT_EQ(tabs[0]->background->color, Color::White());
    EXPECT_EQ(tabs[0]->icon->color, Color::White());
}

} // namespace
