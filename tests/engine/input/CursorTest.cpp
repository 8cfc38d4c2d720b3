/*
 * Checks what capturing the mouse changes: its position stands still, its movement still feeds the
 * axes, and widgets no longer receive it while the game still sees its buttons. Scripted events
 * take effect at the next Frame, whereas switching the capture reaches the input sources at once.
 * A source can also end the capture by reporting CursorReleased.
 */
#include "engine/ui/UiWorld.h"

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <vector>

using namespace engine;

namespace {

/// Remembers what the input system told it about the capture.
class CaptureSource : public InputSource {
public:
    // Owned by the test; the source only appends to it.
    std::vector<bool>* heard;
    std::vector<InputEvent> next;
    explicit CaptureSource(std::vector<bool>* journal) : heard(journal) {}
    void Poll(std::vector<InputEvent>& events) override {
        events.insert(events.end(), next.begin(), next.end());
        // Cleared after the copy, so each queued event is reported by one poll only.
        next.clear();
    }
    void SetMouseCaptured(bool captured) override { heard->push_back(captured); }
};

/// A screen with one button in the middle.
class CursorTest : public testing_support::UiWorld {
protected:
    static constexpr Vector2 kButton{640, 360};
    EventSystem& events = EventSystem::current();
    SceneObject* button = MakeButton();
    int clicks = 0;

    SceneObject* MakeButton() {
        SceneObject* object = Widget("Water", canvasObject, {0, 0}, {100, 100});
        // The listener is attached while the fixture is still being built, before `clicks` is set
        // to 0; it touches the counter only when a click comes.
        object->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        return object;
    }
};

TEST_F(CursorTest, CapturedMouseOnlyMovesAndKeepsItsPlace) {
    script.MoveMouse({100, 200});
    Frame();
    EXPECT_FALSE(Cursor::captured());
    Cursor::SetCaptured(true);
    EXPECT_TRUE(Cursor::captured());
    script.MoveMouseBy({30, -10});
    script.MoveMouse({900, 50}); // a device that still reports a place: it is not taken
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    // The script's own place is still 100 after the relative move, so going to 900 adds 800 to the
    // 30. At 0.1 per unit the axis reads 83.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), (30.0f + 800.0f) * 0.1f);
    Frames(3);
    EXPECT_TRUE(Cursor::captured()) << "headless, the flag holds";
    Cursor::SetCaptured(false);
    script.MoveMouse({300, 300});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));
}

TEST_F(CursorTest, CapturedMouseIsNotRoutedToWidgets) {
    script.MoveMouse(kButton);
    Frame();
    // The pointer must be over the button first, so that the empty pointerEnter below shows it was
    // made to leave.
    ASSERT_TRUE(events.IsPointerOverGameObject());
    Cursor::SetCaptured(true);
    // A scripted click spans two frames: the press arrives in the first and the release in the
    // second.
    script.Click(kButton);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the game still sees the button";
    EXPECT_FALSE(events.IsPointerOverGameObject());
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 0);
    ASSERT_NE(events.pointer(kMousePointerId), nullptr);
    EXPECT_FALSE(events.pointer(kMousePointerId)->pointerEnter) << "it left the widget";

    Cursor::SetCaptured(false);
    // The same click now counts, so the zero above came from the capture and not from a missed
    // button.
    script.Click(kButton);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CursorTest, CaptureIsLostWhenADeviceGivesItBack) {
    std::vector<bool> heard;
    // The input system takes ownership and returns the source it was given as its base type, which
    // makes the downcast valid.
    auto& device = static_cast<CaptureSource&>(
        world.Service<InputSystem>().AddSource(std::make_unique<CaptureSource>(&heard)));
    Cursor::SetCaptured(true);
    Cursor::SetCaptured(true);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "told once per change";

    // Order matters within the one poll. The move to (5, 5) comes while still captured and is not
    // taken, then the release frees the mouse, and the move to (50, 60) sets the position.
    device.next = {InputEvent::MouseMove({5, 5}, {1, 1}), InputEvent::CursorReleased(),
                   InputEvent::MouseMove({50, 60}, {45, 55})};
    Frame();
    EXPECT_FALSE(Cursor::captured());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60)) << "free again within the frame";
    Frames(2);
    EXPECT_FALSE(Cursor::captured()) << "taken again only when asked";

    // A source added while captured is told at once.
    Cursor::SetCaptured(true);
    std::vector<bool> late;
    world.Service<InputSystem>().AddSource(std::make_unique<CaptureSource>(&late));
    EXPECT_EQ(late, std::vector<bool>{true});
}

} // namespace
