/*
 * Checks how the firefighter's movement turns stick, keyboard and camera into walking, turning,
 * falling and approaching an object. Most tests set fields on the movement component or the stick,
 * step the world and compare position, facing and animator values; a few call a method of the
 * component directly. SetUp runs three steps first, so tests begin with a character that stands on
 * the ground near the origin.
 */
#include "FirefighterScene.h"

#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

class MovementInputTest : public testing_support::FirefighterScene {
protected:
    void SetUp() override { Step(3); }

    // Writes the stick's vector directly, without a touch, and it stays in force until the next
    // call.
    void Hold(float x, float z) { stick->inputVector = {x, 0, z}; }
    Vector3 Position() { return player->transform()->position(); }
    // Sets the two flags of a pending request together, since a push on the stick has to clear
    // both.
    void RequestTruck() {
        movement->carAvailability = true;
        movement->startedAction = true;
    }
    engine::SceneObject* Tagged(const std::string& tag, const Vector3& position) {
        engine::SceneObject* object = Make(tag);
        object->SetTag(tag);
        object->transform()->SetPosition(position);
        return object;
    }
};

TEST_F(MovementInputTest, OnlyAStickBeyondTheThresholdCancelsARequest) {
    struct Case {
        const char* name;
        float x, z;
        bool cancelled;
    };
    // The threshold applies to the squared length and is strict: 0.3 and 0.1 give 0.09 + 0.01 =
    // 0.10, which keeps the request, while 0.32 gives 0.1024 and cancels it.
    const std::vector<Case> cases = {
        {"released", 0, 0, false},
        {"squared length exactly 0.1", 0.3f, 0.1f, false},
        {"just beyond", 0.32f, 0, true},
        {"full", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestTruck();
        Hold(c.x, c.z);
        const Vector3 before = Position();
        Step();
        EXPECT_EQ(movement->carAvailability, !c.cancelled);
        EXPECT_EQ(movement->startedAction, !c.cancelled);
        // While the request stands he must not drift either, even with the stick slightly off
        // centre.
        if (!c.cancelled) {
            EXPECT_NEAR(Position().x, before.x, 1e-4f);
            EXPECT_NEAR(Position().z, before.z, 1e-4f);
        }
    }
}

TEST_F(MovementInputTest, SpeedAgainstTheMoveThreshold) {
    struct Case {
        const char* name;
        float stick;
        bool moves;
        bool magnitudeSet;
    };
    // Compared with the squared stick length: 0.4 gives 0.16, 0.5 gives 0.25 and 0.6 gives 0.36.
    // The middle value is exact in binary, so the equal case really is equal.
    movement->allowPlayerRotation = 0.25f;
    const std::vector<Case> cases = {
        {"below", 0.4f, false, true},
        {"equal", 0.5f, false, false},
        {"above", 0.6f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that none of the cases can produce. In the equal case the movement writes
        // nothing, so 0.9 must survive the step.
        animator->SetFloat("InputMagnitude", 0.9f);
        Hold(0, c.stick);
        const Vector3 before = Position();
        Step();
        EXPECT_FLOAT_EQ(movement->speed, c.stick * c.stick);
        EXPECT_EQ(Position().z > before.z + 1e-4f, c.moves);
        EXPECT_FLOAT_EQ(animator->GetFloat("InputMagnitude"), c.magnitudeSet ? c.stick * c.stick : 0.9f);
    }
}

TEST_F(MovementInputTest, MovesRelativeToTheCameraAndTurnsThatWay) {
    struct Case {
        const char* name;
        float cameraYaw;
        float x, z;
        Vector3 direction;
    };
    const std::vector<Case> cases = {
        {"forward", 0, 0, 1, {0, 0, 1}},
        {"right", 0, 1, 0, {1, 0, 0}},
        {"forward of a camera turned right", 90, 0, 1, {1, 0, 0}},
        {"forward of a camera looking down", 0, 0, 1, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pitch is not in the table: a case whose name contains "down" gets 60 degrees.
        // Renaming that case would quietly drop the pitch.
        const float pitch = std::string(c.name).find("down") != std::string::npos ? 60.0f : 0.0f;
        cameraObject->transform()->SetRotation(engine::QuaternionMath::Euler(pitch, c.cameraYaw, 0));
        // Yaw 135 is 135 degrees from +z and 45 degrees from +x, so he has to turn in all the
        // cases to end up under the 45 degree limit.
        player->transform()->SetRotation(engine::QuaternionMath::Euler(0, 135, 0));
        Hold(c.x, c.z);
        const Vector3 before = Position();
        Step(30);
        const Vector3 moved = Position() - before;
        EXPECT_GT(glm::dot(moved, c.direction), 0.1f);
        // The direction must be level and of full length. With the camera pitched 60 degrees,
        // flattening its forward vector without normalising it again would leave a z of 0.5
        // instead of 1.
        EXPECT_NEAR(movement->desiredMoveDirection.x, c.direction.x, 1e-4f);
        EXPECT_FLOAT_EQ(movement->desiredMoveDirection.y, 0.0f);
        EXPECT_NEAR(movement->desiredMoveDirection.z, c.direction.z, 1e-4f);
        EXPECT_LT(engine::VectorMath::Angle(player->transform()->forward(), c.direction), 45.0f);
    }
}

TEST_F(MovementInputTest, KeyboardWalksWhileTheStickRests) {
    // Drives the axis alone; the stick's own vector is left as it was.
    script.SetAxis("Vertical", 1.0f);
    Step(5);
    EXPECT_GT(Position().z, 0.05f);
}

TEST_F(MovementInputTest, HoldingTheHoseLimitsSpeedAndFacesTheCameraView) {
    movement->canRun = false;
    cameraObject->transform()->SetRotation(engine::QuaternionMath::Euler(20, 90, 0));
    const Vector3 view = cameraObject->transform()->forward();
    Hold(0, 1);
    Step();
    // A full stick would give a speed of 1; with canRun off it is held at 0.5.
    EXPECT_FLOAT_EQ(movement->speed, 0.5f);
    // With the stick released he still has to turn, so the facing comes from the camera and not
    // from the walk.
    Hold(0, 0);
    Step(60);
    // `view` keeps the camera's 20 degree pitch, so turning in yaw alone would leave him 20
    // degrees off and fail.
    EXPECT_LT(engine::VectorMath::Angle(player->transform()->forward(), view), 1.0f);
}

TEST_F(MovementInputTest, GroundedCharacterIsPressedDownAndAFallAccumulatesGravity) {
    EXPECT_TRUE(movement->isGrounded);
    // On the ground the velocity rests at -2 rather than 0, which keeps him pressed down.
    EXPECT_FLOAT_EQ(movement->verticalVelocity, -2.0f);
    EXPECT_FLOAT_EQ(movement->gravity, engine::Physics::gravity().y);
    EXPECT_NEAR(Position().y, 1.0f, 0.1f);
    // Lifted clear of the ground, so the next step finds no floor.
    player->transform()->SetPosition({0, 20, 0});
    Step();
    EXPECT_FALSE(movement->isGrounded);
    EXPECT_FLOAT_EQ(movement->verticalVelocity, -2.0f + movement->gravity * kStep);
    EXPECT_FLOAT_EQ(movement->moveVector.y, movement->verticalVelocity);
    Step();
    // The fall builds on the resting -2: after n airborne steps the velocity is -2 plus n times
    // gravity times the step length.
    EXPECT_FLOAT_EQ(movement->verticalVelocity, -2.0f + 2 * movement->gravity * kStep);
}

TEST_F(MovementInputTest, WithoutControlTheCharacterNeitherReadsInputNorFalls) {
    player->transform()->SetPosition({0, 20, 0});
    movement->canControl = false;
    Hold(0, 1);
    Step(10);
    EXPECT_FLOAT_EQ(Position().y, 20.0f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
    // The velocity keeps its resting value, so no fall builds up during the pause and he starts
    // dropping only once control is back.
    EXPECT_FLOAT_EQ(movement->verticalVelocity, -2.0f);
    movement->canControl = true;
    Step();
    EXPECT_LT(Position().y, 20.0f);
}

TEST_F(MovementInputTest, FindsTheClosestDoorAndHose) {
    EXPECT_FALSE(movement->closestDoor);
    // With no door found the distance is infinite, so a check for being near enough cannot
    // succeed.
    EXPECT_EQ(movement->distanceToClosestDoor, std::numeric_limits<float>::infinity());
    engine::SceneObject* door = Tagged("Door", {3, 0, 4});
    Tagged("Door", {10, 0, 10});
    engine::SceneObject* hose = Tagged("FireHose", {-2, 0, 0});
    Step();
    EXPECT_EQ(movement->closestDoor.Get(), door);
    // The door is 5 m away along the ground, from 3 and 4, and is reported as 3.5; the hose is 2 m
    // away and reported as 1. The reported distances are thus shorter than the real ones, by 1.5
    // and 1. The second door, about 14 m off, must lose.
    EXPECT_NEAR(movement->distanceToClosestDoor, 3.5f, 0.05f);
    EXPECT_EQ(movement->closestHose.Get(), hose);
    EXPECT_NEAR(movement->distanceToClosestHose, 1.0f, 0.05f);
}

TEST_F(MovementInputTest, ApproachStepsUntilHalfAMetre) {
    engine::SceneObject* door = Tagged("Door", {0, 0, 5});
    player->transform()->SetRotation(engine::QuaternionMath::Euler(0, 90, 0));
    movement->canRun = false;
    // The caller supplies the distance and the method does not measure it: the door is 5 m away,
    // yet 0.5 counts as reached. The limit is inclusive, so 0.51 still takes a step.
    EXPECT_TRUE(movement->ReachedInteractionObject(0.5f, door->transform()));
    // An approach that is already complete leaves the running flag alone; one that takes a step
    // sets it.
    EXPECT_FALSE(movement->canRun);

    const float yawBefore = player->transform()->eulerAngles().y;
    EXPECT_FALSE(movement->ReachedInteractionObject(0.51f, door->transform()));
    EXPECT_TRUE(movement->canRun);
    EXPECT_TRUE(animator->GetBool("CanRun"));
    EXPECT_FLOAT_EQ(animator->GetFloat("InputMagnitude"), 1.0f);
    // He turns from yaw 90 towards the door at yaw 0 at 100 degrees a second, which is 2 degrees
    // for a step of 0.02 s.
    EXPECT_NEAR(yawBefore - player->transform()->eulerAngles().y, 100.0f * engine::Time::fixedDeltaTime(),
                1e-3f);
}

TEST_F(MovementInputTest, AnApproachWithoutHeadwayForASecondCountsAsReached) {
    engine::SceneObject* door = Tagged("Door", {0, 0, 5});
    const float dt = engine::Time::fixedDeltaTime();
    // Walking up: every step gains ground, so only the half metre ends it.
    for (int step = 0; step < static_cast<int>(2.0f / dt); ++step) {
        // The distance argument stays at 2.0 throughout, so headway has to be judged from his
        // position, which the test moves by 2 cm a step.
        player->transform()->SetPosition(Position() + Vector3(0, 0, 0.02f));
        ASSERT_FALSE(movement->ReachedInteractionObject(2.0f, door->transform())) << "step " << step;
    }
    // Held against the truck's body: a second without headway and he is there as far as he can get.
    int steps = 0;
    while (!movement->ReachedInteractionObject(2.0f, door->transform())) {
        // Bounds the loop at two seconds, so an approach that never gives up fails instead of
        // hanging.
        ASSERT_LT(++steps, static_cast<int>(2.0f / dt));
    }
    // Headway counts in 0.1 m lots, so the second may have begun up to five 2 cm steps before he stopped.
    EXPECT_GE(static_cast<float>(steps) * dt, 0.9f - dt);
    EXPECT_LE(static_cast<float>(steps) * dt, 1.0f + dt);
}

TEST_F(MovementInputTest, MoveTowardsTargetUsesTheStickSpeed) {
    movement->speed = 0.0f;
    // The step is scaled by the current speed, so at 0 he stays where he is.
    movement->MoveTowardsTarget({0, Position().y, 5});
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
    movement->speed = 1.0f;
    movement->MoveTowardsTarget({0, Position().y, 5});
    // At speed 1 he covers one metre a second, so a single call moves him by one fixed step's
    // worth of seconds.
    EXPECT_NEAR(Position().z, engine::Time::fixedDeltaTime(), 1e-4f);
    const float z = Position().z;
    // A target 0.05 m away counts as arrived, so the call must not move him at all.
    movement->MoveTowardsTarget({0, Position().y, z + 0.05f});
    EXPECT_FLOAT_EQ(Position().z, z);
}

TEST_F(MovementInputTest, PushesLooseBodiesButNeverTrafficCars) {
    struct Case {
        const char* tag;
        bool pushed;
    };
    const std::vector<Case> cases = {{"Untagged", true}, {"TrafficCar", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Placed at height 5, out of the character's reach, so the hand-made hit below is what can
        // push it.
        engine::SceneObject* crate = Tagged(c.tag, {0, 5, 3});
        crate->AddComponent<engine::BoxCollider>();
        auto* body = crate->AddComponent<engine::Rigidbody>();
        // Without gravity the body would stay at rest, so velocity along z has to come from the
        // push.
        body->SetUseGravity(false);
        movement->speed = 1.0f;
        engine::ControllerColliderHit hit;
        hit.rigidbody = body;
        hit.gameObject = crate;
        hit.transform = crate->transform();
        movement->OnControllerColliderHit(hit);
        Frames(1, kStep);
        EXPECT_EQ(body->velocity().z > 0.1f, c.pushed);
        // Removed before the next case puts its own crate in the same spot.
        engine::Destroy(crate);
        Step();
    }
}

TEST_F(MovementInputTest, StopCharacterStopsTheWalkAndReleasesTheStick) {
    animator->SetFloat("InputMagnitude", 0.8f);
    movement->StopCharacter();
    EXPECT_FLOAT_EQ(animator->GetFloat("InputMagnitude"), 0.0f);
    // Asks the stick to fall back to zero too; otherwise input still held on it could start the
    // walk again.
    EXPECT_TRUE(stick->dropToZero);
}

} // namespace
