/*
 * Drives the event system with scripted mouse and touch input over a small HUD and checks what is
 * hit, clicked, focused and dragged. A test sets the input on the script, then runs frames, and
 * only then reads the outcome from click counters, the selection or a journal. Recorder components
 * write that journal, so the tests can compare the exact order of events and the object that
 * received them. The fixture's positions are screen pixels on a 1280x720 canvas, with widgets
 * placed as offsets from its centre.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Notes every pointer event it takes as "object:Event".
class Recorder : public Component, public PointerHandler {
public:
    // The journal is only pointed to and shared by several recorders, so it must outlive them.
    Recorder(std::vector<std::string>* journal, std::vector<PointerEvent> handles)
        : journal_(journal), handles_(std::move(handles)) {}

    // Claims just the events in the list, so a test can let a child take presses while the drag
    // events go on to its parent.
    bool HandlesPointerEvent(PointerEvent event) const override {
        return std::find(handles_.begin(), handles_.end(), event) != handles_.end();
    }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const char* event) { journal_->push_back(name() + ":" + event); }
    std::vector<std::string>* journal_;
    std::vector<PointerEvent> handles_;
};

const std::vector<PointerEvent> kEverything = {
    PointerEvent::Down, PointerEvent::Up,        PointerEvent::Click, PointerEvent::Enter,
    PointerEvent::Exit, PointerEvent::BeginDrag, PointerEvent::Drag,  PointerEvent::EndDrag};

/// A HUD: a full-screen look area, a water and a siren button (the water button has a label), a
/// decoration over the water button that pointers ignore, and a popup on a higher canvas.
class EventSystemTest : public testing_support::UiWorld {
protected:
    // The centre is (640, 360), so a button offset by 300 sits at x 940 and one offset by -300 at
    // x 340. The empty point lies clear of the buttons and the popup, but the full-screen look
    // area is still under it.
    static constexpr Vector2 kWater{940, 360};
    static constexpr Vector2 kSiren{340, 360};
    static constexpr Vector2 kPopup{640, 360};
    static constexpr Vector2 kEmpty{640, 100};

    // These members are initialised in the order they are declared, and that order matters: the
    // label needs the water button as its parent, the popup needs its canvas, and siblings made
    // later lie over earlier ones.
    EventSystem& events = EventSystem::current();
    SceneObject* look = MakeLook();
    SceneObject* water = MakeButton("Water", {300, 0});
    SceneObject* label = MakeLabel();
    SceneObject* decor = Widget("Decor", canvasObject, {300, 0}, {100, 100});
    SceneObject* siren = MakeButton("Siren", {-300, 0});
    SceneObject* popupCanvas = MakeCanvas("Popups", 5);
    SceneObject* popup = Widget("Popup", popupCanvas, {0, 0}, {200, 200});
    int waterClicks = 0;
    int sirenClicks = 0;

    // The decoration covers the water button exactly and was made after it, so as a raycast target
    // it would be hit first.
    void SetUp() override {
        decor->GetComponent<Image>()->raycastTarget = false;
        water->GetComponent<Button>()->onClick.AddListener([this] { ++waterClicks; });
        siren->GetComponent<Button>()->onClick.AddListener([this] { ++sirenClicks; });
    }

    // Anchors at opposite corners with a zero size stretch the rectangle over the whole canvas.
    SceneObject* MakeLook() {
        SceneObject* object = Widget("Look", canvasObject, {0, 0}, {0, 0});
        object->SetTag("CameraControl");
        auto* rect = object->GetComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        return object;
    }

    // The label is smaller than its button: it covers y 345 to 375 while the button covers 310 to
    // 410, so a point can be on the button alone.
    SceneObject* MakeLabel() {
        SceneObject* object = Make("Label", water);
        Rect(object, {0, 0}, {60, 30});
        object->AddComponent<TextLabel>();
        return object;
    }

    SceneObject* MakeButton(const std::string& name, Vector2 position) {
        SceneObject* object = Widget(name, canvasObject, position, {100, 100});
        object->SetTag("HUD");
        object->AddComponent<Button>();
        return object;
    }

    // Keeps the raycast order, topmost first, and joins name and tag so that one comparison covers
    // both.
    std::vector<std::string> Hits(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events.RaycastAll(point)) {
            names.push_back(hit.gameObject->name() + "/" + hit.tag);
        }
        return names;
    }

    // Input set on the script takes effect in the frame that follows, so each of these three
    // helpers ends by running one. Using them in turn puts press, move and release in separate
    // frames.
    void Press(Vector2 at) {
        script.MoveMouse(at);
        script.PressMouseButton();
        Frame();
    }
    void MoveTo(Vector2 at) {
        script.MoveMouse(at);
        Frame();
    }
    void Release() {
        script.ReleaseMouseButton();
        Frame();
    }
};

// The label comes before the button that holds it, and the popup's higher canvas comes before the
// look area. The decoration is missing because it is no raycast target, and a point off the screen
// hits nothing.
TEST_F(EventSystemTest, RaycastFindsWidgetsTopmostFirst) {
    EXPECT_EQ(Hits(kWater), (std::vector<std::string>{"Label/Untagged", "Water/HUD", "Look/CameraControl"}));
    EXPECT_EQ(Hits(kPopup), (std::vector<std::string>{"Popup/Untagged", "Look/CameraControl"}));
    EXPECT_TRUE(Hits({-5, 100}).empty());

    // A later sibling draws over an earlier one.
    Widget("Badge", canvasObject, {300, 0}, {20, 20});
    EXPECT_EQ(Hits(kWater).front(), "Badge/Untagged");
}

TEST_F(EventSystemTest, RaycastSkipsWhatCannotBeHit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and work on the
        // widget passed in.
        void (*hide)(SceneObject* popup);
        bool hit;
    };
    const std::vector<Case> cases = {
        {"inactive", [](SceneObject* p) { p->SetActive(false); }, false},
        {"disabled graphic", [](SceneObject* p) { p->GetComponent<Image>()->SetEnabled(false); }, false},
        {"not a raycast target", [](SceneObject* p) { p->GetComponent<Image>()->raycastTarget = false; },
         false},
        {"group lets hits through",
         [](SceneObject* p) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
        {"transparent", [](SceneObject* p) { p->AddComponent<CanvasGroup>()->alpha = 0.0f; }, true},
    };
    for (const Case& c : cases) {
        // Made after the popup on the same canvas, the probe lies on top of it. When the probe
        // cannot be hit, the popup is still there, so the list is not empty and front() is valid.
        SceneObject* probe = Widget("Probe", popupCanvas, {0, 0}, {200, 200});
        c.hide(probe);
        EXPECT_EQ(Hits(kPopup).front() == "Probe/Untagged", c.hit) << c.name;
        // Takes the probe out of the way, or it would cover the same spot in the following cases.
        probe->SetActive(false);
    }
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOverTheSameWidget) {
    struct Case {
        const char* name;
        Vector2 press, release;
        int water, siren;
    };
    // In the last case the press lands on the label at y 365 and the release on the bare button at
    // y 400. Both lead to the water button, so it counts as one click.
    const std::vector<Case> cases = {
        {"press and release on water", kWater, kWater, 1, 0},
        {"press on water, release on siren", kWater, kSiren, 0, 0},
        {"press on empty space, release on water", kEmpty, kWater, 0, 0},
        {"press on the label, release on the button", kWater + Vector2(0, 5), kWater + Vector2(0, 40), 1, 0},
    };
    for (const Case& c : cases) {
        // The fixture lives through the whole table, so the counters start again for each case.
        waterClicks = sirenClicks = 0;
        Press(c.press);
        MoveTo(c.release);
        Release();
        EXPECT_EQ(waterClicks, c.water) << c.name;
        EXPECT_EQ(sirenClicks, c.siren) << c.name;
    }
}

TEST_F(EventSystemTest, ALockedButtonIsNotClicked) {
    struct Case {
        const char* name;
        bool buttonInteractable, groupInteractable;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"interactable", true, true, 1},
        {"button switched off", false, true, 0},
        {"group switched off", true, false, 0},
    };
    // One group stays on the button for the whole table, so each case sets both switches anew.
    auto* group = water->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        waterClicks = 0;
        water->GetComponent<Button>()->interactable = c.buttonInteractable;
        group->interactable = c.groupInteractable;
        script.Click(kWater);
        Frames(2);
        EXPECT_EQ(waterClicks, c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, AFingerTapClicksAndACanceledTouchDoesNot) {
    script.Tap(3, kWater);
    Frames(2);
    EXPECT_EQ(waterClicks, 1);

    // The count stays at 1 from the tap before. A canceled touch must end without a click, and its
    // pointer must be gone after the frame.
    script.BeginTouch(3, kWater);
    Frame();
    script.CancelTouch(3);
    Frame();
    EXPECT_EQ(waterClicks, 1);
    EXPECT_EQ(events.pointer(3), nullptr);
}

TEST_F(EventSystemTest, TheMouseRestsWhileFingersAreDown) {
    // The finger stays down on the empty spot during the mouse click, and that alone keeps the
    // button from being clicked.
    script.BeginTouch(0, kEmpty);
    Frame();
    script.Click(kWater);
    Frames(2);
    EXPECT_EQ(waterClicks, 0);
}

TEST_F(EventSystemTest, ThePressedInteractableControlHasTheFocus) {
    EXPECT_EQ(events.currentSelectedName(), "");
    script.Click(kWater);
    Frames(2);
    EXPECT_EQ(events.currentSelectedName(), "Water");

    // Clicking a locked control does not leave the focus where it was: water loses it and siren
    // does not get it.
    siren->GetComponent<Button>()->interactable = false;
    script.Click(kSiren);
    Frames(2);
    EXPECT_EQ(events.currentSelectedName(), "");

    events.SetSelectedGameObject(siren);
    EXPECT_EQ(events.currentSelectedGameObject().Get(), siren);
    // The look area is under this point, yet it is no control, so the click clears a selection
    // that was set by code.
    script.Click(kEmpty);
    Frames(2);
    EXPECT_FALSE(events.currentSelectedGameObject());
}

// The pointer is over the label, which has no handler, so the events climb to its parent, the
// water button. A click is reported after the release that completes it.
TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerInOrder) {
    water->AddComponent<Recorder>(&journal, kEverything);
    MoveTo(kWater);
    script.PressMouseButton();
    Frame();
    Release();
    MoveTo(kEmpty);
    EXPECT_EQ(journal, (std::vector<std::string>{"Water:Enter", "Water:Down", "Water:Up", "Water:Click",
                                                 "Water:Exit"}));
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndDraggingSomethingElseCancelsTheClick) {
    SceneObject* list = Widget("List", canvasObject, {0, -250}, {400, 200});
    // The list takes only drag events and the item only presses, so one gesture is split between
    // parent and child.
    list->AddComponent<Recorder>(
        &journal,
        std::vector<PointerEvent>{PointerEvent::BeginDrag, PointerEvent::Drag, PointerEvent::EndDrag});
    SceneObject* item = Widget("Item", list, {0, 0}, {100, 100});
    item->AddComponent<Recorder>(
        &journal, std::vector<PointerEvent>{PointerEvent::Down, PointerEvent::Up, PointerEvent::Click});
    const Vector2 at{640, 110};
    Press(at);
    // Five pixels are too few to start a drag, so the journal still holds just the press.
    MoveTo(at + Vector2(5, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Item:Down"}));
    // Twenty pixels start the drag, and the item gets its release at once. The pointer ends at x
    // 670, still on the item that spans 590 to 690, so the missing click is due to the drag. The
    // repeated position adds no drag event, which leaves one for 20 and one for 30.
    MoveTo(at + Vector2(20, 0));
    MoveTo(at + Vector2(20, 0));
    MoveTo(at + Vector2(30, 0));
    Release();
    EXPECT_EQ(journal, (std::vector<std::string>{"Item:Down", "List:BeginDrag", "Item:Up", "List:Drag",
                                                 "List:Drag", "List:EndDrag"}));
}

// Here the pressed and the dragged widget are the same, so the drag does not cost it the click.
// The stick spans x 540 to 740, so the release at 680 is over it, and the drag ends after the
// click.
TEST_F(EventSystemTest, TheDraggedWidgetStillClicksWhenReleasedOverItself) {
    SceneObject* stick = Widget("Stick", canvasObject, {0, -250}, {200, 200});
    stick->AddComponent<Recorder>(&journal, kEverything);
    Press({640, 110});
    MoveTo({680, 110});
    Release();
    EXPECT_EQ(journal, (std::vector<std::string>{"Stick:Enter", "Stick:Down", "Stick:BeginDrag", "Stick:Drag",
                                                 "Stick:Up", "Stick:Click", "Stick:EndDrag"}));
}

TEST_F(EventSystemTest, IsPointerOverGameObjectAsksForTheMouseOrAFinger) {
    // The look area counts as a widget here, so the spot without buttons still answers true.
    MoveTo(kEmpty);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    MoveTo({-10, -10});
    EXPECT_FALSE(events.IsPointerOverGameObject());
    script.BeginTouch(2, kWater);
    Frame();
    // A finger is asked for by its id. The mouse is still off the screen, and finger 5 has not
    // touched.
    EXPECT_TRUE(events.IsPointerOverGameObject(2));
    EXPECT_FALSE(events.IsPointerOverGameObject(5));
}

TEST_F(EventSystemTest, ASliderFollowsThePointerAlongItsTrack) {
    SceneObject* object = Widget("Volume", popupCanvas, {0, -250}, {200, 20});
    auto* slider = object->AddComponent<Slider>();
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    // The track runs from x 540 to 740, so 590 is 50 of 200 pixels along, a quarter of the 0 to
    // 100 range.
    Press({590, 110});
    EXPECT_EQ(slider->value(), 25.0f);
    MoveTo({720, 110});
    // This point lies past the end of the track. The slider keeps following the held pointer and
    // stops at its maximum.
    MoveTo({800, 110});
    Release();
    EXPECT_EQ(slider->value(), 100.0f);
    EXPECT_EQ(events.currentSelectedName(), "Volume");
}

} // namespace
