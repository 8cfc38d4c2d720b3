#include "MissionSession.h"

#include "game/firefighter/Abilities.h"
#include "packages/camera_rig/OrbitCamera.h"

#include <cmath>

namespace {

using engine::Vector2;

/// How far the walking view turns for what a player's hand does: a mouse dragged across the view, a
/// finger swiped over it.
class LookPlayTest : public testing_support::MissionSession {
protected:
    static constexpr Vector2 kLookSpot{640.0f, 450.0f};

    camera_rig::OrbitCamera& WalkingView() {
        return *engine::Find::ObjectOfTypeIncludingInactive<game::Abilities>()->cam_Simple;
    }
    static float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }
};

TEST_F(LookPlayTest, AMouseDragAndAFingerSwipeTurnTheWalkingViewByTheirDistance) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(1));
    Step(30);
    camera_rig::OrbitCamera& view = WalkingView();

    // 600 px of mouse motion with the button held, 20 px a frame.
    script.MoveMouse(kLookSpot);
    script.PressMouseButton(0);
    Step(2);
    const float beforeMouse = view.xAxis.value;
    for (int i = 1; i <= 30; ++i) {
        script.MoveMouse(kLookSpot + Vector2(20.0f * static_cast<float>(i), 0.0f));
        Step();
    }
    script.ReleaseMouseButton(0);
    Step(2);
    EXPECT_NEAR(Turned(beforeMouse, view.xAxis.value), 90.0f, 5.0f) << "0.15° a pixel";

    // A 300 px swipe on the camera area, 15 px a frame.
    script.BeginTouch(0, kLookSpot);
    Step(2);
    const float beforeSwipe = view.xAxis.value;
    for (int i = 1; i <= 20; ++i) {
        script.MoveTouch(0, kLookSpot - Vector2(15.0f * static_cast<float>(i), 0.0f));
        Step();
    }
    script.EndTouch(0);
    Step(2);
    EXPECT_LE(Turned(beforeSwipe, view.xAxis.value), -45.0f);
}

} // namespace
