/*
 * Checks a walker that has no navigator: when it counts as arrived, how it turns and walks, when
 * it is removed, how it reacts to an obstacle and how long it lies down. Each test makes the
 * walker through the shared helper, sets its fields and destination, runs simulated time and reads
 * the walker's flags or transform. Time spans are chosen just before and just after the moment at
 * which something should happen.
 */
#include "CityScene.h"

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <string>

namespace {

using city_testing::CityTest;

struct ArrivalCase {
    engine::Vector3 destination;
    bool arrived;
};

class WalkerArrival : public CityTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(WalkerArrival, CountsWithinStopDistanceOnTheGroundPlane) {
    game::PersonController* walker = MakeWalker({0, 0, 0});
    walker->SetDestination(GetParam().destination);
    Frame();
    EXPECT_EQ(walker->reachedDestination, GetParam().arrived);
}

INSTANTIATE_TEST_SUITE_P(PersonController, WalkerArrival,
                         ::testing::Values(ArrivalCase{{0.5f, 0, 0}, true}, // exactly stopDistance away
                                           ArrivalCase{{0.3f, 9, 0}, true}, // height does not count
                                           ArrivalCase{{0.6f, 0, 0}, false}));

TEST_F(CityTest, WalkerTurnsTowardItsDestinationAndWalksForward) {
    game::PersonController* walker = MakeWalker({0, 0, 0});
    walker->rotationSpeed = 90.0f;
    walker->SetDestination({10, 0, 0});
    Frame();
    const float speed = walker->movementSpeed;
    EXPECT_GE(speed, 0.8f);
    EXPECT_LE(speed, 1.2f);
    Simulate(1.0f);
    // A quarter turn at 90 degrees a second ends facing +x.
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 90.0f, 2.0f);
    // Even at the slowest speed of 0.8 this covers about 11 units, more than the 9.5 needed to
    // come within 0.5 of the target.
    Simulate(14.0f);
    EXPECT_TRUE(walker->reachedDestination);
    const engine::Vector3 p = walker->transform()->position();
    EXPECT_LE(engine::VectorMath::Distance({p.x, 0, p.z}, {10, 0, 0}), 0.5f);
}

TEST_F(CityTest, StoppedWalkerIgnoresDestinationsAndStandsStill) {
    game::PersonController* walker = MakeWalker({0, 0, 0});
    walker->SetDestination({0, 0, 10});
    walker->stop = true;
    // This opposite target comes after `stop`, so it must be dropped: the destination still reads
    // z = 10.
    walker->SetDestination({0, 0, -10});
    Simulate(1.0f);
    EXPECT_EQ(walker->destination, engine::Vector3(0, 0, 10));
    EXPECT_EQ(walker->transform()->position(), engine::Vector3(0, 0, 0));
}

class WalkerRemoval : public CityTest, public ::testing::WithParamInterface<float> {};

TEST_P(WalkerRemoval, HappensOnlyFarFromThePlayer) {
    const float playerDistance = GetParam();
    // The height of 30 shows that distance is judged on the ground. At 45 the straight line is
    // about 54, beyond the limit of 50, yet the walker must stay.
    MakePlayer({playerDistance, 30, 0});
    game::PersonController* walker = MakeWalker({0, 0, 0});
    walker->SetDestination({0, 0, 100});
    // A `Ref` turns false once its object is destroyed, so it can still be tested after the
    // removal, when the raw `walker` pointer would dangle.
    engine::Ref<game::PersonController> alive = walker;
    Simulate(0.55f); // the player is found half a second in
    ASSERT_TRUE(alive);
    EXPECT_TRUE(alive->playerTransform);
    Simulate(1.1f);
    EXPECT_EQ(!alive, playerDistance > 50.0f); // the default distanceToHide
}

INSTANTIATE_TEST_SUITE_P(PersonController, WalkerRemoval, ::testing::Values(45.0f, 60.0f));

struct BlockCase {
    const char* label;
    float obstacleAhead;
    bool turnsAside;
};

class WalkerBlocked : public CityTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(WalkerBlocked, TurnsAsideOnlyWhenSomethingIsWithinThreeMetres) {
    physics();
    engine::SceneObject* wall = Make("wall");
    wall->SetLayer(9);
    // The wall is 1 deep, so the added half puts its near face exactly `obstacleAhead` in front of
    // the walker: for 2 the centre is at z = 2.5 and the face at z = 2.
    wall->transform()->SetPosition({0, 1, GetParam().obstacleAhead + 0.5f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1});

    game::PersonController* walker = MakeWalker({0, 1, 0});
    walker->raycastMask = 1 << 9;
    // Without gradual turning here and walking speed below, the yaw can change only by the turn
    // aside, and the walker stays near the origin, where that angle is about 14 degrees.
    walker->rotationSpeed = 0.0f;
    walker->SetDestination({0, 1, 20});
    Frame();
    walker->movementSpeed = 0.0f;
    Simulate(4.5f);
    float yaw = walker->transform()->eulerAngles().y;
    // Angles read from 0 to 360, so a slight left turn such as 359.8 becomes -0.2 and compares as
    // close to zero.
    if (yaw > 180.0f) {
        yaw -= 360.0f;
    }
    // Turning aside aims at (destination.x + 5, destination.z): atan(5 / 20) to the right.
    const float aside = std::atan(5.0f / 20.0f) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(yaw, GetParam().turnsAside ? aside : 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PersonController, WalkerBlocked,
                         ::testing::Values(BlockCase{"blocked", 2.0f, true}, BlockCase{"clear", 5.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CityTest, StopPlayerLaysTheWalkerDownForTenSecondsOfRealTime) {
    game::PersonController* walker = MakeWalker({0, 0, 0});
    Frame();
    // The coroutine runs up to its first wait inside this call, so the flags can be checked
    // without a frame.
    walker->StartCoroutine(walker->StopPlayer());
    EXPECT_TRUE(walker->stop);
    EXPECT_TRUE(walker->anim->GetBool("Fall"));
    EXPECT_FALSE(walker->anim->GetBool("Move"));
    // Scaled time now stands still, so only a wait on real time can end within the 10.1 s
    // simulated below.
    engine::Time::SetTimeScale(0.0f);
    Simulate(9.9f);
    EXPECT_TRUE(walker->stop);
    Simulate(0.2f);
    EXPECT_FALSE(walker->stop);
    EXPECT_FALSE(walker->anim->GetBool("Fall"));
    EXPECT_TRUE(walker->anim->GetBool("Move"));
}

} // namespace
