/*
 * Plays scripted stick, key, mouse and touch input frame by frame and checks which control the
 * focus navigator selects, clicks and outlines. The fixture supplies a panel with a navigation
 * group; tests add buttons, sliders or further groups, push input through the script, and read the
 * result from the event system, the click counts and the highlight. The first push normally only
 * reveals the focus, so many tests begin with one push before the move they are about.
 */
#include "UiWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/InputAxis.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/Slider.h"

#include <map>
#include <string>

using namespace engine;

namespace {

/// A menu panel on the test canvas with a group, and the navigation names a gamepad drives: the
/// stick through "Navigate X" / "Navigate Y", A and B as the engine's "Submit" and "Cancel".
class FocusNavigatorTest : public testing_support::UiWorld {
protected:
    InputSystem& input = world.Service<InputSystem>();
    EventSystem& events = EventSystem::current();
    // Members initialise in the order they are declared, so the panel must stay ahead of the group
    // that is added to it.
    SceneObject* panel = Widget("Panel", canvasObject, {0, 0}, {1200, 700});
    NavigationGroup* group = panel->AddComponent<NavigationGroup>();
    std::map<std::string, int> clicks;

    void SetUp() override {
        for (const char* name : {"Navigate X", "Navigate Y"}) {
            InputAxis axis;
            axis.name = name;
            input.DefineAxis(axis);
        }
    }

    Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position,
                       Vector2 size = {120, 60}) {
        SceneObject* object = Widget(name, parent, position, size);
        auto* button = object->AddComponent<Button>();
        // Captures the name by value, since the listener outlives this call. Clicks are counted
        // per name, so two buttons with the same name would share one count.
        button->onClick.AddListener([this, name] { ++clicks[name]; });
        return button;
    }

    /// The stick pushed to (x, y) for `frames` frames, then let go for a frame.
    void Push(float x, float y, int frames = 1) {
        script.SetAxis("Navigate X", x);
        script.SetAxis("Navigate Y", y);
        Frames(frames);
        script.SetAxis("Navigate X", 0.0f);
        script.SetAxis("Navigate Y", 0.0f);
        // The frame at rest ends the hold, so the next Push counts as a new press and steps at
        // once instead of waiting for the repeat delay.
        Frame();
    }
    void Right(int frames = 1) { Push(1.0f, 0.0f, frames); }
    /// A gamepad button read through its axis value.
    void PressButton(const std::string& name) {
        script.SetAxis(name, 1.0f);
        Frame();
        script.ClearAxis(name);
        // Lets a frame see the button released, so that the next call is a fresh press.
        Frame();
    }
    std::string Focused() const { return events.currentSelectedName(); }
    const FocusHighlight& highlight() { return FocusNavigator::current().highlight(); }
};

TEST_F(FocusNavigatorTest, NeighbourIsTheNearestControlThatWayNotTheFirstMade) {
    // Made out of screen order: the nearer control off to the side comes before the one straight on.
    Button* centre = MakeButton("Centre", panel, {0, 0});
    Button* upRight = MakeButton("Up Right", panel, {200, 120});
    Button* farRight = MakeButton("Far Right", panel, {320, 0});
    Button* left = MakeButton("Left", panel, {-250, 10});
    Button* up = MakeButton("Up", panel, {-30, 150});
    Button* down = MakeButton("Down", panel, {0, -160});
    Frame();
    const auto controls = group->Controls();
    // From Centre to the right, Far Right wins at distance 320 although Up Right is only about 233
    // away, because that one lies 120 off the line. Left has nothing further to its left and
    // yields null, so the search does not wrap round.
    struct Case {
        Button* from;
        MoveDirection direction;
        Button* expected;
    };
    const Case cases[] = {
        {centre, MoveDirection::Right, farRight}, {centre, MoveDirection::Left, left},
        {centre, MoveDirection::Up, up},          {centre, MoveDirection::Down, down},
        {left, MoveDirection::Right, centre},     {up, MoveDirection::Right, upRight},
        {down, MoveDirection::Up, centre},        {left, MoveDirection::Left, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NavigationGroup::Neighbour(controls, *c.from, c.direction), c.expected)
            << c.from->name() << " going " << static_cast<int>(c.direction);
    }
}

TEST_F(FocusNavigatorTest, FirstInputRevealsTheFirstSelectedThenTheStickMovesAndSubmitClicks) {
    MakeButton("Play", panel, {-200, 0});
    Button* settings = MakeButton("Settings", panel, {0, 0});
    MakeButton("Quit", panel, {200, 0});
    // Deliberately not the first button made, so the reveal below must follow this setting and not
    // the order of creation.
    group->firstSelected = settings;
    Frame();
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(highlight().shown()) << "nothing shows before navigation is used";

    Right();
    EXPECT_EQ(Focused(), "Settings") << "the first push only shows where the focus is";
    EXPECT_TRUE(highlight().shown());
    Right();
    EXPECT_EQ(Focused(), "Quit");
    // A slightly slanted push still counts as a move to the left.
    Push(-1.0f, 0.1f);
    EXPECT_EQ(Focused(), "Settings");

    script.TapKey(KeyCode::Return);
    Frames(2);
    PressButton("Submit");
    EXPECT_EQ(clicks["Settings"], 2) << "Return and a driven Submit each click once";
    // Indexing the map adds a zero for a name that was never clicked, so the sum is 0 when neither
    // button fired.
    EXPECT_EQ(clicks["Play"] + clicks["Quit"], 0);
}

// At a time scale of 0 scaled time stands still, so the repeats can only come from unscaled time.
// The counts fit frames of 1/60 s: 23 + 1 frames make 0.4 s, and 8 + 1 frames make 0.15 s.
TEST_F(FocusNavigatorTest, HoldingRepeatsOnTheRealClockWhilePaused) {
    for (int i = 0; i < 8; ++i) {
        MakeButton("Button " + std::to_string(i), panel, {-500.0f + 130.0f * static_cast<float>(i), 0});
    }
    Time::SetTimeScale(0.0f);
    Right();
    ASSERT_EQ(Focused(), "Button 0");
    // Set directly and not through Push, which would let the stick go again and end the hold.
    script.SetAxis("Navigate X", 1.0f);
    Frame();
    EXPECT_EQ(Focused(), "Button 1") << "a press steps at once";
    Frames(23);
    EXPECT_EQ(Focused(), "Button 1") << "no repeat before 0.4 s";
    Frame();
    EXPECT_EQ(Focused(), "Button 2") << "the first repeat at 0.4 s";
    Frames(8);
    EXPECT_EQ(Focused(), "Button 2");
    Frame();
    EXPECT_EQ(Focused(), "Button 3") << "then every 0.15 s";
    // The time scale is static state, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

// Four unusable buttons stand in a row between First and Last, each ruled out differently: an
// inactive object, its own interactable flag, a parent group faded to 0 and a locked parent group.
// A single push has to cross them all.
TEST_F(FocusNavigatorTest, HiddenLockedAndFadedControlsAreSkipped) {
    MakeButton("First", panel, {-400, 0});
    MakeButton("Hidden", panel, {-250, 0})->gameObject()->SetActive(false);
    MakeButton("Locked", panel, {-100, 0})->interactable = false;
    SceneObject* faded = Widget("Faded Panel", panel, {100, 0}, {200, 200});
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    // Nothing on the button itself is switched off; only the CanvasGroup above it makes it
    // unusable.
    MakeButton("Faded", faded, {0, 0});
    SceneObject* lockedPanel = Widget("Locked Panel", panel, {250, 0}, {200, 200});
    lockedPanel->AddComponent<CanvasGroup>()->interactable = false;
    MakeButton("Under Lock", lockedPanel, {0, 0});
    MakeButton("Last", panel, {400, 0});
    Right();
    ASSERT_EQ(Focused(), "First");
    Right();
    EXPECT_EQ(Focused(), "Last");
}

TEST_F(FocusNavigatorTest, ALockedButtonIgnoresTheSubmitClick) {
    Button* button = MakeButton("Buy", panel, {0, 0});
    button->interactable = false;
    // Clicks through the event system without any navigation, so the button itself has to refuse
    // while it is locked.
    events.Click(*button->gameObject());
    EXPECT_EQ(clicks["Buy"], 0);
    button->interactable = true;
    events.Click(*button->gameObject());
    EXPECT_EQ(clicks["Buy"], 1);
}

// Cancel works without a visible focus: it clicks the group's cancel button, or the alternate one
// when the first is hidden, and does nothing when neither is set.
TEST_F(FocusNavigatorTest, CancelClicksTheGroupsWayOutEvenBeforeTheFocusShows) {
    MakeButton("Save", panel, {0, 0});
    Button* back = MakeButton("Back", panel, {-300, 200});
    Button* close = MakeButton("Close", panel, {300, 200});
    script.TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(clicks["Back"] + clicks["Close"], 0) << "no cancel button set";

    group->cancelButton = back;
    group->alternateCancelButton = close;
    script.TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(clicks["Back"], 1);
    EXPECT_FALSE(highlight().shown()) << "backing out does not reveal the focus";

    // With Back inactive the same group must fall through to Close, and the count of Back stays at
    // 1.
    back->gameObject()->SetActive(false);
    PressButton("Cancel");
    EXPECT_EQ(clicks["Close"], 1) << "the second way out while the first is hidden";
    EXPECT_EQ(clicks["Back"], 1);
}

TEST_F(FocusNavigatorTest, TheTopmostGroupOwnsTheFocusAndTheOneBelowGetsItBack) {
    MakeButton("Menu Play", panel, {0, 0});
    Button* shop = MakeButton("Menu Shop", panel, {0, -100});
    // This canvas lies above the test canvas, so its group must win even though the popup's group
    // is added later.
    SceneObject* overlayCanvas = MakeCanvas("Overlay", 5);
    SceneObject* over = Widget("Overlay Panel", overlayCanvas, {0, 0}, {400, 300});
    MakeButton("Overlay OK", over, {0, 0});
    over->AddComponent<NavigationGroup>();
    // Enabled after the overlay's group, on the same lower canvas.
    SceneObject* popup = Widget("Popup", canvasObject, {0, 0}, {400, 300});
    MakeButton("Popup Yes", popup, {-100, 0});
    Button* no = MakeButton("Popup No", popup, {100, 0});
    auto* popupGroup = popup->AddComponent<NavigationGroup>();
    popupGroup->firstSelected = no;

    Right();
    EXPECT_EQ(Focused(), "Overlay OK") << "the higher canvas wins over the newer group";
    over->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "Popup No") << "the newest group on the canvas below opens on its first-selected";

    popup->SetActive(false);
    // Gives the menu a control other than its first button, Menu Play. Getting Menu Shop back
    // after the popup closes therefore shows that the focus was remembered and not merely reset.
    events.SetSelectedGameObject(shop->gameObject());
    Frame();
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Popup No");
    popup->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "Menu Shop") << "the panel below gets back the control it had";
}

TEST_F(FocusNavigatorTest, HighlightFramesTheFocusedControlOverThePanelAndAPressHidesIt) {
    MakeButton("Left", panel, {-200, 0});
    // Larger than the 120 by 60 default, so the outline has to take its size from the focused
    // control.
    Button* right = MakeButton("Right", panel, {200, 0}, {160, 80});
    // Made after the button that gets the focus, so the outline must be placed behind this one in
    // the sibling order to be drawn over it.
    MakeButton("Later", panel, {0, -200});
    group->highlightColor = Color(0.1f, 0.9f, 0.2f, 1.0f);
    Right();
    Right();
    ASSERT_EQ(Focused(), "Right");
    const SceneObject* frame = highlight().frame();
    ASSERT_TRUE(frame && frame->activeInHierarchy());
    EXPECT_EQ(frame->transform()->parent(), panel->transform());
    EXPECT_EQ(frame->transform()->GetSiblingIndex(), panel->transform()->childCount() - 1)
        << "drawn over every control of the panel";
    const engine::Rect outline = frame->GetComponent<RectTransform>()->screenRect();
    const engine::Rect control = right->GetComponent<RectTransform>()->screenRect();
    // The outline stands out from the control by kOutset on each of the four sides.
    EXPECT_NEAR(outline.xMin(), control.xMin() - FocusHighlight::kOutset, 0.01f);
    EXPECT_NEAR(outline.xMax(), control.xMax() + FocusHighlight::kOutset, 0.01f);
    EXPECT_NEAR(outline.yMin(), control.yMin() - FocusHighlight::kOutset, 0.01f);
    EXPECT_NEAR(outline.yMax(), control.yMax() + FocusHighlight::kOutset, 0.01f);
    bool tinted = false;
    // The frame may hold several images. None of them may catch a press meant for the control
    // below, but only one needs the group's colour.
    for (const Image* image : frame->GetComponentsInChildren<Image>()) {
        EXPECT_FALSE(image->raycastTarget) << "the outline never takes a press";
        tinted = tinted || image->color == group->highlightColor;
    }
    EXPECT_TRUE(tinted) << "the band has the group's colour";

    script.Click({640, 650});
    Frames(2);
    EXPECT_FALSE(highlight().shown()) << "a mouse press hides the outline";
    EXPECT_FALSE(FocusNavigator::current().navigating());
    script.Tap(3, {640, 650});
    Frames(2);
    // Brings the outline back, so that the second tap has something to hide.
    Right();
    EXPECT_TRUE(highlight().shown());
    script.Tap(3, {640, 650});
    Frames(2);
    EXPECT_FALSE(highlight().shown()) << "so does a finger";
}

// A linked branch puts controls from another canvas into the group's search. Play lies on the
// panel and Settings on the bar, so one push upwards has to compare positions across both
// canvases.
TEST_F(FocusNavigatorTest, ALinkedBranchOnAnotherCanvasJoinsTheGroupAndCarriesTheOutline) {
    MakeButton("Play", panel, {0, -200});
    SceneObject* bar = MakeCanvas("Top Bar", 1);
    Button* settings = MakeButton("Settings", bar, {500, 300});
    group->linkedBranches.emplace_back(bar);
    Right();
    ASSERT_EQ(Focused(), "Play");
    Push(0.0f, 1.0f);
    EXPECT_EQ(Focused(), "Settings");
    ASSERT_TRUE(highlight().shown());
    // The frame changes its parent along with the focus; left on the panel, it would lie on a
    // lower canvas than the button it surrounds.
    EXPECT_EQ(highlight().frame()->transform()->parent(), bar->transform())
        << "outlined on the bar's canvas, over its widgets";
    EXPECT_TRUE(highlight().frame()->GetComponent<RectTransform>()->screenRect().Contains(
        settings->GetComponent<RectTransform>()->screenRect().center()));
}

TEST_F(FocusNavigatorTest, AFocusedSliderStepsAlongItsAxisAndLetsTheFocusGoAcross) {
    MakeButton("Above", panel, {0, 150});
    SceneObject* track = Widget("Volume", panel, {0, 0}, {400, 40});
    auto* slider = track->AddComponent<Slider>();
    slider->SetMaxValue(100.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(50.0f);
    group->firstSelected = slider;
    // This push only reveals the focus and leaves the value at 50, so the next one is the first to
    // move the slider.
    Right();
    ASSERT_EQ(Focused(), "Volume");
    Right();
    // Each push along the slider's axis moves it by 10: from 50 to 60, then two pushes to the left
    // go through 50 to 40.
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    Push(-1.0f, 0.0f);
    Push(-1.0f, 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    PressButton("Submit");
    EXPECT_FLOAT_EQ(slider->value(), 40.0f) << "Submit leaves a slider alone";
    // A push across the slider's axis is not taken as a value change, so it moves the focus to the
    // button above.
    Push(0.0f, 1.0f);
    EXPECT_EQ(Focused(), "Above");
}

} // namespace
