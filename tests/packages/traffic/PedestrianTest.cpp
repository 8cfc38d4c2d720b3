/*
 * Drives a pedestrian along a sidewalk in a headless world and checks its position, its direction
 * and the "Speed" value it feeds to its animator. The helper builds the walker and puts it at the
 * path's first point; each test then advances the simulation and reads the x coordinate, which
 * equals the distance walked because the sidewalks run along +X from zero.
 */
#include "TrafficScene.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "packages/traffic/Pedestrian.h"

#include <memory>

namespace {

using traffic_testing::TrafficTest;

class PedestrianTest : public TrafficTest {
protected:
    traffic::Pedestrian* MakePedestrian(traffic::TrafficLane* sidewalk) {
        engine::SceneObject* body = Make("pedestrian");
        // The animator sits on a child model, not on the body that carries the pedestrian, and is
        // set up before the pedestrian component is added.
        engine::SceneObject* model = Make("model", body);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters = {{"Speed", engine::AnimatorControllerParameterType::Float}};
        controller->layers = {{"Base", 1.0f, {{"Walk", 1.0f}}}};
        model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        auto* pedestrian = body->AddComponent<traffic::Pedestrian>();
        pedestrian->PlaceOnPath(sidewalk, 0);
        return pedestrian;
    }
    static float X(const traffic::Pedestrian* p) { return p->transform()->position().x; }
};

TEST_F(PedestrianTest, WalksTheSidewalkAndTurnsRoundAtItsEnds) {
    traffic::TrafficLane* sidewalk = MakeLane({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    traffic::Pedestrian* pedestrian = MakePedestrian(sidewalk);
    pedestrian->walkSpeed = 1.0f;
    Simulate(3.0f);
    EXPECT_NEAR(X(pedestrian), 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(pedestrian->anim->GetFloat("Speed"), 1.0f);
    // Five seconds at 1 unit per second on a path 4 long: 4 out and 1 back, so x is 3 again.
    Simulate(2.0f);
    EXPECT_NEAR(X(pedestrian), 3.0f, 0.05f); // reached the end at 4 and came back
    EXPECT_EQ(pedestrian->direction, -1);
}

TEST_F(PedestrianTest, StopsWalkingWhileDisabledAndWalksOnWhenEnabled) {
    traffic::TrafficLane* sidewalk = MakeLane({{0, 0, 0}, {20, 0, 0}});
    traffic::Pedestrian* pedestrian = MakePedestrian(sidewalk);
    Simulate(1.0f);
    const float before = X(pedestrian);
    EXPECT_GT(before, 1.0f);
    pedestrian->SetEnabled(false);
    Simulate(2.0f);
    // Exact equality, since a disabled walker must not move at all.
    EXPECT_FLOAT_EQ(X(pedestrian), before);
    EXPECT_FLOAT_EQ(pedestrian->anim->GetFloat("Speed"), 0.0f);
    pedestrian->SetEnabled(true);
    Simulate(1.0f);
    EXPECT_GT(X(pedestrian), before + 1.0f);
    EXPECT_GT(pedestrian->anim->GetFloat("Speed"), 0.0f);
}

} // namespace
