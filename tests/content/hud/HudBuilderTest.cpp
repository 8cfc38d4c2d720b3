/*
 * Builds the HUD in a test world and checks that its references are set, that its controls keep to
 * their part of the screen, and that touches and button presses have the right effect. Each test
 * builds first, because the manager pointer stays null until then. Tests that measure or touch the
 * truck buttons must also make them active before reading their rectangles. Some tests send input
 * through the event system, while others invoke a button's click handler directly.
 */
#include "support/TestWorld.h"

#include "content/art/IconSprites.h"
#include "content/hud/HudBuilder.h"
#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/Hand_IK.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CarInteraction.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::SceneObject;

// Holds the HUD built last and a plain pointer to its manager. Building again replaces both, so
// pointers taken from an earlier HUD must not be used afterwards.
class HudBuilderTest : public testing_support::WorldTest {
protected:
    content::Hud hud;
    game::UIManager* manager = nullptr;

    // The screen size is set before the HUD is built, and one frame runs before a test reads any
    // position.
    void Build(int width, int height) {
        engine::Screen::SetSize(width, height);
        hud = content::HudBuilder::Build();
        manager = hud.manager.Get();
        Frame();
    }

    // The object must have a RectTransform, as the component is used without a null check.
    static engine::Rect ScreenRect(const SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->screenRect();
    }

    /// The truck buttons with the in-truck group shown, as a player sees them while driving.
    std::vector<SceneObject*> ActionButtons() const {
        // This changes the HUD as well as reading it: the group and its buttons stay active after
        // the call. The group has to be active too, since a button under an inactive parent is not
        // shown.
        manager->carCanvas->SetActive(true);
        std::vector<SceneObject*> buttons = {manager->carImage.Get(),     manager->hoseImage.Get(),
                                             manager->waterImage.Get(),   manager->sirenImage.Get(),
                                             manager->flasherImage.Get(), hud.fireHouseButton->gameObject()};
        for (SceneObject* button : buttons) {
            button->SetActive(true);
        }
        return buttons;
    }

    // Rectangles overlap only if they do so on both axes. The comparisons are strict, so touching
    // edges are allowed: spans of 0 to 100 and 100 to 200 do not overlap.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
};

TEST_F(HudBuilderTest, EveryHudReferenceIsWired) {
    Build(1280, 720);
    ASSERT_EQ(game::UIManager::Instance(), manager);
    // Each reference is turned into a bool here and paired with its name, so a failure can say
    // which one is unset. A new HUD reference is covered only once it is added to this table.
    const std::pair<const char*, bool> wired[] = {
        {"questRoot", bool(manager->questRoot)},
        {"questTitle", bool(manager->questTitle)},
        {"taskTitle", bool(manager->taskTitle)},
        {"taskDescription", bool(manager->taskDescription)},
        {"taskIteration", bool(manager->taskIteration)},
        {"taskIterationBar", bool(manager->taskIterationBar)},
        {"questName", bool(manager->questName)},
        {"questDescription", bool(manager->questDescription)},
        {"questDistance", bool(manager->questDistance)},
        {"questComplexity", bool(manager->questComplexity)},
        {"questCash", bool(manager->questCash)},
        {"TimerText", bool(manager->TimerText)},
        {"timerSound", bool(manager->timerSound)},
        {"addTimeButton", bool(manager->addTimeButton)},
        {"description", bool(manager->description)},
        {"descriptionHandle", bool(manager->descriptionHandle)},
        {"questList", bool(manager->questList)},
        {"questListParent", bool(manager->questListParent)},
        {"questItem", bool(manager->questItem)},
        {"miniMap", bool(manager->miniMap)},
        {"mpp", bool(manager->mpp)},
        {"topBar", bool(manager->topBar)},
        {"settingsButton", bool(manager->settingsButton)},
        {"settingsPosition", bool(manager->settingsPosition)},
        {"settingsOriginalPosition", bool(manager->settingsOriginalPosition)},
        {"carCanvas", bool(manager->carCanvas)},
        {"carImage", bool(manager->carImage)},
        {"hoseImage", bool(manager->hoseImage)},
        {"waterImage", bool(manager->waterImage)},
        {"sirenImage", bool(manager->sirenImage)},
        {"flasherImage", bool(manager->flasherImage)},
        {"crosshair", bool(manager->crosshair)},
        {"graphics", bool(manager->graphics)},
        {"tipSquare", bool(manager->tipSquare)},
        {"tipTMP", bool(manager->tipTMP)},
        {"WinUI", bool(hud.results->WinUI)},
        {"FailUI", bool(hud.results->FailUI)},
        {"moneyReword", bool(hud.results->moneyReword)},
        {"reputatuinReward", bool(hud.results->reputatuinReward)},
        {"expReward", bool(hud.results->expReward)},
        {"claimText", bool(hud.results->claimText)},
        {"doubleReward", bool(hud.results->doubleReward)},
        {"joystick", bool(hud.joystick)},
        {"fireHouseButton", bool(hud.fireHouseButton)},
        {"respawnButton", bool(hud.respawnButton)},
        {"secondsLeftToAddTimeButtonText", bool(hud.secondsLeftToAddTimeButtonText)},
    };
    // EXPECT lets the loop continue, so one run lists all the unset references in the table.
    for (const auto& [name, set] : wired) {
        EXPECT_TRUE(set) << name;
    }
    EXPECT_GT(manager->carDistance, 0.0f);
    EXPECT_GT(manager->hoseDistance, 0.0f);
    // Pairs each button with the action it must trigger. Two swapped buttons would pass the check
    // for set references above, but fail here.
    const std::pair<SceneObject*, game::CarInteraction::InteractionType> buttons[] = {
        {manager->carImage.Get(), game::CarInteraction::InteractionType::EnterExit_Car},
        {manager->hoseImage.Get(), game::CarInteraction::InteractionType::Grab_Firehose},
        {manager->waterImage.Get(), game::CarInteraction::InteractionType::Water_Shoot},
        {manager->sirenImage.Get(), game::CarInteraction::InteractionType::Siren},
        {manager->flasherImage.Get(), game::CarInteraction::InteractionType::Flashers},
    };
    for (const auto& [object, interaction] : buttons) {
        auto* input = object->GetComponent<game::CarInteraction>();
        ASSERT_NE(input, nullptr) << object->name();
        EXPECT_EQ(input->currentInteraction, interaction) << object->name();
    }
}

TEST_F(HudBuilderTest, ActionButtonsSitApartInTheLowerRightOnPhoneAndDesktopScreens) {
    // Covers wide and tall screens, as a layout that fits one shape can run over the middle or an
    // edge on another.
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1920, 1080},
                                           {1024, 768}, {1080, 2400}, {720, 1280}};
    for (const auto& [width, height] : screens) {
        Build(width, height);
        const std::vector<SceneObject*> buttons = ActionButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // The vertical axis grows upwards, so the lower half has the small y values. At
            // 1280x720 a button must lie within x 640 to 1280 and y 0 to 360.
            const engine::Rect a = ScreenRect(*buttons[i]);
            EXPECT_GE(a.xMin(), width * 0.5f) << buttons[i]->name() << " at " << width << "x" << height;
            EXPECT_LE(a.xMax(), static_cast<float>(width)) << buttons[i]->name();
            EXPECT_GE(a.yMin(), 0.0f) << buttons[i]->name();
            EXPECT_LE(a.yMax(), height * 0.5f) << buttons[i]->name() << " at " << width << "x" << height;
            // Starting at i + 1 compares each pair once and never a button with itself. Six
            // buttons give 15 pairs.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(a, ScreenRect(*buttons[j])))
                    << buttons[i]->name() << " / " << buttons[j]->name() << " at " << width << "x" << height;
            }
        }
        const engine::Rect stick = ScreenRect(*hud.joystick->gameObject());
        EXPECT_LE(stick.xMax(), width * 0.5f) << "the stick keeps to the left thumb";
        EXPECT_LE(stick.yMax(), height * 0.5f);
        // The old canvas is removed and a frame is run before the next size is built, so that the
        // layouts are measured one at a time.
        engine::Destroy(hud.canvas->gameObject());
        Frame();
    }
}

TEST_F(HudBuilderTest, ActionButtonsShowADrawnIconOnADrawnFace) {
    Build(1280, 720);
    const engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    for (SceneObject* button : ActionButtons()) {
        const auto* face = button->GetComponent<engine::Image>();
        ASSERT_NE(face, nullptr) << button->name();
        // A sprite name that the library doesn't know gives null here, so this catches a misspelt
        // or unregistered name that a check of the reference alone would miss.
        EXPECT_NE(sprites.Find(face->sprite.name), nullptr) << button->name();
        // The icon is looked up by the name of the child object, so renaming that child breaks
        // this test.
        engine::Transform* icon = button->transform()->Find("Icon");
        ASSERT_NE(icon, nullptr) << button->name();
        const auto* picture = icon->gameObject()->GetComponent<engine::Image>();
        EXPECT_NE(sprites.Find(picture->sprite.name), nullptr) << button->name();
        EXPECT_FALSE(picture->raycastTarget) << "the icon leaves the touch to its button";
    }
    // After a fresh build, before any tap, the water button must show the picture for water turned
    // off.
    EXPECT_EQ(manager->waterImage->GetComponent<engine::Image>()->sprite.name,
              content::IconSprites::kWaterOff);
    EXPECT_NE(sprites.Find(hud.joystick->GetComponent<engine::Image>()->sprite.name), nullptr);
}

TEST_F(HudBuilderTest, ButtonsTakeTheTouchBeforeTheCameraArea) {
    Build(1280, 720);
    const std::vector<SceneObject*> buttons = ActionButtons();
    for (SceneObject* button : buttons) {
        // The first hit is the one that takes the touch. Other objects may lie beneath the button,
        // such as the camera area, but they must come later in the list.
        const std::vector<engine::RaycastResult> hits =
            engine::EventSystem::current().RaycastAll(ScreenRect(*button).center());
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject.Get(), button);
    }
    // This point is at mid-width and above y 360, while the layout test keeps the buttons in the
    // lower half at this size. No button covers it, so the touch should fall through to the camera
    // area.
    const std::vector<engine::RaycastResult> open =
        engine::EventSystem::current().RaycastAll({640.0f, 420.0f});
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front().tag, "CameraControl");
}

TEST_F(HudBuilderTest, TappingTheWaterButtonSwitchesTheWaterOnAndOff) {
    Build(1280, 720);
    // The hose the water runs through: the holder's hand rig and its jet.
    SceneObject* holder = Make("Firefighter");
    // The jet is reached in steps: the holder's Abilities points to the hand rig, and the rig
    // points to the particle system. Leaving out either link would cut the button off from the
    // water.
    SceneObject* nozzle = Make("Nozzle", holder);
    auto* rig = nozzle->AddComponent<game::Hand_IK>();
    auto* jet = nozzle->AddComponent<engine::ParticleSystem>();
    rig->waterStream = jet;
    holder->AddComponent<game::Abilities>()->hand_IK = rig;
    SceneObject* button = manager->waterImage.Get();
    // The button is shown and a frame is run before its centre is read, because the taps are aimed
    // at that screen position.
    button->SetActive(true);
    Frame();
    auto* water = button->GetComponent<game::CarInteraction>();
    engine::ScriptedInput& input = world.Service<engine::InputSystem>().scripted();
    const engine::Vector2 centre = ScreenRect(*button).center();
    input.Click(centre);
    // The tap is played through the input system, so frames must pass before its effect can be
    // checked.
    Frames(3);
    // The flag is the reverse of the water's state: false while the jet plays, and true once it
    // has stopped and the next tap may start it.
    EXPECT_FALSE(water->canShoot);
    EXPECT_TRUE(jet->isPlaying());
    input.Click(centre);
    Frames(3);
    EXPECT_TRUE(water->canShoot);
    EXPECT_FALSE(jet->isPlaying());
}

TEST_F(HudBuilderTest, SettingsButtonPausesAndTheMenuResumes) {
    Build(1280, 720);
    // The handler is invoked directly, so this test covers what the button does and not whether a
    // touch reaches it.
    manager->settingsButton->GetComponent<engine::Button>()->onClick.Invoke();
    SceneObject* menu = manager->graphics->gameObject();
    EXPECT_TRUE(menu->activeSelf());
    // Pausing is done by setting the time scale to 0, and resuming must bring it back to exactly
    // 1. The menu must be shown and hidden in step with it.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    menu->transform()->Find("Resume Button")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HudBuilderTest, MissionListFillsFromItsTemplate) {
    Build(1280, 720);
    auto& quests = game::QuestSystem::Instance()->quests;
    for (int i = 0; i < 7; ++i) {
        // Quests with default values are enough, as only the number of entries is checked.
        quests.push_back(std::make_shared<game::Quest>());
    }
    manager->EnableDisableQuestList(true);
    EXPECT_TRUE(manager->questList->activeInHierarchy());
    // The expected count is the manager's limit, not the seven quests added above. Raising the
    // limit beyond the available quests would need more of them here.
    EXPECT_EQ(manager->questListParent->childCount(), game::UIManager::kMaxQuestListItems);
}

} // namespace
