/*
 * The main menu's money, experience, start-up settings, panels and player profile are exercised
 * against stored data. A test usually writes a record or preference first, then creates a menu,
 * which takes the record in on activation and does its start work in the first frame. Results are
 * read both from the menu's fields and labels and from the saved record, since the display may lag
 * behind a balance that is already stored. Some tests use the menu that Instance() makes on
 * demand, which has no labels or bar and must still keep the record right.
 */
#include "support/TestWorld.h"

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/GraphicsTab.h"
#include "game/progression/SaveSystem.h"
#include "game/services/RateUsMenu.h"
#include "game/ui/MainMenu.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/camera_rig/DollyCamera.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

class MainMenuTest : public testing_support::WorldTest {
protected:
    // Silver comes before gold. Call this before creating the menu, because the menu copies the
    // record when it becomes active.
    static void StoreProfile(int silver, int gold, int lvl, int experience) {
        SaveSystem::SaveData(game::SaveData(silver, gold, 7, lvl, experience));
    }
    // Goes back to the save system on each call, so it shows what was stored and not what the menu
    // holds in memory.
    static game::SaveData Saved() { return SaveSystem::CreateOrGetSaves(); }

    /// A menu with its money labels and level bar (0..100), not yet started.
    MainMenu* MakeMenu() {
        SceneObject* holder = Make("main menu");
        // The holder stays inactive while labels and bar are attached, so the menu finds them on
        // activation. Fields a test sets after MakeMenu but before the first frame are still in
        // time for the start work.
        holder->SetActive(false);
        auto* menu = holder->AddComponent<MainMenu>();
        menu->goldTMP = Make("gold")->AddComponent<TextLabel>();
        menu->silverTMP = Make("silver")->AddComponent<TextLabel>();
        menu->levelTMP = Make("level")->AddComponent<TextLabel>();
        auto* bar = Make("level bar")->AddComponent<Slider>();
        bar->SetMaxValue(100.0f);
        menu->levelBar = bar;
        holder->SetActive(true);
        return menu;
    }
};

TEST_F(MainMenuTest, LevelUpResetsExperienceAndDoublesTheThreshold) {
    StoreProfile(0, 0, 3, 0);
    MainMenu* menu = MakeMenu();
    // 130 passes the threshold of 100. The surplus of 30 is dropped, not carried into the next
    // level, and the threshold becomes 200.
    menu->experience = 130;
    menu->checkLVL();
    EXPECT_EQ(menu->currentLVL, 4);
    EXPECT_EQ(menu->level, 4);
    EXPECT_EQ(menu->experience, 0);
    EXPECT_EQ(menu->lvlOffset, 200);
    EXPECT_FLOAT_EQ(menu->levelBar->maxValue(), 200.0f);
    EXPECT_FLOAT_EQ(menu->levelBar->value(), 0.0f);
    EXPECT_EQ(Saved().lvl, 4);
    EXPECT_EQ(Saved().experience, 0);

    // One short of the doubled threshold: no level is gained, but the experience is still stored.
    menu->experience = 199;
    menu->checkLVL();
    EXPECT_EQ(menu->currentLVL, 4);
    EXPECT_EQ(Saved().experience, 199);
}

TEST_F(MainMenuTest, ExperienceFillsTheBarThenLevelsUp) {
    StoreProfile(0, 0, 1, 90);
    MainMenu* menu = MakeMenu();
    EXPECT_FLOAT_EQ(menu->levelBar->value(), 90.0f);
    // Here the frames do the work instead of a direct checkLVL call. The bar starts at 90 and has
    // to travel to its maximum of 100 before the level rises, so two frames in, the record holds
    // 130 at the old level.
    menu->experience = 130;
    menu->smoothSpeed = 50.0f;
    Frames(2);
    EXPECT_EQ(Saved().experience, 130) << "experience is stored while the bar moves";
    Simulate(1.0f);
    EXPECT_EQ(menu->currentLVL, 2);
    EXPECT_EQ(menu->experience, 0);
    EXPECT_EQ(menu->levelTMP->text, "2");
    EXPECT_EQ(Saved().lvl, 2);
}

TEST_F(MainMenuTest, SpendingMoreThanHeldIsRefusedAndChangesNothing) {
    StoreProfile(50, 500, 1, 0);
    MainMenu* menu = MainMenu::Instance();
    // The whole stored text is compared later, so a refused purchase that altered any saved field
    // would show up.
    const std::string before = PlayerPrefs::GetString(SaveSystem::kSavesKey);
    // Starts as true so that the first refusal has to clear it.
    bool haveEnough = true;
    menu->SmoothGoldChange(-600, haveEnough);
    EXPECT_FALSE(haveEnough);
    EXPECT_EQ(menu->gold, 500);
    // One more than the 50 held; spending exactly the balance is allowed further down and leaves
    // zero.
    menu->SmoothSilverChange(-51, haveEnough);
    EXPECT_FALSE(haveEnough);
    EXPECT_EQ(menu->silver, 50);
    EXPECT_EQ(PlayerPrefs::GetString(SaveSystem::kSavesKey), before);

    std::vector<std::string> lines;
    // The listener writes into a local vector by reference, so it is removed as soon as the one
    // change of interest has been made.
    const int listener = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    menu->SmoothGoldChange(-500, haveEnough);
    Log::RemoveListener(listener);
    EXPECT_TRUE(haveEnough);
    EXPECT_EQ(menu->gold, 0);
    EXPECT_EQ(Saved().gold, 0);
    // The line reports the balance after the change, 0, followed by the amount. The trailing space
    // is part of the exact match.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Gold var '0', value var '-500' "), lines.end());
    menu->SmoothSilverChange(-50, haveEnough);
    EXPECT_TRUE(haveEnough);
    EXPECT_EQ(Saved().silver, 0);
}

TEST_F(MainMenuTest, MenuMadeOnDemandKeepsTheStoredBalance) {
    StoreProfile(0, 1000, 5, 40);
    MainMenu* menu = MainMenu::Instance();
    EXPECT_EQ(menu->gameObject()->name(), "[SINGLETON MainMenu]");
    menu->SmoothGoldChange(250);
    EXPECT_EQ(Saved().gold, 1250);
    // 40 + 10 stays below the threshold, so checkLVL only stores the sum and the level remains 5.
    menu->experience += 10;
    menu->checkLVL();
    EXPECT_EQ(Saved().lvl, 5);
    EXPECT_EQ(Saved().experience, 50);
    Frames(3);
    EXPECT_EQ(Saved().gold, 1250) << "the bare menu's frames must not touch the record";
}

TEST_F(MainMenuTest, DisplayedMoneyCountsTowardTheBalance) {
    StoreProfile(0, 1234000, 1, 0);
    MainMenu* menu = MakeMenu();
    menu->currencyChangeSpeed = 400.0f;
    Frame();
    EXPECT_EQ(menu->goldTMP->text, "1,234,000");
    menu->SmoothGoldChange(1000);
    EXPECT_EQ(Saved().gold, 1235000) << "stored at once";
    // One step moves the display by 400, from 1,234,000 to 1,234,400. Two more would reach
    // 1,235,200, so the last one has to stop at the balance of 1,235,000.
    world.Step(0.02f);
    EXPECT_EQ(menu->newGold, 1234400);
    EXPECT_EQ(menu->goldTMP->text, "1,234,400");
    Simulate(0.2f);
    EXPECT_EQ(menu->goldTMP->text, "1,235,000");

    menu->currencyChangeSpeed = 0.5f;
    menu->SmoothGoldChange(10);
    Simulate(0.2f);
    EXPECT_EQ(menu->newGold, 1235000) << "a step below one never moves the display up";
}

TEST_F(MainMenuTest, StartAppliesStoredVolumesFrameRateAndResetsQuality) {
    // Volumes are stored on a scale up to 100, so 40 becomes 0.4. No music volume is stored, and
    // it comes out as full. Both are checked before the first frame, so activation already applies
    // them.
    PlayerPrefs::SetFloat(MainMenu::kSoundKey, 40.0f);
    PlayerPrefs::SetInt(MainMenu::kQualityKey, 2);
    PlayerPrefs::SetInt(MainMenu::kFpsKey, 1);
    QualitySettings::SetQualityLevel(2);
    MainMenu* menu = MakeMenu();
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().soundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio_manager::AudioManager::Instance().musicVolume(), 1.0f);
    SceneObject* tab = Make("graphics");
    // The tab is attached after activation but before the first frame, which is when quality goes
    // back to 0 in both the preference and the engine, and the stored frame rate choice 1 becomes
    // 60.
    tab->SetActive(false);
    menu->graphics = tab->AddComponent<GraphicsTab>();
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt(MainMenu::kQualityKey, -1), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(MainMenuTest, EveryThirdStartAsksForARating) {
    for (const int before : {1, 2}) {
        MainMenu* menu = MakeMenu();
        SceneObject* panel = Make("rate us");
        panel->AddComponent<RateUsMenu>();
        panel->SetActive(false);
        menu->rateUsPanel = panel;
        // Set before the first frame, which adds one: from 1 the count becomes 2 and the panel
        // stays closed, from 2 it becomes 3 and the panel opens.
        menu->enterCount = before;
        Frame();
        EXPECT_EQ(menu->enterCount, before + 1);
        EXPECT_EQ(panel->activeSelf(), before + 1 == 3) << "start " << before + 1;
    }
}

TEST_F(MainMenuTest, FreeCoinsWithoutAdvertisingPayAtOnce) {
    StoreProfile(0, 20, 1, 0);
    MainMenu::Instance()->GetFreeCoins();
    // The 20 already held plus a gift of 500.
    EXPECT_EQ(Saved().gold, 520);
}

TEST_F(MainMenuTest, EnableMenuOpensOnePanelAndFreezesTheGarage) {
    MainMenu* menu = MakeMenu();
    SceneObject* panels[] = {Make("settings"), Make("profile"), Make("clothes"), Make("trucks"),
                             Make("achievements")};
    menu->settingsMenu = panels[0];
    menu->profileMenu = panels[1];
    menu->clothesMenu = panels[2];
    menu->trucksMenu = panels[3];
    menu->achievementsMenu = panels[4];
    for (SceneObject* panel : panels) {
        // New objects are active, so the panels are closed first to give one known open panel.
        panel->SetActive(false);
    }
    panels[0]->SetActive(true);

    menu->EnableMenu(panels[1]);
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_EQ(menu->currentMenu, panels[1]);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    // Asking for the panel that is already open closes it and lets time run again.
    menu->EnableMenu(panels[1]);
    EXPECT_FALSE(panels[1]->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MainMenuTest, StartGameTurnsTheTitleViewIntoTheGarage) {
    MainMenu* menu = MakeMenu();
    SceneObject* character = Make("character");
    character->SetActive(false);
    menu->Character = character;
    SceneObject* title = Make("title camera");
    // The menu holds only the camera component; StartGame must switch off the whole object that
    // carries it.
    menu->dollyCam = title->AddComponent<camera_rig::DollyCamera>();
    menu->mainMenuCanvas = Make("main canvas");
    SceneObject* hidden[] = {Make("lobby"), Make("car mark"), Make("clothes mark")};
    for (SceneObject* object : hidden) {
        object->SetActive(false);
    }
    menu->lobbyCanvas = hidden[0];
    menu->carMark = hidden[1];
    menu->clothesMark = hidden[2];

    menu->StartGame();
    EXPECT_TRUE(character->activeSelf());
    EXPECT_FALSE(title->activeSelf());
    EXPECT_FALSE(menu->mainMenuCanvas->activeSelf());
    for (SceneObject* object : hidden) {
        EXPECT_TRUE(object->activeSelf()) << object->name();
    }
}

// Adds the profile widgets and a stored nickname to the menu. The widgets are attached after
// MakeMenu, and the Frame at the end of SetUp runs the start work that fills the nickname label.
class MainMenuProfileTest : public MainMenuTest {
protected:
    MainMenu* menu = nullptr;
    SceneObject* popup = nullptr;

    void SetUp() override {
        PlayerPrefs::SetString(MainMenu::kNicknameKey, "Blaze");
        menu = MakeMenu();
        menu->nicknameField = Make("field")->AddComponent<InputField>();
        menu->nicknameTMP = Make("nickname")->AddComponent<TextLabel>();
        menu->profileAvatar = Make("avatar")->AddComponent<Image>();
        menu->profileIcons = {Sprite{"a"}, Sprite{"b"}, Sprite{"c"}};
        popup = Make("wrong");
        popup->SetActive(false);
        menu->wrongPopup = popup;
        Frame();
    }
};

TEST_F(MainMenuProfileTest, StartShowsTheStoredNickname) {
    EXPECT_EQ(menu->nicknameTMP->text, "Blaze");
}

TEST_F(MainMenuProfileTest, NicknameRules) {
    // A name needs at least four characters and no whitespace: "abc" is too short, while "ab cd"
    // and "Jo y" are long enough but contain a space. Letters outside ASCII are accepted, and
    // markup is kept exactly as typed.
    struct Case {
        const char* typed;
        bool accepted;
    } cases[] = {{"abc", false}, {"ab cd", false}, {"abcd", true},
                 {"Żółw", true}, {"Jo y", false},  {"<b>Red</b>", true}};
    for (const Case& c : cases) {
        // Label, preference and popup keep the outcome of the previous case, so they are reset
        // before the next one.
        PlayerPrefs::SetString(MainMenu::kNicknameKey, "Blaze");
        menu->nicknameTMP->text = "Blaze";
        popup->SetActive(false);
        menu->nicknameField->SetText(c.typed);
        menu->SaveProfile();
        const std::string expected = c.accepted ? c.typed : "Blaze";
        EXPECT_EQ(menu->nicknameTMP->text, expected) << c.typed;
        EXPECT_EQ(PlayerPrefs::GetString(MainMenu::kNicknameKey), expected) << c.typed;
        EXPECT_EQ(popup->activeSelf(), !c.accepted) << c.typed;
    }
    EXPECT_FALSE(MainMenu::IsValidNickname("a\tbcd"));
}

TEST_F(MainMenuProfileTest, TypedNicknameIsSaved) {
    ScriptedInput& keys = world.Service<InputSystem>().scripted();
    menu->nicknameField->SetText("Blaze");
    menu->nicknameField->ActivateInputField();
    for (int i = 0; i < 5; ++i) {
        // One tap per letter of "Blaze", with frames in between so that the taps count as separate
        // presses.
        keys.TapKey(KeyCode::Backspace);
        Frames(2);
    }
    // The field drops the tab, so the name arrives as "Żara" and passes the whitespace rule.
    keys.TypeText("Żar\ta");
    Frame();
    keys.TapKey(KeyCode::Return);
    Frames(2);
    menu->SaveProfile();
    EXPECT_EQ(menu->nicknameTMP->text, "Żara");
    EXPECT_EQ(PlayerPrefs::GetString(MainMenu::kNicknameKey), "Żara");
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MainMenuProfileTest, AvatarIsStoredAndRestored) {
    // Choosing only changes the picture; SaveProfile stores the index. That is why ResetAvatar
    // returns to 2 after the unsaved choice of 0, with 7 ignored because only indices 0 to 2 have
    // icons.
    menu->ChooseAvatar(2);
    EXPECT_EQ(menu->profileAvatar->sprite, Sprite{"c"});
    menu->nicknameField->SetText("Smoky");
    menu->SaveProfile();
    EXPECT_EQ(PlayerPrefs::GetInt(MainMenu::kAvatarKey, -1), 2);
    menu->ChooseAvatar(0);
    menu->ChooseAvatar(7);
    EXPECT_EQ(menu->iconIndex, 0) << "an avatar that does not exist is ignored";
    menu->ResetAvatar();
    EXPECT_EQ(menu->profileAvatar->sprite, Sprite{"c"});
}

// Builds its own world instead of using the profile fixture, which stores a nickname and would
// hide the generated one.
TEST(MainMenuNickname, FirstStartMakesAPlayerNumber) {
    engine::World world;
    auto* menu = SceneObject::Create("menu")->AddComponent<MainMenu>();
    menu->nicknameTMP = SceneObject::Create("nickname")->AddComponent<TextLabel>();
    world.Step(1.0f / 60.0f);
    const std::string& shown = menu->nicknameTMP->text;
    // Guards the parsing below: "Player" has six characters, and std::stoi throws when no digits
    // follow.
    ASSERT_GT(shown.size(), 6u);
    EXPECT_EQ(shown.substr(0, 6), "Player");
    const int number = std::stoi(shown.substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9998);
}

} // namespace
