/*
 * Feeds the on-screen stick with pointer events, scripted touches and scripted axes, then checks
 * the input vector, the handle image and the arrows. The fixture steps the scene once before each
 * test. Tests then call the stick's handlers directly or let a stepped frame deliver the input.
 * Pointer positions are built around kStickCentre, and a drag of 100 units from there gives an
 * input of length 1.
 */
#include "FirefighterScene.h"

#include "engine/ui/PointerEventData.h"

#include <cmath>
#include <vector>

namespace {

using engine::Vector2;

class JoystickTest : public testing_support::FirefighterScene {
protected:
    void SetUp() override { Step(); }

    engine::PointerEventData PointerAt(Vector2 position) {
        engine::PointerEventData pointer;
        pointer.position = position;
        return pointer;
    }
    Vector2 HandlePosition() { return stick->joystickImage->rectTransform()->anchoredPosition(); }
};

TEST_F(JoystickTest, FindsItsImagesAndIsTheCurrentStick) {
    EXPECT_EQ(game::Joystick::Current().Get(), stick);
    EXPECT_EQ(stick->backgroundImage->name(), "Joystick");
    EXPECT_EQ(stick->joystickImage->name(), "Handle");
    EXPECT_EQ(stick->arrowsImage->name(), "Arrows");
}

TEST_F(JoystickTest, DragGivesAVectorOfAtMostUnitLength) {
    struct Case {
        Vector2 offset;
        engine::Vector3 input;
    };
    // The offset is divided by 100 and its length capped at 1 with the direction kept: {300, 400}
    // has length 500 and becomes 0.6 and 0.8. Screen y ends up in the input's z.
    const std::vector<Case> cases = {
        {{50, 0}, {0.5f, 0, 0}},
        {{0, -25}, {0, 0, -0.25f}},
        {{300, 0}, {1, 0, 0}},
        {{300, 400}, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        stick->OnDrag(PointerAt(kStickCentre + c.offset));
        EXPECT_NEAR(stick->inputVector.x, c.input.x, 1e-5f);
        EXPECT_FLOAT_EQ(stick->inputVector.y, 0.0f);
        EXPECT_NEAR(stick->inputVector.z, c.input.z, 1e-5f);
        // The handle moves 200 / 3 units at full input, so an input of 0.5 puts it 33.3 units from
        // the centre.
        EXPECT_NEAR(HandlePosition().x, c.input.x * 200 / 3, 1e-3f);
        EXPECT_NEAR(HandlePosition().y, c.input.z * 200 / 3, 1e-3f);
        EXPECT_FALSE(stick->arrowsImage->enabled());
    }
}

TEST_F(JoystickTest, DragIsMeasuredFromTheMiddleOfABasePivotedOnItsCorner) {
    auto& base = *stickObject->GetComponent<engine::RectTransform>();
    // Pivoting on the corner makes the anchored position that corner, while the middle lies 100
    // units further in on both axes. A pointer at {50, 150} from the corner is therefore {-50, 50}
    // from the middle.
    const Vector2 corner = kStickCentre - Vector2(100, 100);
    base.anchorMin = base.anchorMax = base.pivot = {0, 0};
    base.SetAnchoredPosition(corner);
    stick->OnDrag(PointerAt(corner + Vector2(50, 150)));
    EXPECT_NEAR(stick->inputVector.x, -0.5f, 1e-5f);
    EXPECT_NEAR(stick->inputVector.z, 0.5f, 1e-5f);
}

TEST_F(JoystickTest, ReleasedStickGlidesToZeroInHalfASecond) {
    stick->OnPointerDown(PointerAt(kStickCentre + Vector2(0, 300)));
    stick->OnPointerUp(PointerAt(kStickCentre));
    EXPECT_TRUE(stick->dropToZero);
    EXPECT_EQ(HandlePosition(), Vector2(0, 0));
    EXPECT_TRUE(stick->arrowsImage->enabled());
    // After 24 frames some input must be left, and the 25th brings it to zero. The flag is
    // expected to clear only by the frame after that.
    Step(24);
    EXPECT_GT(stick->inputVector.z, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(stick->inputVector.z, 0.0f);
    Step();
    EXPECT_FALSE(stick->dropToZero);
}

TEST_F(JoystickTest, NewPressIsNotPulledDownByAnEarlierRelease) {
    stick->OnPointerDown(PointerAt(kStickCentre + Vector2(100, 0)));
    stick->OnPointerUp(PointerAt(kStickCentre));
    // Five frames leave the glide unfinished, so if it ran on through the second press, x would
    // end up below 1.
    Step(5);
    stick->OnPointerDown(PointerAt(kStickCentre + Vector2(100, 0)));
    Step(10);
    EXPECT_FLOAT_EQ(stick->inputVector.x, 1.0f);
}

TEST_F(JoystickTest, FingerOnTheScreenDrivesTheStick) {
    script.BeginTouch(0, kStickCentre + Vector2(0, 50));
    Step();
    EXPECT_NEAR(stick->inputVector.z, 0.5f, 1e-5f);
    script.EndTouch(0);
    Step();
    EXPECT_TRUE(stick->dropToZero);
}

TEST_F(JoystickTest, CentredStickFallsBackToTheKeyboardAxes) {
    script.SetAxis("Horizontal", -1.0f);
    script.SetAxis("Vertical", 1.0f);
    Step();
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    // Each axis falls back on its own: x now comes from the stick, while z is still zero and keeps
    // reading the keyboard.
    stick->inputVector = {0.5f, 0, 0};
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    stick->canControl = false;
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

} // namespace
