/*
 * Drives the HUD manager through its public calls and checks the labels, buttons, sounds and
 * global state afterwards. SetUp loads the city scene and lets MakeHud wire a manager with the
 * parts that the timer and progress tests share; a test adds the further widgets it needs. A test
 * that changes scene calls MakeHud again, so that the fixture's pointers lead to objects built
 * after the load. Much of the manager's work is done inside the call, while the minimap glide and
 * the tip need simulated time.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/firefighter/Joystick.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/UIManager.h"
#include "packages/audio_manager/AudioManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using engine::SceneObject;

class UIManagerTest : public testing_support::WorldTest {
protected:
    game::TextPulsingAnimation* pulse = nullptr;
    game::UIManager* hud = nullptr;
    engine::TextLabel* timer = nullptr;
    engine::AudioSource* ticking = nullptr;
    SceneObject* addTime = nullptr;

    void SetUp() override {
        world.scenes().Register(2, "Tutorial", [](engine::Scene&) {});
        world.scenes().Register(4, "City", [](engine::Scene&) {});
        world.scenes().LoadScene(4);
        MakeHud();
    }

    void MakeHud() {
        SceneObject* label = Make("task iteration");
        auto* text = label->AddComponent<engine::TextLabel>();
        pulse = label->AddComponent<game::TextPulsingAnimation>();
        hud = Make("hud")->AddComponent<game::UIManager>();
        hud->taskIteration = text;
        timer = Make("timer")->AddComponent<engine::TextLabel>();
        timer->fontSize = 50.0f;
        hud->TimerText = timer;
        SceneObject* sound = Make("ticking");
        ticking = sound->AddComponent<engine::AudioSource>();
        // Silent on wake, so a playing source later proves that the manager started it; looping,
        // so the one-second clip doesn't end by itself.
        ticking->playOnAwake = false;
        ticking->loop = true;
        ticking->clip = std::make_shared<engine::AudioClip>("tick", 1.0f);
        hud->timerSound = ticking;
        addTime = Make("add time");
        hud->addTimeButton = addTime;
    }

    /// `count` mission records in the catalogue.
    static void Catalogue(int count) {
        auto& quests = game::QuestSystem::Instance()->quests;
        quests.clear();
        for (int i = 0; i < count; ++i) {
            quests.push_back(std::make_shared<game::Quest>());
        }
    }

    // Counts the children that aren't waiting to be destroyed. Removed list items can stay under
    // the parent for a while after the request, and a plain count would include them.
    static int LiveChildren(const engine::Transform& parent) {
        return static_cast<int>(std::count_if(
            parent.children().begin(), parent.children().end(),
            [](const engine::Transform* child) { return !child->gameObject()->destroyRequested(); }));
    }
};

TEST_F(UIManagerTest, ProgressPulseIsRequestedOutsideTheTutorialOnly) {
    struct Case {
        int scene;
        bool pulses;
    } cases[] = {{4, true}, {2, false}};
    for (const Case& c : cases) {
        world.scenes().LoadScene(c.scene);
        MakeHud();
        hud->TaskItterationTextPulse();
        EXPECT_EQ(pulse->pulceOnce, c.pulses) << "scene " << c.scene;
    }
}

TEST_F(UIManagerTest, TimerShowsSecondsBothWays) {
    engine::TextLabel* compact = Make("compact timer")->AddComponent<engine::TextLabel>();
    // timerText and TimerText are two separate labels that differ only in the case of the first
    // letter. TimerText gets the bare seconds, timerText gets minutes and seconds: 75 is 1:15.
    hud->timerText = compact;
    hud->RunTimerInformation(75);
    EXPECT_EQ(timer->text, "75 sec");
    EXPECT_EQ(compact->text, "1:15");
}

TEST_F(UIManagerTest, LowTimeTurnsRedAndTicksUntilTimeIsGivenBack) {
    // Below 30 s the text is red and the ticking runs. At exactly 30 the text is white again but
    // the ticking keeps its state, and by 40 it has stopped.
    hud->RunTimerInformation(29);
    EXPECT_EQ(timer->color, engine::Color(1, 0, 0));
    EXPECT_TRUE(ticking->isPlaying());
    EXPECT_TRUE(hud->timerSoundPlaying);
    Frames(6);
    const float into = ticking->time();
    // A position past 0 is needed here, or a restart on the next report couldn't be told from
    // playing on.
    ASSERT_GT(into, 0.0f);
    hud->RunTimerInformation(28);
    EXPECT_FLOAT_EQ(ticking->time(), into) << "the ticking starts once, not on every report";

    hud->RunTimerInformation(30);
    EXPECT_EQ(timer->color, engine::Color(1, 1, 1));
    EXPECT_TRUE(ticking->isPlaying()) << "exactly 30 leaves the ticking alone";
    EXPECT_TRUE(hud->timerSoundPlaying);

    hud->RunTimerInformation(40);
    EXPECT_EQ(timer->color, engine::Color(1, 1, 1));
    EXPECT_FALSE(ticking->isPlaying());
    EXPECT_FALSE(hud->timerSoundPlaying);
}

// Zero is below 30 too, yet it has to stop the ticking, so it is a case of its own.
TEST_F(UIManagerTest, TickingEndsAtZero) {
    hud->RunTimerInformation(1);
    ASSERT_TRUE(ticking->isPlaying());
    hud->RunTimerInformation(0);
    EXPECT_FALSE(ticking->isPlaying());
    EXPECT_FALSE(hud->timerSoundPlaying);
}

TEST_F(UIManagerTest, AddTimeIsOfferedBelowThirtyFiveSeconds) {
    struct Case {
        int remain;
        bool offered;
    } cases[] = {{0, true}, {20, true}, {34, true}, {35, false}, {90, false}};
    // The limit is exclusive: 35 hides the button, and 0 still offers it. The range is wider than
    // that of the red text, so from 34 down to 30 the button shows beside a white timer.
    for (const Case& c : cases) {
        hud->RunTimerInformation(c.remain);
        EXPECT_EQ(addTime->activeSelf(), c.offered) << c.remain << " s left";
    }
}

TEST_F(UIManagerTest, TimerPulsesBetweenFortyAndSixtyAndFasterUnderTen) {
    // A report at 20 s moves the size by 0.6 and turns the direction once the size has passed 40
    // or 60, so it may overshoot: 59.5 becomes 60.1 and shrinks from then on. At 9 s a further 1.5
    // follows in the direction valid after that check. From 59.8 that is 60.4, turn, then 60.4 -
    // 1.5 = 58.9; shrinking from 40.5 it is 39.9, turn, then 41.4. At 31 s the size stays put.
    struct Case {
        int remain;
        float size;
        bool reverse;
        float expectedSize;
        bool expectedReverse;
    } cases[] = {
        {20, 50.0f, false, 50.6f, false}, {20, 59.5f, false, 60.1f, true},  {20, 50.0f, true, 49.4f, true},
        {20, 40.3f, true, 39.7f, false},  {9, 50.0f, false, 52.1f, false},  {9, 59.8f, false, 58.9f, true},
        {9, 40.5f, true, 41.4f, false},   {31, 50.0f, false, 50.0f, false},
    };
    for (const Case& c : cases) {
        timer->fontSize = c.size;
        hud->timerAnnimationReverse = c.reverse;
        hud->RunTimerInformation(c.remain);
        EXPECT_NEAR(timer->fontSize, c.expectedSize, 1e-4f) << c.remain << " s from " << c.size;
        EXPECT_EQ(hud->timerAnnimationReverse, c.expectedReverse) << c.remain << " s from " << c.size;
    }
}

TEST_F(UIManagerTest, MissionPanelAndCardShowTheQuest) {
    game::Quest quest;
    quest.questTitle = "Burning tree";
    quest.taskTitle = "Put it out";
    quest.taskDescription = "The old oak in the park";
    quest.complexity = game::QuestSystem::normal;
    quest.moneyReward = 250;
    quest.iterations = 4;
    quest.distanceToQuest = 240.0f;
    engine::TextLabel* labels[9];
    for (auto*& label : labels) {
        label = Make("label")->AddComponent<engine::TextLabel>();
    }
    // The quest's taskTitle feeds both the taskTitle and the questName label; questName doesn't
    // get questTitle, despite the similar name. The description goes to two labels as well.
    hud->questTitle = labels[0];
    hud->taskTitle = labels[1];
    hud->taskDescription = labels[2];
    hud->questName = labels[3];
    hud->questDescription = labels[4];
    hud->questDistance = labels[5];
    hud->questComplexity = labels[6];
    hud->questCash = labels[7];
    auto* bar = Make("bar")->AddComponent<engine::Slider>();
    // An odd minimum to start from, so the check for 0 below shows that ShowQuestUI sets both ends
    // of the bar.
    bar->SetMinValue(-3.0f);
    hud->taskIterationBar = bar;

    hud->ShowQuestUI(quest);
    EXPECT_EQ(labels[0]->text, "Burning tree");
    EXPECT_EQ(labels[1]->text, "Put it out");
    EXPECT_EQ(labels[2]->text, "The old oak in the park");
    EXPECT_EQ(labels[3]->text, "Put it out");
    EXPECT_EQ(labels[4]->text, "The old oak in the park");
    EXPECT_EQ(labels[5]->text, "240 m") << "the distance the mission map measured from the station";
    EXPECT_EQ(labels[6]->text, "normal");
    EXPECT_EQ(labels[7]->text, "250");
    EXPECT_EQ(hud->taskIteration->text, "0/4");
    EXPECT_EQ(bar->minValue(), 0.0f);
    EXPECT_EQ(bar->maxValue(), 4.0f);

    hud->ChangeQuestIteration(3);
    EXPECT_EQ(hud->taskIteration->text, "3/4");
    EXPECT_EQ(bar->value(), 3.0f);
}

TEST_F(UIManagerTest, MissionListShowsAtMostFiveFreshItems) {
    engine::TemplateRegistry::Get().Register("quest item",
                                             [] { return engine::SceneObject::Create("item"); });
    SceneObject* list = Make("list");
    hud->questList = list;
    hud->questListParent = Make("items", list)->transform();
    hud->questItem = "quest item";
    struct Case {
        int missions;
        int items;
    } cases[] = {{7, 5}, {3, 3}, {0, 0}};
    // The list isn't closed between cases. Going from five rows to three, and not to eight, shows
    // that opening replaces the old rows. The cap of five concerns the rows alone: hud->quests
    // still holds all 7 missions.
    for (const Case& c : cases) {
        Catalogue(c.missions);
        hud->EnableDisableQuestList(true, nullptr);
        EXPECT_TRUE(list->activeSelf());
        EXPECT_EQ(LiveChildren(*hud->questListParent), c.items) << c.missions << " missions";
        EXPECT_EQ(hud->quests.size(), static_cast<std::size_t>(c.missions));
    }
    hud->EnableDisableQuestList(false);
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(LiveChildren(*hud->questListParent), 0);
}

TEST_F(UIManagerTest, PauseMenuStopsTheClockAndSilencesEverything) {
    SceneObject* menu = Make("pause menu");
    menu->SetActive(false);
    // One call serves for opening and closing: it flips the menu's active state and sets the clock
    // and the sound to match. Time scale, master mute and listener pause are global, so the second
    // call also has to bring them back.
    hud->EnableDisableSettings(menu);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(audio_manager::AudioManager::Instance().masterMuted());
    EXPECT_TRUE(engine::AudioListener::pause());

    hud->EnableDisableSettings(menu);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(audio_manager::AudioManager::Instance().masterMuted());
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(UIManagerTest, DescriptionFoldsAndFlipsItsHandle) {
    SceneObject* text = Make("description");
    hud->description = text;
    hud->descriptionHandle = &engine::RectTransform::Ensure(*Make("handle"));
    // The text starts unfolded, so the first call folds it. The handle's y scale is 1 when folded
    // and -1 when unfolded.
    hud->EnableDisableDescription();
    EXPECT_FALSE(text->activeSelf());
    EXPECT_EQ(hud->descriptionHandle->transform()->localScale(), engine::Vector3(1, 1, 1));
    hud->EnableDisableDescription();
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(hud->descriptionHandle->transform()->localScale(), engine::Vector3(1, -1, 1));
}

TEST_F(UIManagerTest, TruckAndHoseButtonsShowWithinReach) {
    SceneObject* car = Make("car button");
    SceneObject* hose = Make("hose button");
    hud->carImage = car;
    hud->hoseImage = hose;
    hud->carDistance = 4.0f;
    hud->hoseDistance = 2.0f;
    struct Case {
        float toCar, toHose;
        bool canRun, carShown, hoseShown;
    } cases[] = {
        {3.9f, 1.9f, true, true, true},
        {4.0f, 2.0f, true, false, false},
        {1.0f, 1.0f, false, false, true},
        {engine::Mathf::Infinity, engine::Mathf::Infinity, true, false, false},
    };
    // Both limits are exclusive: exactly 4.0 m or 2.0 m hides the button. canRun gates the truck
    // button alone, and an infinite distance hides both.
    for (const Case& c : cases) {
        hud->DisableEnableCarButtons(c.toCar, c.toHose, c.canRun);
        EXPECT_EQ(car->activeSelf(), c.carShown) << c.toCar << " m, canRun " << c.canRun;
        EXPECT_EQ(hose->activeSelf(), c.hoseShown) << c.toHose << " m";
    }
}

TEST_F(UIManagerTest, EnteringTheTruckSwapsTheControlsAndTheMapTarget) {
    SceneObject* carCanvas = Make("car canvas");
    SceneObject* siren = Make("siren");
    SceneObject* flasher = Make("flasher");
    SceneObject* hose = Make("hose");
    hud->carCanvas = carCanvas;
    hud->sirenImage = siren;
    hud->flasherImage = flasher;
    hud->hoseImage = hose;
    SceneObject* stickObject = Make("joystick");
    stickObject->AddComponent<engine::Image>();
    SceneObject* handle = Make("handle", stickObject);
    handle->AddComponent<engine::Image>();
    Make("arrows", handle)->AddComponent<engine::Image>();
    // The joystick is added after the images under it exist. The test never hands it to the
    // manager, and yet entering the truck must hide its background.
    auto* stick = stickObject->AddComponent<game::Joystick>();
    auto* map = Make("minimap")->AddComponent<minimap::Minimap>();
    hud->mpp = map;
    SceneObject* truck = Make("truck");
    SceneObject* player = Make("player");

    hud->DisableEnableCarCanvas(true, truck);
    EXPECT_TRUE(carCanvas->activeSelf());
    EXPECT_TRUE(siren->activeSelf());
    EXPECT_TRUE(flasher->activeSelf());
    EXPECT_FALSE(hose->activeSelf());
    EXPECT_FALSE(stick->backgroundImage->gameObject()->activeSelf());
    EXPECT_EQ(map->followTarget.Get(), truck);

    hud->DisableEnableCarCanvas(false, player);
    EXPECT_EQ(map->followTarget.Get(), player);
    hud->DisableEnableCarCanvas(false);
    EXPECT_FALSE(carCanvas->activeSelf());
    EXPECT_FALSE(siren->activeSelf());
    EXPECT_TRUE(hose->activeSelf());
    EXPECT_TRUE(stick->backgroundImage->gameObject()->activeSelf());
    EXPECT_EQ(map->followTarget.Get(), player) << "the plain form keeps the map's target";
}

TEST_F(UIManagerTest, HidingTheMinimapGlidesTheSettingsButtonAside) {
    SceneObject* map = Make("minimap panel");
    hud->miniMap = map;
    SceneObject* button = Make("settings");
    hud->settingsButton = button;
    SceneObject* beside = Make("beside map");
    beside->transform()->SetPosition({100, 0, 0});
    SceneObject* corner = Make("corner");
    corner->transform()->SetPosition({300, 40, 0});
    // settingsPosition is the place beside the open map, and settingsOriginalPosition is the
    // corner used while the map is hidden.
    hud->settingsPosition = beside->transform();
    hud->settingsOriginalPosition = corner->transform();

    hud->EnableDisableMinimap(false);
    EXPECT_FALSE(map->activeSelf());
    // Part-way through, the button must be clear of both ends, which rules out a jump; after 0.6 s
    // in all it has arrived exactly.
    Simulate(0.25f);
    EXPECT_GT(button->transform()->position().x, 10.0f);
    EXPECT_LT(button->transform()->position().x, 290.0f);
    Simulate(0.35f);
    EXPECT_EQ(button->transform()->position(), engine::Vector3(300, 40, 0));

    hud->EnableDisableMinimap(true);
    EXPECT_TRUE(map->activeSelf());
    Simulate(0.6f);
    EXPECT_EQ(button->transform()->position(), engine::Vector3(100, 0, 0));
}

// Adds the tip banner and its text, which UIManagerTest leaves unwired.
class UIManagerTipTest : public UIManagerTest {
protected:
    engine::CanvasGroup* banner = nullptr;
    engine::TextLabel* tipText = nullptr;

    // Call it after MakeHud, since it wires whichever manager hud points to at that moment, and
    // before time is simulated.
    void WireTip() {
        banner = Make("tip banner")->AddComponent<engine::CanvasGroup>();
        banner->alpha = 0.0f;
        tipText = Make("tip text")->AddComponent<engine::TextLabel>();
        hud->tipSquare = banner;
        hud->tipTMP = tipText;
    }
};

TEST_F(UIManagerTipTest, ATipShowsFiveSecondsInForTwentySecondsOfRealTime) {
    WireTip();
    Simulate(4.9f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 0);
    EXPECT_EQ(tipText->text, "");
    Simulate(0.7f);
    // rfind with a start of 0 can match only at the very beginning, so this is a prefix check;
    // substr(5) then drops the five characters of the prefix to leave the bare tip.
    ASSERT_EQ(tipText->text.rfind("TIP: ", 0), 0u);
    EXPECT_NE(std::find(hud->tips.begin(), hud->tips.end(), tipText->text.substr(5)), hud->tips.end());
    EXPECT_FLOAT_EQ(banner->alpha, 1.0f);
    // The tip came up about 5 s in. With the game clock stopped, 19 s more keep the banner, and
    // another 1.2 s take it past its 20 s.
    engine::Time::SetTimeScale(0.0f);
    Simulate(19.0f);
    EXPECT_FLOAT_EQ(banner->alpha, 1.0f);
    Simulate(1.2f);
    EXPECT_FLOAT_EQ(banner->alpha, 0.0f) << "the banner leaves on real time, even while paused";
}

TEST_F(UIManagerTipTest, TheTutorialShowsNoTip) {
    world.scenes().LoadScene(2);
    MakeHud();
    WireTip();
    Simulate(7.0f);
    EXPECT_EQ(tipText->text, "");
    EXPECT_EQ(banner->alpha, 0.0f);
}

} // namespace
