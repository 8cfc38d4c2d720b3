/*
 * Builds the mission HUD at chosen screen sizes and checks its wiring, layout, input and
 * visibility through the handles the builder returns. Each test calls Build before it reads hud or
 * manager, because both are empty until then; driving tests go on to Drive, and layout tests
 * compare screen rectangles. Input tests mostly send scripted touches or clicks at a measured
 * button centre and run frames before they look at the result. A test that builds more than one
 * HUD destroys the old canvas and runs a frame first, so two never stand side by side. The flag
 * for a touch having been seen outlives a HUD, so it is cleared around every test.
 */
#include "support/TestWorld.h"

#include "content/art/IconSprites.h"
#include "content/hud/HudBuilder.h"
#include "content/hud/KeyHints.h"
#include "content/hud/PedalIcons.h"
#include "content/menu/MenuWidgets.h"
#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/Hand_IK.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/PedalButton.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::SceneObject;

class HudBuilderTest : public testing_support::WorldTest {
protected:
    content::Hud hud;
    // Null until Build runs and replaced by each later Build. Once the canvas has been destroyed,
    // it must not be used until Build has run again.
    game::UIManager* manager = nullptr;

    // The flag is static and shared by the whole process. If it were left set, the key badges
    // would already be hidden when the next HUD is built.
    void SetUp() override { content::KeyHints::touchSeen = false; }
    // Cleared again because a scripted touch in this test may have set it, and tests in other
    // fixtures share the same flag.
    void TearDown() override { content::KeyHints::touchSeen = false; }

    // The screen size is set before the HUD is made, and the closing frame lets start-up and
    // layout run before a test reads a rectangle. The caller must have destroyed any earlier HUD.
    void Build(int width, int height) {
        engine::Screen::SetSize(width, height);
        hud = content::HudBuilder::Build();
        manager = hud.manager.Get();
        Frame();
    }

    // Pixels with y growing upwards from the bottom edge, which is why the lower half of the
    // screen is tested as yMax up to half the height. The object must have a RectTransform, as the
    // pointer is used without a check.
    static engine::Rect ScreenRect(const SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->screenRect();
    }

    /// The truck buttons with the in-truck group shown, as a player sees them while driving.
    std::vector<SceneObject*> ActionButtons() const {
        // Switches the group object on directly, whereas Drive goes through the manager's own
        // switch.
        manager->carCanvas->SetActive(true);
        // The hose and water buttons are listed along with the rest, whatever the game state would
        // show, so layout tests see the most crowded case.
        std::vector<SceneObject*> buttons = {manager->carImage.Get(),     manager->hoseImage.Get(),
                                             manager->waterImage.Get(),   manager->sirenImage.Get(),
                                             manager->flasherImage.Get(), hud.fireHouseButton->gameObject()};
        for (SceneObject* button : buttons) {
            button->SetActive(true);
        }
        return buttons;
    }

    /// The HUD as it is while he drives: the in-truck group up, the truck and station buttons beside it.
    void Drive() {
        // Only the car and station buttons are switched on by hand here. The hose and water
        // buttons stay as the manager left them, so the driving layout test does not count them as
        // shown.
        manager->DisableEnableCarCanvas(true);
        manager->carImage->SetActive(true);
        hud.fireHouseButton->gameObject()->SetActive(true);
        Frame();
    }

    // The order matters: the two steering controls come first, and the layout test takes indexes 0
    // and 1 as the left thumb's.
    std::vector<game::PedalButton*> Pedals() const {
        const game::TruckPedals& pedals = *hud.pedals;
        return {pedals.steerLeft.Get(), pedals.steerRight.Get(), pedals.accelerate.Get(), pedals.brake.Get()};
    }

    /// Where another HUD button goes below the minimap, kept free.
    engine::Rect BelowTheMinimap() const {
        // Measuring a real node under the canvas gives it the same scaling as the buttons it is
        // compared with. Each call adds a node, which goes away when the canvas is destroyed.
        SceneObject* spot = content::MenuWidgets::Node("Spot Below The Minimap", hud.canvas->gameObject());
        content::MenuWidgets::Place(*spot, {1.0f, 1.0f}, {-20.0f, -270.0f}, {96.0f, 96.0f});
        return ScreenRect(*spot);
    }

    // The comparisons are strict, so rectangles that only share an edge do not overlap. With a
    // from x 0 to 96 and b from 96 to 192, the second test asks 96 < 96, which is false, and the
    // result is false.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
};

TEST_F(HudBuilderTest, SiteMarkerStartsHiddenTakesNoTouchesAndTellsThePanelsDistance) {
    Build(1280, 720);
    ASSERT_TRUE(hud.siteMarker);
    const game::SiteMarker& marker = *hud.siteMarker;
    ASSERT_TRUE(marker.body && marker.distanceLabel && marker.edgeArrow);
    EXPECT_FALSE(marker.body->activeSelf()) << "shown once a mission runs";
    // Both must refer to the same label object; a second label with the same look would fail here.
    EXPECT_EQ(marker.panelDistance, manager->questDistance);
    // Passing true includes inactive objects. The body starts hidden, so its graphics would
    // otherwise be skipped.
    const auto graphics = marker.gameObject()->GetComponentsInChildren<engine::Graphic>(true);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(graphics.empty());
    for (const engine::Graphic* graphic : graphics) {
        EXPECT_FALSE(graphic->raycastTarget)
            << graphic->gameObject()->name() << ": a drag across it turns the view";
    }
    // Under every other widget, so it never hides a control.
    EXPECT_EQ(marker.transform()->GetSiblingIndex(), 1);
}

TEST_F(HudBuilderTest, EveryHudReferenceIsWired) {
    Build(1280, 720);
    // Game code reaches the HUD through Instance(), so it has to be the manager that was just
    // built and not one from elsewhere.
    ASSERT_EQ(game::UIManager::Instance(), manager);
    // Each handle becomes a bool next to its name, so one run reports every missing reference by
    // name instead of stopping at the first. hud.results is dereferenced while the table is
    // filled, so it must be set before this point.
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
    for (const auto& [name, set] : wired) {
        EXPECT_TRUE(set) << name;
    }
    EXPECT_GT(manager->carDistance, 0.0f);
    EXPECT_GT(manager->hoseDistance, 0.0f);
    // The wiring table cannot notice two buttons that were swapped, since both handles would still
    // be set. Pairing each object with the action on its own component does.
    const std::pair<SceneObject*, game::CarInteraction::InteractionType> buttons[] = {
        {manager->carImage.Get(), game::CarInteraction::InteractionType::EnterExit_Car},
        {manager->hoseImage.Get(), game::CarInteraction::InteractionType::Grab_Firehose},
        {manager->waterImage.Get(), game::CarInteraction::InteractionType::Water_Shoot},
        {manager->sirenImage.Get(), game::CarInteraction::InteractionType::Siren},
        {manager->flasherImage.Get(), game::CarInteraction::InteractionType::Flashers},
    };
    for (const auto& [object, interaction] : buttons) {
        auto* input = object->GetComponent<game::CarInteraction>();
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(input, nullptr) << object->name();
        EXPECT_EQ(input->currentInteraction, interaction) << object->name();
    }
}

TEST_F(HudBuilderTest, ActionButtonsSitApartInTheLowerRightOnPhoneAndDesktopScreens) {
    // The list runs from tall phones to very wide ones. The narrowest is 720x1280, where all six
    // buttons have to fit between x 360 and 720 and below y 640.
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1920, 1080},
                                           {1024, 768}, {1080, 2400}, {720, 1280}};
    for (const auto& [width, height] : screens) {
        Build(width, height);
        const std::vector<SceneObject*> buttons = ActionButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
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
        // The buttons stay right of the middle and the stick left of it, so the two cannot overlap
        // and need no pairwise check.
        const engine::Rect stick = ScreenRect(*hud.joystick->gameObject());
        EXPECT_LE(stick.xMax(), width * 0.5f) << "the stick keeps to the left thumb";
        EXPECT_LE(stick.yMax(), height * 0.5f);
        // The old HUD goes and a frame passes before the next Build, so each size is measured with
        // a single HUD in the world.
        engine::Destroy(hud.canvas->gameObject());
        Frame();
    }
}

TEST_F(HudBuilderTest, DrivingControlsSitUnderTheThumbsClearOfTheTruckButtons) {
    const std::pair<int, int> screens[] = {{1280, 720},  {2340, 1080}, {844, 390},
                                           {1920, 1080}, {1024, 768},  {1080, 2400}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Build(width, height);
        Drive();
        // The hose and water buttons are left out because Drive does not turn them on.
        const std::vector<SceneObject*> shown = {manager->carImage.Get(), manager->sirenImage.Get(),
                                                 manager->flasherImage.Get(),
                                                 hud.fireHouseButton->gameObject()};
        // Space that is already used. It starts with the spot below the minimap and four buttons,
        // and each pedal joins after its own check, so the pedals are compared with one another
        // too: the first meets 5 rectangles and the fourth meets 8.
        std::vector<engine::Rect> taken = {BelowTheMinimap()};
        for (SceneObject* button : shown) {
            taken.push_back(ScreenRect(*button));
        }
        const std::vector<game::PedalButton*> pedals = Pedals();
        for (std::size_t i = 0; i < pedals.size(); ++i) {
            SceneObject& pedal = *pedals[i]->gameObject();
            ASSERT_TRUE(pedal.activeInHierarchy()) << pedal.name();
            const engine::Rect rect = ScreenRect(pedal);
            // Relies on Pedals() listing the two steering controls first.
            const bool leftThumb = i < 2;
            // Comparing two bools checks both directions at once. At width 1280, a steering
            // control has to end at or before x 640, while accelerate and brake must end beyond
            // it. The next line does the same for the left edge.
            EXPECT_EQ(rect.xMax() <= width * 0.5f, leftThumb) << pedal.name();
            EXPECT_EQ(rect.xMin() >= width * 0.5f, !leftThumb) << pedal.name();
            EXPECT_GE(rect.xMin(), 0.0f) << pedal.name();
            EXPECT_LE(rect.xMax(), static_cast<float>(width)) << pedal.name();
            EXPECT_GE(rect.yMin(), 0.0f) << pedal.name();
            // On the 844x390 phone this leaves 117 pixels above the bottom edge.
            EXPECT_LE(rect.yMax(), height * 0.3f) << pedal.name() << " is in thumb reach of the bottom edge";
            for (const engine::Rect& other : taken) {
                EXPECT_FALSE(Overlap(rect, other)) << pedal.name();
            }
            taken.push_back(rect);
        }
        engine::Destroy(hud.canvas->gameObject());
        Frame();
    }
}

TEST_F(HudBuilderTest, HoldingADrivingControlPressesItUntilTheFingerLifts) {
    Build(844, 390);
    Drive();
    const game::TruckPedals& pedals = *hud.pedals;
    // A component can exist while its sprite name has no entry in the library, so the names on
    // both the face and the icon are looked up.
    for (const game::PedalButton* pedal : Pedals()) {
        const auto* face = pedal->GetComponent<engine::Image>();
        EXPECT_NE(engine::SpriteLibrary::Get().Find(face->sprite.name), nullptr) << pedal->name();
        const auto* picture = pedal->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
        EXPECT_NE(engine::SpriteLibrary::Get().Find(picture->sprite.name), nullptr) << pedal->name();
    }
    // What Held() has to report while this one control is down. All three values are compared, so
    // a control that also moves another axis fails.
    struct Case {
        game::PedalButton* control;
        float throttle, brake, steer;
    };
    // Throttle and brake are separate values from 0 to 1, so braking is not negative throttle.
    // Steering is a single signed value with left at -1.
    const Case cases[] = {{pedals.accelerate.Get(), 1, 0, 0},
                          {pedals.brake.Get(), 0, 1, 0},
                          {pedals.steerLeft.Get(), 0, 0, -1},
                          {pedals.steerRight.Get(), 0, 0, 1}};
    engine::ScriptedInput& input = world.Service<engine::InputSystem>().scripted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        // Finger 2 is used on purpose: a control that only answered to finger 0 would fail.
        // EndTouch has to name the same finger.
        input.BeginTouch(2, ScreenRect(*c.control->gameObject()).center());
        // The touch has to travel through the input and event systems before the control changes,
        // so frames run before anything is read.
        Frames(2);
        EXPECT_TRUE(c.control->pressed);
        const vehicle::DriverControls held = pedals.Held();
        EXPECT_FLOAT_EQ(held.throttle, c.throttle);
        EXPECT_FLOAT_EQ(held.brake, c.brake);
        EXPECT_FLOAT_EQ(held.steer, c.steer);
        input.EndTouch(2);
        Frames(2);
        // AnyHeld covers the whole set, so no press carries over into the next case.
        EXPECT_FALSE(pedals.AnyHeld());
    }
}

TEST_F(HudBuilderTest, StickGivesWayToTheSteeringWhileDrivingAndComesBackOnFoot) {
    Build(1280, 720);
    SceneObject& stick = *hud.joystick->gameObject();
    ASSERT_TRUE(stick.activeInHierarchy());
    // The second round catches a switch that works only the first time, for example one that loses
    // track of the stick after giving it back.
    for (int entry = 0; entry < 2; ++entry) {
        Drive();
        EXPECT_FALSE(stick.activeInHierarchy());
        EXPECT_TRUE(hud.pedals->steerLeft->gameObject()->activeInHierarchy());
        manager->DisableEnableCarCanvas(false);
        Frame();
        EXPECT_TRUE(stick.activeInHierarchy());
        EXPECT_FALSE(hud.pedals->steerLeft->gameObject()->activeInHierarchy());
    }
}

TEST_F(HudBuilderTest, ActionButtonsNameTheirKeysUntilTheFirstTouch) {
    Build(1280, 720);
    Drive();
    const game::TruckPedals& pedals = *hud.pedals;
    // The keys shown on the badges. The hose and water buttons are included even though Drive does
    // not show them, because their badges exist from the start.
    const std::pair<SceneObject*, std::string> keys[] = {
        {manager->carImage.Get(), "F"},         {manager->hoseImage.Get(), "G"},
        {manager->waterImage.Get(), "Space"},   {manager->sirenImage.Get(), "H"},
        {manager->flasherImage.Get(), "L"},     {manager->settingsButton.Get(), "Esc"},
        {pedals.accelerate->gameObject(), "W"}, {pedals.brake->gameObject(), "S"},
        {pedals.steerLeft->gameObject(), "A"},  {pedals.steerRight->gameObject(), "D"},
    };
    std::vector<SceneObject*> badges;
    for (const auto& [button, key] : keys) {
        engine::Transform* badge = button->transform()->Find("Key Hint");
        ASSERT_NE(badge, nullptr) << button->name();
        // The true argument finds the label even when the button above it is hidden.
        EXPECT_EQ(badge->gameObject()->GetComponentInChildren<engine::TextLabel>(true)->text, key);
        // activeSelf is the right question here: a badge under a hidden button is still switched
        // on itself, while activeInHierarchy would be false.
        EXPECT_TRUE(badge->gameObject()->activeSelf()) << button->name();
        const engine::Rect inside = ScreenRect(*button);
        const engine::Rect rect = ScreenRect(*badge->gameObject());
        EXPECT_TRUE(rect.xMin() >= inside.xMin() && rect.xMax() <= inside.xMax() &&
                    rect.yMin() >= inside.yMin() && rect.yMax() <= inside.yMax())
            << button->name() << "'s badge stays on the button";
        // A badge that caught raycasts would take the tap away from the button it sits on.
        EXPECT_FALSE(badge->gameObject()->GetComponent<engine::Image>()->raycastTarget);
        // The same objects are looked at again after the touch, so the badges must be hidden and
        // not destroyed.
        badges.push_back(badge->gameObject());
    }
    EXPECT_EQ(hud.fireHouseButton->transform()->Find("Key Hint"), nullptr) << "the station has no key";

    engine::ScriptedInput& input = world.Service<engine::InputSystem>().scripted();
    // This point is open camera area at 1280x720, so the touch lands on no button. Any touch on
    // the screen has to hide the badges, not just one on a labelled button.
    input.BeginTouch(0, {640.0f, 420.0f});
    Frame();
    input.EndTouch(0);
    Frame();
    for (SceneObject* badge : badges) {
        EXPECT_FALSE(badge->activeSelf()) << badge->transform()->parent()->gameObject()->name();
    }

    // The next mission's HUD starts without them.
    engine::Destroy(hud.canvas->gameObject());
    Frame();
    // Build does not clear the touch flag; only SetUp and TearDown do. The new HUD therefore has
    // to read it while it is being set up.
    Build(1280, 720);
    EXPECT_FALSE(manager->carImage->transform()->Find("Key Hint")->gameObject()->activeSelf());
}

TEST_F(HudBuilderTest, ActionButtonsShowADrawnIconOnADrawnFace) {
    Build(1280, 720);
    const engine::SpriteLibrary& sprites = engine::SpriteLibrary::Get();
    for (SceneObject* button : ActionButtons()) {
        const auto* face = button->GetComponent<engine::Image>();
        ASSERT_NE(face, nullptr) << button->name();
        EXPECT_NE(sprites.Find(face->sprite.name), nullptr) << button->name();
        engine::Transform* icon = button->transform()->Find("Icon");
        ASSERT_NE(icon, nullptr) << button->name();
        const auto* picture = icon->gameObject()->GetComponent<engine::Image>();
        EXPECT_NE(sprites.Find(picture->sprite.name), nullptr) << button->name();
        EXPECT_FALSE(picture->raycastTarget) << "the icon leaves the touch to its button";
    }
    // The water state is read from the button's own image and not from its Icon child. It has to
    // start on the off picture.
    EXPECT_EQ(manager->waterImage->GetComponent<engine::Image>()->sprite.name,
              content::IconSprites::kWaterOff);
    EXPECT_NE(sprites.Find(hud.joystick->GetComponent<engine::Image>()->sprite.name), nullptr);
}

TEST_F(HudBuilderTest, ButtonsTakeTheTouchBeforeTheCameraArea) {
    Build(1280, 720);
    const std::vector<SceneObject*> buttons = ActionButtons();
    for (SceneObject* button : buttons) {
        // Hits are ordered front to back, and the first one receives the touch.
        const std::vector<engine::RaycastResult> hits =
            engine::EventSystem::current().RaycastAll(ScreenRect(*button).center());
        ASSERT_FALSE(hits.empty());
        // The hit must be the button itself. An icon or badge that caught raycasts would come
        // first and fail this.
        EXPECT_EQ(hits.front().gameObject.Get(), button);
    }
    // At 720 high the action buttons end at or below y 360, so y 420 lies clear of them and the
    // camera area should answer.
    const std::vector<engine::RaycastResult> open =
        engine::EventSystem::current().RaycastAll({640.0f, 420.0f});
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front().tag, "CameraControl");
}

TEST_F(HudBuilderTest, TappingTheWaterButtonSwitchesTheWaterOnAndOff) {
    Build(1280, 720);
    // The hose the water runs through: the holder's hand rig and its jet.
    SceneObject* holder = Make("Firefighter");
    SceneObject* nozzle = Make("Nozzle", holder);
    // The links run from Abilities through hand_IK to waterStream. All of them are in place before
    // the first frame, so components that look for them at start-up find a complete hose.
    auto* rig = nozzle->AddComponent<game::Hand_IK>();
    auto* jet = nozzle->AddComponent<engine::ParticleSystem>();
    rig->waterStream = jet;
    holder->AddComponent<game::Abilities>()->hand_IK = rig;
    SceneObject* button = manager->waterImage.Get();
    button->SetActive(true);
    Frame();
    auto* water = button->GetComponent<game::CarInteraction>();
    engine::ScriptedInput& input = world.Service<engine::InputSystem>().scripted();
    // Measured once, as the button does not move between the two clicks.
    const engine::Vector2 centre = ScreenRect(*button).center();
    input.Click(centre);
    // A click is a press followed by a release, so several frames run before the result is read.
    Frames(3);
    // canShoot reads the opposite way to the jet: it is false while water is running and true when
    // the next press would start it.
    EXPECT_FALSE(water->canShoot);
    EXPECT_TRUE(jet->isPlaying());
    input.Click(centre);
    Frames(3);
    EXPECT_TRUE(water->canShoot);
    EXPECT_FALSE(jet->isPlaying());
}

TEST_F(HudBuilderTest, SettingsButtonPausesAndTheMenuResumes) {
    Build(1280, 720);
    // The handler is invoked directly, so this checks what the button is connected to and not
    // whether a touch can reach it.
    manager->settingsButton->GetComponent<engine::Button>()->onClick.Invoke();
    SceneObject* menu = manager->graphics->gameObject();
    EXPECT_TRUE(menu->activeSelf());
    // An exact comparison is fine, because the scale is assigned as a whole number and not
    // calculated. Time scale is global, so the menu must put it back to 1 or everything that runs
    // on scaled time stays frozen.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    menu->transform()->Find("Resume Button")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HudBuilderTest, MissionListFillsFromItsTemplate) {
    Build(1280, 720);
    auto& quests = game::QuestSystem::Instance()->quests;
    // Seven missions are offered, and the list must still end up with exactly kMaxQuestListItems
    // rows.
    for (int i = 0; i < 7; ++i) {
        quests.push_back(std::make_shared<game::Quest>());
    }
    manager->EnableDisableQuestList(true);
    EXPECT_TRUE(manager->questList->activeInHierarchy());
    // childCount counts every child, so a template row left under the parent, or rows kept from an
    // earlier filling, would raise it and fail the test.
    EXPECT_EQ(manager->questListParent->childCount(), game::UIManager::kMaxQuestListItems);
}

} // namespace
