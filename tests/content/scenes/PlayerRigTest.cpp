/*
 * Drives the walking camera's zoom with scripted touches and wheel turns, and reads the result
 * from the camera's orbits. The fixture opens the tutorial and finds the camera through the
 * player's abilities, then the zoom control on that camera. Each gesture is followed by simulated
 * time, so the tests measure where the view comes to rest and not a point on the way.
 */
#include "content/scenes/ShippedGameTest.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Find.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/ZoomControl.h"
#include "game/missions/GameManager.h"
#include "packages/camera_rig/OrbitCamera.h"

#include <gtest/gtest.h>

namespace {

using camera_rig::OrbitCamera;

/// The tutorial yard as it ships, with the walking view's zoom the player pinches and scrolls.
class PlayerRigZoomTest : public scene_testing::ShippedGameTest {
protected:
    // May be initialised here because the world belongs to the base class, which is built before
    // these members.
    engine::ScriptedInput& input = world.Service<engine::InputSystem>().scripted();
    game::ZoomControl* zoom = nullptr;
    OrbitCamera* walking = nullptr;

    void SetUp() override {
        // The base set-up has to come first, as it prepares the world that Open works on. A failed
        // ASSERT in here keeps the test body from running, so the tests can use both pointers
        // unchecked.
        ShippedGameTest::SetUp();
        Open(game::GameManager::TUTORIAL);
        const game::Abilities* abilities = engine::Find::ObjectOfType<game::Abilities>();
        ASSERT_NE(abilities, nullptr);
        walking = abilities->cam_Simple.Get();
        ASSERT_NE(walking, nullptr);
        zoom = walking->GetComponent<game::ZoomControl>();
        ASSERT_NE(zoom, nullptr);
    }

    // The middle orbit's radius stands for the distance of the whole view.
    float Distance() const { return walking->orbits[OrbitCamera::kMiddle].radius; }

    /// Two fingers on the view `from` pixels apart move to `to` apart over a third of a second,
    /// lift, and the view is given a second to settle.
    void Pinch(float from, float to) {
        const engine::Vector2 centre{640.0f, 400.0f};
        constexpr int kSteps = 20;
        // The fingers sit evenly around the centre: 150 pixels apart puts them at x 565 and 715.
        input.BeginTouch(5, centre - engine::Vector2(from / 2, 0));
        input.BeginTouch(6, centre + engine::Vector2(from / 2, 0));
        Frame();
        for (int i = 1; i <= kSteps; ++i) {
            // Moves in equal steps and lands exactly on the target: from 150 to 450, step 10 gives
            // 300 and step 20 gives 450.
            const float apart = from + (to - from) * static_cast<float>(i) / kSteps;
            input.MoveTouch(5, centre - engine::Vector2(apart / 2, 0));
            input.MoveTouch(6, centre + engine::Vector2(apart / 2, 0));
            Frame();
        }
        input.EndTouch(5);
        input.EndTouch(6);
        Simulate(1.0f);
    }
};

TEST_F(PlayerRigZoomTest, PinchingMovesTheWalkingViewInAndOutWithinItsLimits) {
    EXPECT_EQ(zoom->cam_Character.Get(), walking);
    const float start = Distance();
    Pinch(150, 450);
    const float in = Distance();
    EXPECT_LT(in, start * 0.8f) << "spreading the fingers brings the view visibly in";
    EXPECT_GE(in, zoom->minDistance);
    Pinch(450, 150);
    EXPECT_GT(Distance(), in * 1.25f) << "closing them takes it back out";
    // Repeated wide pinches push against the limit, which is why an exact match is expected
    // afterwards.
    for (int i = 0; i < 6; ++i) {
        Pinch(100, 700);
    }
    EXPECT_FLOAT_EQ(Distance(), zoom->minDistance);
    // The upper and lower orbits shrink with the middle one, so at the limit their heights equal
    // the smallest distance, above and below.
    EXPECT_FLOAT_EQ(walking->orbits[OrbitCamera::kTop].height, zoom->minDistance);
    EXPECT_FLOAT_EQ(walking->orbits[OrbitCamera::kBottom].height, -zoom->minDistance);
}

TEST_F(PlayerRigZoomTest, WheelNotchesMoveTheWalkingViewVisiblyUpToItsLimit) {
    const float start = Distance();
    for (const float notch : {0.1f, -0.1f}) {
        SCOPED_TRACE(notch);
        const float before = Distance();
        // A notch of 0.1 becomes a scroll of 1. The two turns are opposite, so the view must end
        // where it began.
        input.Scroll({0.0f, notch * 10.0f});
        Frame();
        Simulate(1.0f);
        EXPECT_NEAR(std::abs(Distance() - before), 0.5f, 0.05f) << "one notch";
    }
    EXPECT_NEAR(Distance(), start, 0.05f);
    // At about half a unit each, twenty notches cover up to 10 units, and the view must stop at
    // its limit.
    for (int i = 0; i < 20; ++i) {
        input.Scroll({0.0f, 1.0f});
        Frame();
        Frame();
    }
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(Distance(), zoom->maxDistance);
}

} // namespace
