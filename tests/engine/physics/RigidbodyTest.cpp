/*
 * Drives rigid bodies through physics steps and checks where they end up, how fast they move and
 * which collision events reach the listeners. The tests build small scenes with the fixture's
 * helpers, step the simulation, then read the body or the shared journal, whose entries name the
 * receiver, the event and the other object. Forces and move targets are given before a step and
 * judged after it, so the order of calls and steps matters. Expected speeds are derived from
 * Time::fixedDeltaTime() and so follow the step length.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class RigidbodyTest : public physics_testing::PhysicsTest {};

TEST_F(RigidbodyTest, AFallingBoxLandsOnTheFloorAndComesToRest) {
    BoxCollider* floor = CreateFloor();
    Rigidbody* box = CreateBoxBody("box", {0, 3, 0});
    auto* listener = Listen(box);
    Simulate(3.0f);

    // The floor's surface is at y = 0 and the box is one unit high, so its centre comes to rest at
    // 0.5.
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
    EXPECT_NEAR(QuaternionMath::Angle(box->rotation(), Quaternion(1, 0, 0, 0)), 0.0f, 1.0f);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "box CollisionEnter:floor");
    // With no exit in the journal, the box has not left the floor since it first touched it; a
    // bounce would fail here.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "box CollisionExit:floor"), journal.end());

    const Collision& landing = listener->lastEnter;
    EXPECT_EQ(landing.collider, floor);
    EXPECT_EQ(landing.gameObject, floor->gameObject());
    // The floor has a collider but no body, so the collision carries a null rigidbody, which a
    // handler has to expect.
    EXPECT_EQ(landing.rigidbody, nullptr);
    ASSERT_GT(landing.contactCount(), 0);
    EXPECT_GT(landing.GetContact(0).normal.y, 0.99f);
    EXPECT_EQ(landing.GetContact(0).thisCollider, box->GetComponent<BoxCollider>());
    EXPECT_NEAR(landing.GetContact(0).point.y, 0.0f, 0.1f);
    // Falling 2.5 m reaches about 7 m/s; the floor sees the box coming down at that speed.
    EXPECT_NEAR(landing.relativeVelocity.y, 7.0f, 0.5f);
    EXPECT_GT(landing.impulse.y, 0.0f);
    // Contact indexes run from 0 to contactCount() - 1; asking for the count itself throws.
    EXPECT_THROW(landing.GetContact(landing.contactCount()), std::out_of_range);
}

// Each side gets the collision from its own point of view. The floor is handed the box's body, and
// both the normal and the relative velocity are reversed: the box reads a normal of about +1 along
// y, the floor about -1.
TEST_F(RigidbodyTest, TheFloorHearsTheLandingFromTheOtherSide) {
    BoxCollider* floor = CreateFloor();
    Rigidbody* box = CreateBoxBody("box", {0, 1, 0});
    box->SetMass(3);
    auto* listener = Listen(floor);
    Simulate(1.0f);

    ASSERT_GT(listener->lastEnter.contactCount(), 0);
    EXPECT_EQ(listener->lastEnter.rigidbody, box);
    EXPECT_LT(listener->lastEnter.GetContact(0).normal.y, -0.99f);
    EXPECT_LT(listener->lastEnter.relativeVelocity.y, 0.0f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    const float step = Time::fixedDeltaTime();
    // Force and Impulse are divided by the mass, while Force and Acceleration are scaled by the
    // step. With a step of 0.02 s the four speeds would be 0.1, 0.2, 5 and 10.
    struct Case {
        ForceMode mode;
        float expectedSpeed;
    };
    // A 2 kg body pushed with 10 along x for one fixed step.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * step},
        {ForceMode::Acceleration, 10.0f * step},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody* body = CreateSphereBody("ball", Vector3(0), 0.5f);
        body->SetMass(2);
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        FixedSteps(1);
        body->AddForce({10, 0, 0}, c.mode);
        FixedSteps(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f);
        // The ball has to go before the next case, which creates its own ball at the same point
        // and would otherwise start inside this one.
        Destroy(body->gameObject());
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheChosenAxes) {
    Rigidbody* body = CreateBoxBody("box", {0, 5, 0});
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    body->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
    // The push acts 0.5 to the side of the centre, so it would also turn the body about y. With
    // rotation frozen, only the movement along z is left.
    body->AddForceAtPosition({0, 0, 20}, {0.5f, 5, 0}, ForceMode::Impulse);
    body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    FixedSteps(10);

    EXPECT_NEAR(body->position().x, 0.0f, 1e-5f);
    EXPECT_GT(body->position().z, 1.0f);
    EXPECT_LT(body->position().y, 5.0f);
    EXPECT_NEAR(QuaternionMath::Angle(body->rotation(), Quaternion(1, 0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForcesButFollowMovePosition) {
    Rigidbody* lift = CreateBoxBody("lift", {0, 2, 0}, {1, 1, 1}, true);
    lift->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    FixedSteps(5);
    EXPECT_EQ(lift->position(), Vector3(0, 2, 0));

    lift->MovePosition({0, 3, 0});
    // MovePosition only sets a target; the body gets there during the next fixed step.
    EXPECT_EQ(lift->position(), Vector3(0, 2, 0));
    FixedSteps(1);
    EXPECT_NEAR(lift->position().y, 3.0f, 1e-5f);
    // A kinematic body's velocity comes from the distance it was moved: 1 m in one step, which is
    // 50 m/s for a step of 0.02 s.
    EXPECT_NEAR(lift->velocity().y, 1.0f / Time::fixedDeltaTime(), 1e-2f);

    lift->SetIsKinematic(false);
    FixedSteps(10);
    // The speed of the move must not survive the switch to a dynamic body. If it did, the lift
    // would rise by about a metre a step instead of falling.
    EXPECT_LT(lift->position().y, 3.0f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheirBody) {
    CreateFloor();
    Rigidbody* cart = CreateBoxBody("cart", {0, 2, 0});
    SceneObject* wheel = Make("wheel", cart->gameObject());
    wheel->transform()->SetLocalPosition({2, 0, 0});
    auto* wheelBox = wheel->AddComponent<BoxCollider>();
    EXPECT_EQ(wheelBox->attachedRigidbody(), cart);
    // Two equal boxes at x = 0 and x = 2 balance at x = 1, so the child's collider counts towards
    // the body's mass distribution.
    EXPECT_NEAR(cart->centerOfMass().x, 1.0f, 1e-4f);
    Simulate(3.0f);

    EXPECT_NEAR(cart->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(wheel->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(wheel->transform()->position().x - cart->position().x, 2.0f, 1e-3f);

    // Disabling the body detaches the child's collider but leaves it in the world, so the ray cast
    // down from y = 5 still hits it.
    cart->SetEnabled(false);
    EXPECT_EQ(wheelBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({wheel->transform()->position().x, 5, 0}, {0, -1, 0}));
}

TEST_F(RigidbodyTest, ATransformTeleportKeepsTheBodysVelocity) {
    Rigidbody* body = CreateSphereBody("ball", Vector3(0), 0.5f);
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    FixedSteps(1);
    body->transform()->SetPosition({body->position().x, 10, 0});
    FixedSteps(1);

    EXPECT_NEAR(body->position().y, 10.0f, 1e-5f);
    // One step before the teleport and one after it, both at 1 m/s, add up to two steps of travel
    // along x.
    EXPECT_NEAR(body->position().x, 2.0f * Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityIsTheWorldsAndCanChange) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Rigidbody* body = CreateSphereBody("ball", Vector3(0), 0.5f);
    Physics::SetGravity({0, 0, 10});
    FixedSteps(1);
    EXPECT_NEAR(body->velocity().z, 10.0f * Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, InvalidValuesAreRefusedWithALogLine) {
    Rigidbody* body = CreateSphereBody("ball", Vector3(0), 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pairs the text expected in the log with the call that must be refused. The all-zero
    // quaternion falls under the same rule as non-finite ones, since it has no length and so
    // describes no rotation.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"mass -1", [&] { body->SetMass(-1); }},
        {"mass nan", [&] { body->SetMass(nan); }},
        {"force must be finite",
         [&] {
             body->AddForce({nan, 0, 0});
         }},
        {"velocity must be finite",
         [&] {
             body->SetVelocity({0, nan, 0});
         }},
        {"move target must be finite",
         [&] {
             body->MovePosition({nan, 0, 0});
         }},
        {"rotation must be finite", [&] { body->MoveRotation(Quaternion(0, 0, 0, 0)); }},
    };
    for (const auto& [line, call] : calls) {
        // A new capture for each call keeps a line logged by an earlier one from satisfying this
        // check.
        LogCapture log;
        call();
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    FixedSteps(2);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(std::isfinite(body->position().x) && std::isfinite(body->velocity().x));

    LogCapture log;
    // This bad value comes in through the transform, not the body's own setters, and is reported
    // once the simulation steps. A finite position set afterwards must bring the body back to
    // normal falling.
    body->transform()->SetPosition({nan, 0, 0});
    FixedSteps(2);
    EXPECT_TRUE(log.Contains("non-finite pose"));
    body->transform()->SetPosition({0, 5, 0});
    FixedSteps(5);
    EXPECT_LT(body->position().y, 5.0f);
    EXPECT_TRUE(std::isfinite(body->velocity().y));
}

} // namespace
