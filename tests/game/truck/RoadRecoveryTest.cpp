/*
 * Puts a truck or a firefighter into trouble in a simulated scene and checks when RoadRecovery
 * moves them back to the street and how they stand afterwards. Most tests cause the trouble, then
 * call PutBack, which steps the scene until the component's log line appears or the time runs out,
 * and let OnTheRoad judge the pose. The log is the shared signal: the text after "): " gives the
 * reason for the move. The last test needs no truck scene and checks the nearest-point calculation
 * on two streets that meet at the origin.
 */
#include "game/truck/RoadRecovery.h"

#include "game/firefighter/TruckScene.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "game/truck/CalculatePath.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::Vector3;
using testing_support::TruckScene;

/// The road: one street along x at z = -20, inside a playable square of 80 m on the 100 m floor.
constexpr float kRoadZ = -20.0f;
constexpr float kRoadHalfLength = 30.0f;
// Half the side of the square: it spans -40 to 40 on both axes, so the positions x = 45, x = -46
// and z = 46 used below lie outside it.
constexpr float kPlayHalf = 40.0f;

class RoadRecoveryTest : public TruckScene {
protected:
    // Tests that run several cases clear this between them, because a line left from the case
    // before would satisfy PutBack straight away.
    engine::LogCapture log;
    /// Set by MakeRecovery, so declared before it.
    engine::CanvasGroup* curtain = nullptr;
    // Runs as a member initialiser, after the TruckScene base is constructed, so the component is
    // already in the scene when SetUp takes its first steps.
    game::RoadRecovery* recovery = MakeRecovery();

    void SetUp() override {
        // A static flag keeps its value from one test to the next in the same process, so it is
        // reset before the scene first steps.
        game::CalculatePath::inCar = false;
        Step(3);
    }

    game::RoadRecovery* MakeRecovery() {
        auto* made = Make("Road Recovery")->AddComponent<game::RoadRecovery>();
        made->roads = {{{-kRoadHalfLength, 0.0f, kRoadZ}, {kRoadHalfLength, 0.0f, kRoadZ}}};
        made->playMin = engine::Vector2(-kPlayHalf);
        made->playMax = engine::Vector2(kPlayHalf);
        engine::SceneObject* black = Make("Curtain");
        curtain = black->AddComponent<engine::CanvasGroup>();
        // Clear and inactive is also the state the fade test expects to find again once a put-back
        // is over.
        curtain->alpha = 0.0f;
        black->SetActive(false);
        made->curtain = curtain;
        return made;
    }
    // Returns false when `seconds` pass without the log line. The line marks the move, not the end
    // of the put-back: the curtain still has to fade back in, so a test that needs the end waits
    // for putBackRunning() to turn false.
    bool PutBack(float seconds) {
        return StepUntil([&] { return log.Contains("Put back on the road at"); }, seconds);
    }
    /// Whether `subject` stands on the road line, facing along it.
    static ::testing::AssertionResult OnTheRoad(const engine::Transform& subject) {
        const Vector3 at = subject.position();
        const Vector3 facing = subject.forward();
        // Only the flat position counts: within 0.5 m of the street line and between its ends.
        // Height is not looked at, so tests that care about it check it themselves.
        if (std::abs(at.z - kRoadZ) > 0.5f || std::abs(at.x) > kRoadHalfLength) {
            return ::testing::AssertionFailure() << "at " << at.x << ", " << at.z;
        }
        // Either way along the street passes, hence the absolute value. 0.98 is the cosine of
        // about 11.5 degrees, which is the turn off the road line that is tolerated.
        if (std::abs(facing.x) < 0.98f) {
            return ::testing::AssertionFailure() << "facing " << facing.x << ", " << facing.z;
        }
        return ::testing::AssertionSuccess();
    }
    // A box 12 m wide along x, 4 m high and 1 m thick along z. With its centre at y = 2 it reaches
    // from 0 to 4, and its faces lie half a metre before and behind the centre.
    engine::SceneObject* Wall(const Vector3& centre) {
        engine::SceneObject* wall = Make("Wall");
        wall->transform()->SetPosition(centre);
        wall->AddComponent<engine::BoxCollider>()->SetSize({12.0f, 4.0f, 1.0f});
        return wall;
    }
};

// One way for a truck to get into trouble: a label for the failure trace, the reason the log has
// to give, and the change to the body that brings it about.
struct Trouble {
    const char* name;
    const char* reason;
    std::function<void(engine::Rigidbody&)> cause;
};

TEST_F(RoadRecoveryTest, ATruckInTroubleIsPutBackOnTheRoadFacingAlongIt) {
    const Trouble troubles[] = {
        {"outside", "outside the playable area",
         [](engine::Rigidbody& body) {
             // 5 m past the edge at x = 40.
             body.SetPosition({45.0f, 0.5f, 0.0f});
         }},
        {"below", "below the ground",
         [](engine::Rigidbody& body) {
             // x and z stay inside the playable square, so the depth alone has to be noticed.
             body.SetPosition({0.0f, -10.0f, 0.0f});
         }},
        {"overturned", "overturned",
         [](engine::Rigidbody& body) {
             // 30 m away from the street and yawed by 30 degrees, which gives the forward vector
             // an x of 0.5: neither the place nor the heading could pass OnTheRoad without a
             // put-back.
             body.SetPosition({0.0f, 4.0f, 10.0f});
             body.SetRotation(engine::QuaternionMath::Euler(0.0f, 30.0f, 180.0f));
         }},
    };
    ASSERT_TRUE(EnterTruck());
    // The same truck goes through the cases in turn, so each one starts where the last put-back
    // left it. That is why the loop waits for the end of a put-back before it goes on.
    for (const Trouble& trouble : troubles) {
        SCOPED_TRACE(trouble.name);
        log.Clear();
        trouble.cause(*truck.body);
        ASSERT_TRUE(PutBack(4.0f));
        EXPECT_TRUE(log.Contains(std::string("Put back on the road at (")));
        EXPECT_TRUE(log.Contains(std::string("): ") + trouble.reason));
        // Speed kept from the trouble would carry the truck off the street again. Only the speed
        // over the ground is measured; the vertical part is left out.
        EXPECT_LT(std::hypot(truck.body->velocity().x, truck.body->velocity().z), 0.2f);
        EXPECT_TRUE(OnTheRoad(*truck.root->transform()));
        ASSERT_TRUE(StepUntil([&] { return !recovery->putBackRunning(); }, 1.0f));
        // The pose is checked a second time after fifty more steps, since a truck set down badly
        // could still roll, tip or slide away once physics acts on it.
        Step(50);
        EXPECT_TRUE(OnTheRoad(*truck.root->transform())) << "it stays there";
        // 0.9 is the cosine of about 26 degrees, the largest tilt that still counts as upright.
        EXPECT_GT(truck.root->transform()->up().y, 0.9f);
    }
}

TEST_F(RoadRecoveryTest, ATruckPushedAgainstAWallForFiveSecondsIsPutBack) {
    ASSERT_TRUE(EnterTruck());
    // Nose against a wall, throttle down.
    Wall(truck.root->transform()->position() + truck.root->transform()->forward() * 5.5f + Vector3(0, 2, 0));
    // The input stays applied through both waits below. A truck that is driven but does not move
    // is what separates this case from the parked one in the next test.
    truck.controller->SetExternalInput(1.0f, 0.0f, 0.0f, 0.0f);
    // The two waits add up: nothing may happen for 4.5 s, then the put-back has 2 s to come, so it
    // must fall between 4.5 and 6.5 s.
    EXPECT_FALSE(PutBack(4.5f)) << "not before five seconds";
    ASSERT_TRUE(PutBack(2.0f));
    EXPECT_TRUE(log.Contains("): stuck"));
    EXPECT_TRUE(OnTheRoad(*truck.root->transform()));
}

TEST_F(RoadRecoveryTest, ATruckStandingStillWithNoPedalHeldIsLeftAlone) {
    ASSERT_TRUE(EnterTruck());
    const Vector3 parked = truck.root->transform()->position();
    // 8 s is well past the five seconds after which a driven truck counts as stuck, so only the
    // missing input can explain that nothing happens.
    EXPECT_FALSE(PutBack(8.0f));
    EXPECT_LT(std::hypot(truck.root->transform()->position().x - parked.x,
                         truck.root->transform()->position().z - parked.z),
              0.5f);
}

TEST_F(RoadRecoveryTest, AFirefighterInTroubleIsPutBackOnTheRoadFacingAlongIt) {
    const struct {
        const char* name;
        Vector3 at;
        const char* reason;
    } troubles[] = {
        {"outside", {-46.0f, 1.0f, 30.0f}, "outside the playable area"},
        {"below", {0.0f, -8.0f, 0.0f}, "below the ground"},
    };
    for (const auto& trouble : troubles) {
        SCOPED_TRACE(trouble.name);
        log.Clear();
        // He is moved through his transform, whereas the truck is moved through its rigid body.
        player->transform()->SetPosition(trouble.at);
        ASSERT_TRUE(PutBack(3.0f));
        EXPECT_TRUE(log.Contains(std::string("): ") + trouble.reason));
        EXPECT_TRUE(OnTheRoad(*player->transform()));
        // A falling speed kept from before the move would go on pulling him down at the new place,
        // so it has to be gone by the time the line is logged.
        EXPECT_FLOAT_EQ(movement->verticalVelocity, 0.0f);
        ASSERT_TRUE(StepUntil([&] { return !recovery->putBackRunning(); }, 1.0f));
        Step(25);
        EXPECT_TRUE(OnTheRoad(*player->transform())) << "he stays there";
        EXPECT_GT(player->transform()->position().y, 0.5f) << "on the floor, not through it";
    }
}

TEST_F(RoadRecoveryTest, AFirefighterWalkingIntoAWallForFiveSecondsIsPutBack) {
    // The wall's faces are at z = 1 and z = 2, across the way he walks.
    Wall({0.0f, 2.0f, 1.5f});
    // Set once and held through both waits, so he keeps trying to walk while the wall stops him.
    script.SetAxis("Vertical", 1.0f);
    EXPECT_FALSE(PutBack(4.5f)) << "not before five seconds";
    ASSERT_TRUE(PutBack(2.0f));
    EXPECT_TRUE(log.Contains("): stuck"));
    EXPECT_TRUE(OnTheRoad(*player->transform()));
}

TEST_F(RoadRecoveryTest, AFirefighterHoldingTheHosePutsItBackBeforeHeIsMoved) {
    ASSERT_TRUE(UseHose());
    // The rope does not have to exist as soon as UseHose returns, so the test gives it up to 3 s.
    // Moving him earlier would not test a hose that is fully in use.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(abilities->hoseRope); }, 3.0f));
    ASSERT_TRUE(abilities->hoseEquiped);
    player->transform()->SetPosition({0.0f, -8.0f, 0.0f});
    ASSERT_TRUE(PutBack(3.0f));
    // Moving him is not enough: the hose must be unequipped, its button's part empty and running
    // allowed again, or he would stand on the road still in the hose state.
    EXPECT_FALSE(abilities->hoseEquiped);
    EXPECT_EQ(hoseButton->currentPart, PartState::Empty);
    EXPECT_TRUE(movement->canRun);
    EXPECT_TRUE(OnTheRoad(*player->transform()));
}

TEST_F(RoadRecoveryTest, AskingAgainWhileAPutBackRunsIsRefused) {
    player->transform()->SetPosition({10.0f, 1.0f, 10.0f});
    // The result tells whether a put-back was started. The spot is inside the playable square and
    // above the ground, so the request is the only cause and the log gives "asked by the player".
    ASSERT_TRUE(recovery->PutBackOnRoad());
    EXPECT_TRUE(recovery->putBackRunning());
    EXPECT_FALSE(recovery->PutBackOnRoad());
    Step(5);
    EXPECT_FALSE(recovery->PutBackOnRoad());
    ASSERT_TRUE(StepUntil([&] { return !recovery->putBackRunning(); }, 1.0f));
    // A single line shows that the two refused requests were dropped and not queued for later.
    EXPECT_EQ(log.Count("Put back on the road at"), 1);
    EXPECT_TRUE(log.Contains("): asked by the player"));
    EXPECT_TRUE(recovery->PutBackOnRoad()) << "once it is over it may be asked again";
}

TEST_F(RoadRecoveryTest, TheCurtainFadesOutAndBackInOnRealTimeEvenWhilePaused) {
    player->transform()->SetPosition({10.0f, 1.0f, 10.0f});
    // With the time scale at zero, a fade that counted scaled time would never advance and the
    // put-back would not finish.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(recovery->PutBackOnRoad());
    float darkest = 0.0f;
    // Half the fade in: the screen is darkening and he has not moved yet.
    Step(6);
    EXPECT_GT(curtain->alpha, 0.2f);
    EXPECT_FALSE(log.Contains("Put back on the road at"));
    // Takes the highest alpha seen before each step. The limit of 40 frames ends the loop even if
    // the put-back never does, and the check after it then fails.
    for (int frame = 0; frame < 40 && recovery->putBackRunning(); ++frame) {
        darkest = std::max(darkest, curtain->alpha);
        Step();
    }
    // The time scale is global, so it is set back before the checks and does not leak into later
    // tests.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(recovery->putBackRunning());
    EXPECT_FLOAT_EQ(darkest, 1.0f);
    EXPECT_FLOAT_EQ(curtain->alpha, 0.0f);
    // A curtain that is clear but still active would not be enough: the object has to be switched
    // off again.
    EXPECT_FALSE(curtain->gameObject()->activeSelf());
    EXPECT_TRUE(OnTheRoad(*player->transform()));
}

TEST_F(RoadRecoveryTest, KeyRPutsTheTruckBackOnlyWhileDriving) {
    // The same key is tapped twice in this test, first on foot and then in the truck, so only the
    // driving state differs.
    script.TapKey(engine::KeyCode::R);
    Step(3);
    EXPECT_FALSE(recovery->putBackRunning()) << "on foot R is not the road key";
    ASSERT_TRUE(EnterTruck());
    script.TapKey(engine::KeyCode::R);
    Step(2);
    EXPECT_TRUE(recovery->putBackRunning());
    ASSERT_TRUE(PutBack(1.0f));
    EXPECT_TRUE(log.Contains("): asked by the player"));
    EXPECT_TRUE(OnTheRoad(*truck.root->transform()));
}

TEST_F(RoadRecoveryTest, APutBackTruckSlidesAlongTheRoadClearOfWhatStandsOnIt) {
    ASSERT_TRUE(EnterTruck());
    // Something parked right on the nearest road point.
    engine::SceneObject* block = Make("Parked");
    block->transform()->SetPosition({5.0f, 1.0f, kRoadZ});
    block->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 2.0f, 3.0f});
    // z = 46 is outside the playable square, and the nearest point of the street is (5, -20),
    // exactly where the block stands.
    truck.body->SetPosition({5.0f, 0.5f, 46.0f});
    ASSERT_TRUE(PutBack(3.0f));
    EXPECT_TRUE(OnTheRoad(*truck.root->transform()));
    // The block covers x from 3.5 to 6.5. The truck's centre has to end below x = 0 or above x =
    // 10, which leaves room for the truck's own size as well.
    EXPECT_GT(std::abs(truck.root->transform()->position().x - 5.0f), 5.0f);
}

TEST(RoadRecoveryRoads, TheNearestRoadPointFacesTheWayAlongTheRoadCloserToTheHeading) {
    engine::World world;
    auto* recovery = engine::SceneObject::Create("Road Recovery")->AddComponent<game::RoadRecovery>();
    // Without roads there is no nearest point, and the result is empty.
    EXPECT_FALSE(recovery->NearestRoadPoint({0, 0, 0}, {0, 0, 1}));
    recovery->roads = {{{0, 0, 0}, {100, 0, 0}}, {{0, 0, 0}, {0, 0, 100}}};
    // (30, 5) is 5 m from the street along x and 30 m from the other, so it maps to (30, 0), and
    // the sign of the heading picks the direction. (140, -3) lies past the end and is held at x =
    // 100; its heading is square to the street, and the direction then follows the order of the
    // road's points.
    const struct {
        Vector3 at;
        Vector3 heading;
        Vector3 point;
        Vector3 direction;
    } cases[] = {
        {{30, 0, 5}, {1, 0, 0.2f}, {30, 0, 0}, {1, 0, 0}},
        {{30, 0, 5}, {-1, 0, 0}, {30, 0, 0}, {-1, 0, 0}},
        {{-4, 2, 60}, {0.1f, 0, -1}, {0, 0, 60}, {0, 0, -1}},
        {{140, 0, -3}, {0, 0, 1}, {100, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto road = recovery->NearestRoadPoint(c.at, c.heading);
        ASSERT_TRUE(road);
        EXPECT_NEAR(road->position.x, c.point.x, 1e-4f);
        EXPECT_NEAR(road->position.z, c.point.z, 1e-4f);
        EXPECT_NEAR(road->direction.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(road->direction.z, c.direction.z, 1e-4f);
        // The lengths behind and ahead of the point cover the whole 100 m street together, also
        // when the point is at its very end.
        EXPECT_NEAR(road->behind + road->ahead, 100.0f, 1e-3f);
    }
}

} // namespace
