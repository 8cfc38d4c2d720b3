/*
 * Runs cars along lanes made of corner points and checks where they stop, what they stop for and
 * how closely they follow the line. Each test builds a lane, places a car on its first point,
 * steps the world and then compares positions and speed. Lights are attached to lane points, while
 * obstacles, walkers and other cars are physics bodies in the car's way. Positions are those of
 * the car's origin, so checks on its bumper add half the body length.
 */
#include "TrafficScene.h"

#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace {

using traffic::TrafficLight;
using traffic_testing::TrafficTest;

/// Distance from `p` to the polyline through `corners` (closed when `loop`).
float DistanceToLane(const traffic::TrafficLane& lane, const engine::Vector3& p) {
    float best = 1e9f;
    const int n = lane.pointCount();
    // An open lane of n points has n - 1 segments; a closed one has one more, from the last point
    // back to the first.
    const int segments = lane.loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const engine::Vector3 a = lane.points[static_cast<std::size_t>(i)].position;
        // The modulo matters only for the closing segment: with 4 points, i = 3 pairs point 3 with
        // point 0.
        const engine::Vector3 b = lane.points[static_cast<std::size_t>((i + 1) % n)].position;
        const engine::Vector3 ab = b - a;
        // Projects p onto the segment as a fraction of its length and clamps it to the ends, so a
        // point beyond a corner is measured to that corner. Consecutive points must differ, or the
        // division is by zero.
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, engine::VectorMath::Distance(p, a + ab * t));
    }
    return best;
}

TEST_F(TrafficTest, CarWaitsAtARedLightAndGoesOnGreen) {
    traffic::TrafficLane* lane = MakeLane({{0, 0, 0}, {40, 0, 0}, {100, 0, 0}});
    TrafficLight* light = MakeLight(TrafficLight::LightState::Red);
    // Long enough that the light cannot turn green by itself during the wait.
    light->redTime = 1000.0f;
    lane->points[1].light = light;
    traffic::TrafficCar* car = MakeCar(lane, 0);

    Simulate(15.0f);
    EXPECT_NEAR(X(car), 40.0f - car->stopGap, 0.3f);
    // Tighter than the check above: the car may stop up to 0.3 short, but hardly at all past the
    // gap.
    EXPECT_LE(X(car), 40.0f - car->stopGap + 0.01f);
    EXPECT_FLOAT_EQ(car->speed(), 0.0f);

    light->SetState(TrafficLight::LightState::Green);
    Simulate(3.0f);
    EXPECT_GT(X(car), 42.0f);
    EXPECT_GT(car->speed(), 5.0f);
}

TEST_F(TrafficTest, CarTooCloseToStopClearsAChangingLight) {
    traffic::TrafficLane* lane = MakeLane({{0, 0, 0}, {60, 0, 0}, {200, 0, 0}});
    TrafficLight* light = MakeLight(TrafficLight::LightState::Green);
    lane->points[1].light = light;
    traffic::TrafficCar* car = MakeCar(lane, 0);
    // Brings the car to within 1.5 of the light at x = 60 at driving speed before the light
    // changes.
    while (X(car) < 58.5f) {
        Frame();
    }
    light->SetState(TrafficLight::LightState::Yellow);
    Simulate(1.0f);
    // Being past 62 a second later shows that it drove through instead of braking.
    EXPECT_GT(X(car), 62.0f);
}

TEST_F(TrafficTest, CarKeepsItsLaneThroughCornersAndIntoTheNextLane) {
    traffic::TrafficLane* first = MakeLane({{0, 0, 0}, {30, 0, 0}, {30, 0, 30}});
    // Starts where the first lane ends and closes on itself, so the car can circle on it until the
    // run is over.
    traffic::TrafficLane* second = MakeLane({{30, 0, 30}, {0, 0, 30}, {0, 0, 0}, {30, 0, 0}}, true);
    first->nextLanes = {second};
    traffic::TrafficCar* car = MakeCar(first, 0);
    float worst = 0.0f;
    bool reachedSecond = false;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Frame();
        const traffic::TrafficLane* on = car->lane.Get();
        reachedSecond = reachedSecond || on == second;
        // Measures against the lane the car is on in this frame, so the change of lanes does not
        // count as a deviation.
        worst = std::max(worst, DistanceToLane(*on, car->transform()->position()));
    }
    EXPECT_TRUE(reachedSecond);
    EXPECT_EQ(car->lane.Get(), second);
    EXPECT_LT(worst, 1e-3f);
    EXPECT_GT(car->speed(), 5.0f);
}

TEST_F(TrafficTest, CarFacesTheWayItDrives) {
    // Runs towards -Z, so a car that kept its initial rotation would not pass unless it already
    // faced that way.
    traffic::TrafficLane* lane = MakeLane({{0, 0, 0}, {0, 0, -50}});
    traffic::TrafficCar* car = MakeCar(lane, 0);
    Simulate(2.0f);
    EXPECT_NEAR(car->transform()->forward().z, -1.0f, 1e-3f);
    EXPECT_LT(car->transform()->position().z, -2.0f);
}

TEST_F(TrafficTest, CarStopsBehindAnObstacleAndGoesOnWhenItLeaves) {
    traffic::TrafficLane* lane = MakeLane({{0, 0, 0}, {200, 0, 0}});
    traffic::TrafficCar* car = MakeCar(lane, 0);
    engine::SceneObject* crate = Make("crate");
    crate->transform()->SetPosition({25, 0.75f, 0});
    // Half the size is 0.75, so the crate stands on y = 0 and its near face is at x = 24.25.
    crate->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});

    Simulate(12.0f);
    EXPECT_FLOAT_EQ(car->speed(), 0.0f);
    EXPECT_LT(X(car) + 2.0f, 25.0f - 0.75f); // the bumper stays clear of the crate
    // A lower bound as well, so that stopping far too early also fails.
    EXPECT_GT(X(car), 12.0f);

    crate->SetActive(false);
    Simulate(3.0f);
    EXPECT_GT(X(car), 26.0f);
}

TEST_F(TrafficTest, CarStopsShortOfSomeoneSteppingInFrontOfItsBumperInsteadOfPushingHimAlong) {
    traffic::TrafficLane* lane = MakeLane({{0, 0, 0}, {200, 0, 0}});
    traffic::TrafficCar* car = MakeCar(lane, 0);
    // A long car: its bumper reaches further than the sweep's radius and the stopping gap.
    car->GetComponent<engine::BoxCollider>()->SetSize({1.8f, 1.4f, 5.0f});
    engine::SceneObject* ground = Make("ground");
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400.0f, 1.0f, 40.0f});
    engine::SceneObject* walker = Make("walker");
    auto* body = walker->AddComponent<engine::CharacterController>();
    body->SetRadius(0.3f);
    body->SetHeight(1.8f);
    // Half the height, which puts the walker's feet at his origin.
    body->SetCenter({0, 0.9f, 0});
    // Just in front of the bumper of a car about to drive off, nearer than its stopping gap.
    const float nose = X(car) + 2.5f;
    walker->transform()->SetPosition({nose + 1.0f, 0.1f, 0.0f});
    for (int frame = 0; frame < 300; ++frame) {
        // The small downward step lets him drop the 0.1 to the ground and then keeps him pressed
        // against it, with his own collision handling running each frame.
        body->Move({0.0f, -0.01f, 0.0f});
        Frame();
    }
    EXPECT_FLOAT_EQ(car->speed(), 0.0f);
    EXPECT_NEAR(walker->transform()->position().x, nose + 1.0f, 0.05f) << "he is not pushed along the lane";
    // 2.5 is half the car's length and 0.3 the walker's radius, so this compares surface with
    // surface.
    EXPECT_LT(X(car) + 2.5f, walker->transform()->position().x - 0.3f) << "the bumper stays clear of him";
}

TEST_F(TrafficTest, CarQueuesBehindTheCarAhead) {
    traffic::TrafficLane* lane = MakeLane({{0, 0, 0}, {40, 0, 0}, {100, 0, 0}});
    TrafficLight* light = MakeLight(TrafficLight::LightState::Red);
    light->redTime = 1000.0f;
    lane->points[1].light = light;
    traffic::TrafficCar* leader = MakeCar(lane, 0);
    // Gives the leader time to clear the first point, where the follower is then placed.
    Simulate(6.0f);
    traffic::TrafficCar* follower = MakeCar(lane, 0);
    Simulate(10.0f);
    EXPECT_FLOAT_EQ(follower->speed(), 0.0f);
    // Both bodies are 4 long and centred on their origins, so origins more than 4 apart leave a
    // gap.
    EXPECT_GT(X(leader) - X(follower), 4.0f); // bodies do not overlap
    EXPECT_LT(X(leader) - X(follower), 10.0f);
}

} // namespace
