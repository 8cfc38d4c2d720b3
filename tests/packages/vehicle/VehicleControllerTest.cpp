/*
 * Runs a truck through simulated physics and checks how it settles, accelerates, steers, brakes,
 * reverses and picks between its input sources. The driving tests set pedals and steering through
 * SetExternalInput or the scripted devices, step frames, then read speeds, inputs and poses back
 * from the controller. An input stays held until it is replaced, so later phases of a test start
 * from the motion and pedals the earlier ones left. Loops over several cases call Park first,
 * which clears external input and motion but does not restart a killed engine. Speeds are in km/h,
 * distances in metres.
 */
#include "TruckFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

class VehicleControllerTest : public vehicle_testing::TruckTest {
protected:
    ScriptedInput& keys() { return world.Service<InputSystem>().scripted(); }

    /// Heading change since `start`, degrees, positive to the right.
    float TurnedFrom(const Vector3& start) {
        return VectorMath::SignedAngle(start, frame().forward(), axis::Up);
    }

    /// Distance covered from now until the truck is (nearly) at rest.
    float StoppingDistance() {
        const Vector3 start = frame().position();
        // The caller must already hold the brake. The run ends below 1 km/h rather than at zero,
        // because a brake still held at standstill goes on to reverse the truck. On a timeout the
        // failure is recorded and the distance so far is still returned.
        EXPECT_TRUE(RunUntil([&] { return truck->speed() < 1.0f; }, 15.0f)) << "never stopped";
        return VectorMath::Distance(start, frame().position());
    }
};

TEST_F(VehicleControllerTest, SettlesOnItsSuspension) {
    // The running case must come first: Park leaves the engine as it is, so after KillEngine it
    // stays off for the rest of the test.
    for (const bool running : {true, false}) {
        if (!running) {
            truck->KillEngine();
        }
        Park();
        EXPECT_FLOAT_EQ(body().mass(), truck->settings.mass);
        for (const vehicle::Wheel& wheel : truck->wheels()) {
            EXPECT_TRUE(wheel.grounded()) << running;
            EXPECT_GT(wheel.compression(), 0.05f) << running;
            // Together the two bounds say that each spring carries load yet keeps at least 0.1 of
            // travel in hand.
            EXPECT_LT(wheel.compression(), truck->settings.suspensionRestLength - 0.1f) << running;
        }
        const Vector3 rest = frame().position();
        float lowest = rest.y, highest = rest.y;
        // Tracking the extremes over 120 frames catches bouncing that a comparison of first and
        // last height would miss; the distance check below catches slow sideways or forward drift.
        for (int i = 0; i < 120; ++i) {
            Frame();
            lowest = std::min(lowest, frame().position().y);
            highest = std::max(highest, frame().position().y);
        }
        EXPECT_LT(highest - lowest, 0.005f) << running;
        EXPECT_LT(VectorMath::Distance(rest, frame().position()), 0.01f) << "parked trucks must not creep";
        EXPECT_GT(frame().up().y, 0.999f) << running;
        EXPECT_LT(truck->speed(), 0.2f) << running;
    }
}

TEST_F(VehicleControllerTest, WheelMeshesSitOnTheRoadAndTurnWithTheSteering) {
    Settle();
    truck->SetExternalInput(0.3f, 0, 1, 0);
    Simulate(0.5f);
    for (const vehicle::Wheel& wheel : truck->wheels()) {
        // Wheels without a mesh yield null and are skipped. The fixture gives meshes to the front
        // wheels, which are the ones that steer.
        if (Transform* mesh = wheel.setup().visual.Get()) {
            const Vector3 aboveContact = mesh->position() - wheel.contactPoint();
            EXPECT_NEAR(glm::dot(aboveContact, frame().up()), truck->settings.wheelRadius, 0.02f);
            // This dot product is the sine of the angle between the mesh and the truck's nose, so
            // 0.2 asks for a turn of about 11.5 degrees to the right.
            EXPECT_GT(glm::dot(mesh->forward(), frame().right()), 0.2f) << "the mesh should point right";
        }
    }
}

TEST_F(VehicleControllerTest, AcceleratesToAPlausibleSpeedButNeverPastTopSpeed) {
    for (const float topSpeed : {100.0f, 50.0f}) {
        truck->settings.topSpeed = topSpeed;
        Park();
        truck->SetExternalInput(1, 0, 0, 0);
        Simulate(8.0f);
        // Both cases end up with a floor of 40: min(40, 95) for a top speed of 100 and min(40, 45)
        // for 50. The second term matters only for top speeds below 45.
        EXPECT_GT(truck->speed(), std::min(40.0f, topSpeed - 5.0f)) << topSpeed;
        EXPECT_LT(truck->speed(), 90.0f) << topSpeed;
        float fastest = 0.0f;
        for (int i = 0; i < 60 * 40; ++i) {
            Frame();
            // The peak is kept because a brief overshoot of the limit would not show in the final
            // speed, which only has to end within 5% of it.
            fastest = std::max(fastest, truck->speed());
        }
        EXPECT_LE(fastest, topSpeed) << topSpeed;
        EXPECT_GT(truck->speed(), topSpeed * 0.95f) << topSpeed;
        EXPECT_GT(frame().up().y, 0.999f) << topSpeed;
    }
}

TEST_F(VehicleControllerTest, StaysUprightInAFullLockTurnAtTopSpeed) {
    Settle();
    DriveUpTo(95.0f);
    const Vector3 heading = frame().forward();
    truck->SetExternalInput(1, 0, 1, 0);
    float leanest = 1.0f;
    int airborne = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        Frame();
        // The y of the up vector is the cosine of the tilt, so the smallest value marks the worst
        // lean. The limit of 0.98 allows about 11 degrees.
        leanest = std::min(leanest, frame().up().y);
        // Counts wheel-frames, not wheels: one wheel off the ground for three frames adds three.
        airborne += std::count_if(truck->wheels().begin(), truck->wheels().end(),
                                  [](const vehicle::Wheel& wheel) { return !wheel.grounded(); });
    }
    EXPECT_GT(leanest, 0.98f);
    EXPECT_EQ(airborne, 0);
    // The sign is dropped because a long turn can pass half a circle, where a signed angle wraps:
    // 200 degrees to the right reads as -160.
    EXPECT_GT(std::abs(TurnedFrom(heading)), 45.0f);
}

TEST_F(VehicleControllerTest, StopsUnderBrakeWithinAPlausibleDistance) {
    struct Case {
        // The distances bracket the mean deceleration, v² / 2d. At 30 km/h (8.33 m/s), 3 m means
        // about 11.6 m/s² and 12 m about 2.9; at 60 km/h, 12 m is again 11.6 and 40 m about 3.5.
        float kmh, nearest, farthest;
    };
    for (const Case& c : std::vector<Case>{{30, 3, 12}, {60, 12, 40}}) {
        Park();
        DriveUpTo(c.kmh);
        truck->SetExternalInput(0, 1, 0, 0);
        const float distance = StoppingDistance();
        EXPECT_GT(distance, c.nearest) << c.kmh;
        EXPECT_LT(distance, c.farthest) << c.kmh;
    }
}

TEST_F(VehicleControllerTest, CoastsWithoutThrottle) {
    Settle();
    DriveUpTo(60.0f);
    truck->SetExternalInput(0, 0, 0, 0);
    const float released = truck->speed();
    float previous = released;
    for (int i = 0; i < 60 * 10; ++i) {
        Frame();
        // Each frame is compared with the one before, so any single push forward fails, even while
        // the truck is still slower than at release.
        ASSERT_LE(truck->speed(), previous + 0.01f) << "sped up after " << i << " frames";
        previous = truck->speed();
        // Index 59 is the 60th frame. Losing 5 km/h or more this early would be braking rather
        // than coasting.
        if (i == 59) {
            EXPECT_GT(truck->speed(), released - 5.0f) << "one second after release";
        }
    }
    EXPECT_LT(truck->speed(), released - 5.0f);
    EXPECT_GT(truck->speed(), 10.0f);
}

TEST_F(VehicleControllerTest, AKilledEngineGivesNoDriveButStillRollsBrakesAndSteers) {
    Settle();
    truck->KillEngine();
    truck->SetExternalInput(1, 0, 0, 0);
    Simulate(3.0f);
    EXPECT_FALSE(truck->engineRunning());
    EXPECT_LT(truck->speed(), 1.0f);
    truck->SetExternalInput(0, 1, 0, 0);
    Simulate(3.0f);
    EXPECT_LT(truck->speed(), 1.0f) << "a held brake must not reverse without an engine";

    // Needed before driving again, since a killed engine stays off. DriveUpTo then replaces the
    // held brake with full throttle.
    truck->StartEngine();
    DriveUpTo(50.0f);
    truck->KillEngine();
    // The throttle stays fully down so that the loss of speed can only come from the dead engine,
    // not from a lifted pedal.
    truck->SetExternalInput(1, 0, 1, 0);
    const Vector3 heading = frame().forward();
    Simulate(2.0f);
    EXPECT_GT(truck->speed(), 35.0f) << "it should roll on";
    EXPECT_LT(truck->speed(), 50.0f) << "no drive";
    EXPECT_GT(TurnedFrom(heading), 10.0f);
    truck->SetExternalInput(0, 1, 0, 0);
    EXPECT_LT(StoppingDistance(), 40.0f);

    truck->StartEngine();
    // The brake is still held from the stop above, so with the engine back it acts as reverse and
    // no new input is needed.
    ASSERT_TRUE(RunUntil([&] { return truck->forwardSpeed() < -12.0f; }, 10.0f));
    truck->KillEngine();
    EXPECT_LT(StoppingDistance(), 10.0f) << "once the engine dies the held pedal brakes the reversing truck";
}

TEST_F(VehicleControllerTest, WithoutDriverControlInputsAreIgnored) {
    Settle();
    truck->canControl = false;
    truck->SetExternalInput(1, 0, 1, 0);
    // The external input and the key both ask for throttle, so the one flag has to block both
    // sources.
    keys().PressKey(KeyCode::W);
    Simulate(3.0f);
    EXPECT_LT(truck->speed(), 1.0f);
    EXPECT_EQ(truck->throttleInput(), 0.0f);
    EXPECT_EQ(truck->steerInput(), 0.0f);

    // Nothing is pressed anew: the inputs held while control was off take effect as soon as it
    // returns.
    truck->canControl = true;
    Simulate(3.0f);
    EXPECT_GT(truck->speed(), 10.0f);
    EXPECT_EQ(truck->throttleInput(), 1.0f);

    truck->canControl = false;
    truck->SetExternalInput(0, 1, 0, 0);
    const float released = truck->speed();
    Simulate(1.0f);
    EXPECT_GT(truck->speed(), released * 0.9f) << "the brake pedal must be ignored too";
}

TEST_F(VehicleControllerTest, SteeringTurnsItTowardsTheSteerSide) {
    struct Case {
        float steer;
        float sign;
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {-1, -1}, {0.5f, 1}}) {
        Park();
        truck->SetExternalInput(0.5f, 0, c.steer, 0);
        Simulate(0.5f);
        // The heading is taken after half a second, once the truck is moving, so that only the
        // turn under way is measured.
        const Vector3 heading = frame().forward();
        Simulate(3.0f);
        // Multiplying by the expected sign lets one bound serve both sides: a left turn of -25
        // degrees times -1 gives 25.
        EXPECT_GT(TurnedFrom(heading) * c.sign, 10.0f) << c.steer;
    }
    Park();
    truck->SetExternalInput(0.5f, 0, 0, 0);
    Simulate(0.5f);
    const Vector3 heading = frame().forward();
    Simulate(3.0f);
    EXPECT_LT(std::abs(TurnedFrom(heading)), 1.0f) << "straight ahead";
}

TEST_F(VehicleControllerTest, BrakeHeldAtStandstillReversesAndTheVelocityNodeFollows) {
    Settle();
    truck->SetExternalInput(0, 1, 0, 0);
    Simulate(6.0f);
    EXPECT_TRUE(truck->reversing());
    EXPECT_LT(truck->forwardSpeed(), -10.0f);
    // reverseTopSpeed is a positive magnitude while forwardSpeed is negative in reverse, hence the
    // minus sign.
    EXPECT_GE(truck->forwardSpeed(), -truck->settings.reverseTopSpeed);
    const Vector3 travel = glm::normalize(body().velocity());
    // The node points along the travel, not the nose, so in reverse it faces backwards. A dot
    // product of 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(truck->velocityDirection()->forward(), travel), 0.99f);

    truck->SetExternalInput(1, 0, 0, 0);
    Simulate(6.0f);
    EXPECT_FALSE(truck->reversing());
    EXPECT_GT(truck->forwardSpeed(), 10.0f);
    EXPECT_GT(glm::dot(truck->velocityDirection()->forward(), frame().forward()), 0.99f);
}

TEST_F(VehicleControllerTest, ExternalInputOverridesTheKeyboard) {
    Settle();
    keys().PressKey(KeyCode::W);
    Simulate(3.0f);
    EXPECT_GT(truck->forwardSpeed(), 10.0f) << "the keyboard drives";

    truck->SetExternalInput(0, 1, 0, 0);
    Simulate(8.0f);
    // W is still down here, so a zero throttle shows that external input replaces the keyboard
    // instead of adding to it.
    EXPECT_EQ(truck->throttleInput(), 0.0f);
    EXPECT_LT(truck->forwardSpeed(), -5.0f) << "the external brake stops and reverses it";

    truck->ClearExternalInput();
    Simulate(6.0f);
    EXPECT_EQ(truck->throttleInput(), 1.0f);
    EXPECT_GT(truck->forwardSpeed(), 10.0f) << "the keyboard again";
}

TEST_F(VehicleControllerTest, AGamepadDrivesWithItsTriggersAndSteersWithItsLeftStick) {
    using engine::GamepadAxis;
    Settle();
    keys().ConnectGamepad();
    keys().SetGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
    keys().SetGamepadAxis(GamepadAxis::LeftX, -1.0f);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(truck->throttleInput(), 1.0f);
    EXPECT_FLOAT_EQ(truck->steerInput(), -1.0f);
    keys().SetGamepadAxis(GamepadAxis::LeftX, 0.0f);
    Simulate(3.0f);
    EXPECT_GT(truck->forwardSpeed(), 10.0f);

    keys().SetGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
    keys().SetGamepadAxis(GamepadAxis::LeftTrigger, 1.0f);
    EXPECT_LT(StoppingDistance(), 30.0f) << "the left trigger brakes";
}

TEST_F(VehicleControllerTest, DrivesTheSameOnABoxFloorAndOnATriangleMeshRoad) {
    const float half = 2000.0f;
    SceneObject* road = Make("Road");
    // Two triangles cover the same square as the box floor, level with its top at y = 0. Their
    // index order makes both face up.
    road->AddComponent<MeshCollider>()->SetMesh(
        {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
    struct Run {
        float restHeight = 0.0f;
        float secondsTo50 = 0.0f;
    };
    std::vector<Run> runs;
    for (const bool onMesh : {false, true}) {
        road->SetActive(onMesh);
        floor->SetActive(!onMesh);
        // Must follow the swap of surfaces, so that the truck settles on the one being measured.
        // The clock is read afterwards to keep settling out of the time.
        Park();
        Run run;
        run.restHeight = frame().position().y;
        const double start = world.clock().time;
        DriveUpTo(50.0f);
        run.secondsTo50 = static_cast<float>(world.clock().time - start);
        runs.push_back(run);
    }
    EXPECT_NEAR(runs[0].restHeight, runs[1].restHeight, 0.005f);
    EXPECT_NEAR(runs[0].secondsTo50, runs[1].secondsTo50, 0.1f);
}

TEST_F(VehicleControllerTest, ABuildingInTheWayStopsItUpright) {
    SceneObject* building = Make("Building");
    building->transform()->SetPosition({0, 5, 45});
    building->AddComponent<BoxCollider>()->SetSize({30, 10, 10});
    Settle();
    truck->SetExternalInput(1, 0, 0, 0);
    Simulate(12.0f);
    // The wall's near face is at z = 45 - 5 = 40 and the chassis reaches 4 m ahead of the root, so
    // exact contact puts the root at 36. The bound leaves one metre of slack.
    EXPECT_LT(frame().position().z, 40.0f - 3.0f) << "the cab must stay out of the wall";
    EXPECT_GT(frame().up().y, 0.95f);
    EXPECT_LT(truck->speed(), 5.0f);
}

TEST_F(VehicleControllerTest, AnyColliderOfTheTruckFindsIt) {
    for (const Transform* piece : frame().children()) {
        // The boxes sit on child objects while the controller is on the root, so the lookup has to
        // climb the hierarchy. Children without a collider are skipped.
        if (const auto* collider = piece->GetComponent<Collider>()) {
            EXPECT_EQ(collider->GetComponentInParent<vehicle::VehicleController>(), truck) << piece->name();
        }
    }
}

} // namespace
