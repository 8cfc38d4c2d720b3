/*
 * Drives a capsule character controller against a floor, walls, steps, a trigger and dynamic
 * bodies, then checks where it stops and what it reported. SetUp builds the floor and the
 * character and attaches a listener before anything moves, so that no contact is missed. Walk
 * turns a velocity into small Move calls and advances the world one fixed step after each pair.
 * Contacts made by Move collect in the listener's own hit list, while trigger and collision
 * callbacks go to the journal shared by all listeners.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"

using namespace engine;
using physics_testing::ContactJournal;

namespace {

using Journal = std::vector<std::string>;

class CharacterControllerTest : public physics_testing::PhysicsTest {
protected:
    // The floor's top is at y = 0, so the character starts with its feet exactly at floor height,
    // without the skin gap it settles into later.
    void SetUp() override {
        CreateFloor();
        character = CreateCharacter({0, 0, 0});
        listener = Listen(character);
    }

    /// Walks at `velocity` (m/s) for `seconds`, pressed to the ground like the game's mover does.
    void Walk(const Vector3& velocity, float seconds) {
        // Move takes a displacement, so the velocity is scaled by the step. The float sum in the
        // loop can round to one step more or less, which is why the tests compare positions with a
        // tolerance or a bound.
        const float step = Time::fixedDeltaTime();
        for (float t = 0; t < seconds; t += step) {
            character->Move(velocity * step);
            // The downward press (2 m/s) is a second Move rather than part of the first. The
            // walking move then keeps a purely horizontal direction, which the wall test compares
            // exactly with (1, 0, 0), and each step ends pressed against the ground.
            character->Move({0, -2.0f * step, 0});
            FixedSteps(1);
        }
    }

    // The transform marks the feet because CreateCharacter lifts the capsule's centre by 1 m, half
    // its height.
    Vector3 feet() const { return character->transform()->position(); }
    /// The capsule keeps its skin width between itself and the ground.
    float restGap() const { return character->skinWidth; }

    CharacterController* character = nullptr;
    ContactJournal* listener = nullptr;
};

TEST_F(CharacterControllerTest, StandsGroundedOnTheFloor) {
    character->transform()->SetPosition({0, 1, 0});
    // Asks for 5 m of descent over a 1 m gap, so the last call still pushes into the floor and
    // leaves the flags at Below. No step runs in between: Move acts at once.
    for (int i = 0; i < 50; ++i) {
        character->Move({0, -0.1f, 0});
    }
    EXPECT_TRUE(character->isGrounded());
    EXPECT_EQ(character->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(feet().y, restGap(), 0.01f);
    ASSERT_FALSE(listener->hits.empty());
    EXPECT_EQ(listener->hits.back().collider->name(), "floor");
    EXPECT_GT(listener->hits.back().normal.y, 0.99f);
    EXPECT_EQ(listener->hits.back().controller, character);

    character->Move({0, 1.0f, 0});
    EXPECT_FALSE(character->isGrounded());
}

TEST_F(CharacterControllerTest, StopsAtAWallAndReportsItsCollider) {
    // Centred at x = 3 and 1 m wide, the wall has its near face at x = 2.5. The walk asks for 6 m,
    // so it is the wall that ends it: the feet stop one radius (0.5) and one skin width before
    // that face.
    BoxCollider* wall = CreateBox("wall", {3, 1, 0}, {1, 4, 10});
    Walk({2, 0, 0}, 3.0f);

    EXPECT_NEAR(feet().x, 2.5f - 0.5f - character->skinWidth, 0.02f);
    EXPECT_TRUE(HasFlag(character->Move({0.1f, 0, 0}), CollisionFlags::Sides));
    // The downward moves fill the same list with floor hits, so the wall's first hit is looked up
    // by collider.
    const auto touched = std::find_if(listener->hits.begin(), listener->hits.end(),
                                      [&](const ControllerColliderHit& hit) { return hit.collider == wall; });
    ASSERT_NE(touched, listener->hits.end());
    EXPECT_NEAR(touched->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(touched->point.x, 2.5f, 1e-2f);
    EXPECT_EQ(touched->moveDirection, Vector3(1, 0, 0));
    EXPECT_EQ(touched->rigidbody, nullptr);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
    CreateBox("wall", {3, 1, 0}, {1, 4, 40});
    // Asks for 4 m along both x and z. The wall blocks x before 2.0, while z must keep nearly all
    // of its 4 m, so losing the whole move on contact would fail here.
    Walk({2, 0, 2}, 2.0f);

    EXPECT_LT(feet().x, 2.0f);
    EXPECT_GT(feet().z, 3.5f);
    EXPECT_NEAR(feet().y, restGap(), 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.29f, true}, {1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The box stands on the floor and spans x = 2 to 4. A 3 m walk therefore ends on top of it
        // when the climb works, and short of x = 2 when it doesn't.
        BoxCollider* step = CreateBox("step", {3, c.height * 0.5f, 0}, {2, c.height, 4});
        // The previous case left the character up on its step, so each one restarts from the
        // origin.
        character->transform()->SetPosition(Vector3(0));
        Walk({2, 0, 0}, 1.5f);
        if (c.climbs) {
            EXPECT_GT(feet().x, 2.5f);
            EXPECT_NEAR(feet().y, c.height + restGap(), 0.01f);
        } else {
            EXPECT_LT(feet().x, 2.0f);
            EXPECT_NEAR(feet().y, restGap(), 0.01f);
        }
        // A leftover step would stand in the same place as the next one and spoil its result.
        Destroy(step->gameObject());
    }
}

TEST_F(CharacterControllerTest, TriggersDoNotBlockItButHearItPass) {
    BoxCollider* zone = CreateBox("zone", {3, 1, 0}, {1, 2, 4}, true);
    // With both sides listening, the journal also shows the order of delivery: the character's
    // entry comes before the zone's.
    Listen(zone);
    // The two walks add up to 7 m, well past the zone's far face at x = 3.5, so the exit is
    // recorded too.
    Walk({2, 0, 0}, 2.0f);
    Walk({2, 0, 0}, 1.5f);

    EXPECT_GT(feet().x, 5.0f);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal.front(), "character TriggerEnter:zone");
    EXPECT_EQ(journal[1], "zone TriggerEnter:character");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "zone TriggerExit:character"), journal.end());
    EXPECT_TRUE(std::none_of(listener->hits.begin(), listener->hits.end(),
                             [&](const ControllerColliderHit& hit) { return hit.collider == zone; }));
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorCollides) {
    character->SetEnabled(false);
    EXPECT_EQ(character->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(feet(), Vector3(0));
    // The ray crosses the capsule at mid height, above the floor, so only the character can be
    // hit.
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}));

    character->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, character);
}

TEST_F(CharacterControllerTest, DynamicBodiesBumpIntoItAndItDoesNotPushThem) {
    Rigidbody* crate = CreateBoxBody("crate", {2, 0.5f, 0});
    // Lets the crate settle first, so that its settling isn't counted as being pushed.
    Simulate(0.5f);
    const Vector3 rest = crate->position();
    Walk({2, 0, 0}, 2.0f);
    EXPECT_NEAR(glm::length(crate->position() - rest), 0.0f, 0.02f);
    EXPECT_LT(feet().x, 1.5f - 0.5f);
    const auto touched =
        std::find_if(listener->hits.begin(), listener->hits.end(),
                     [&](const ControllerColliderHit& hit) { return hit.rigidbody == crate; });
    ASSERT_NE(touched, listener->hits.end());

    // Level with the capsule's middle and without gravity, the ball would travel 5 m in the
    // second, from z = -3 to z = 2. Staying below -0.5 shows that the capsule stopped it.
    Rigidbody* ball = CreateSphereBody("ball", {feet().x, 1, -3}, 0.25f);
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 5});
    Listen(ball);
    Simulate(1.0f);
    EXPECT_LT(ball->position().z, -0.5f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "ball CollisionEnter:character"), journal.end());
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUnderGravityAndWalks) {
    character->transform()->SetPosition({0, 3, 0});
    for (int i = 0; i < 120; ++i) {
        // SimpleMove takes a velocity, not a displacement: 120 steps at 1 m/s give 120 step
        // lengths of travel, the fall included.
        character->SimpleMove({1, 0, 0});
        FixedSteps(1);
    }
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(feet().y, restGap(), 0.01f);
    EXPECT_NEAR(feet().x, 120 * Time::fixedDeltaTime(), 0.05f);
    EXPECT_NEAR(character->velocity().x, 1.0f, 1e-3f);
}

} // namespace
