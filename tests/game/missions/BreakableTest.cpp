/*
 * Checks two kinds of breakable scenery by calling their collision handlers directly and then
 * stepping the test world. One loses health with each contact until it is swapped for a registered
 * template; the other is freed by a vehicle and put back in its standing pose once a periodic
 * search finds no door nearby. Each fixture builds its scene in SetUp, and the tests feed contacts
 * in through Hit or HitBy before reading health, layer, pose, messages and log.
 */
#include "game/missions/BreakObject.h"
#include "game/missions/BrokenableObject.h"

#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Find.h"
#include "packages/vehicle/VehicleController.h"

#include <any>
#include <vector>

namespace {

/// Records the damage messages that reach a parent.
class DamageListener : public engine::Component {
public:
    std::vector<float> received;
    void Awake() override {
        // std::any_cast throws unless the payload is exactly a float, so a message sent with an
        // int or double would fail the test instead of being converted.
        RegisterOperation("GetBulletDamage", [this](const std::any& damage) {
            received.push_back(std::any_cast<float>(damage));
        });
    }
};

class BreakObjectTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* crate = nullptr;
    game::BreakObject* breakable = nullptr;
    DamageListener* listener = nullptr;

    void SetUp() override {
        // The key must match destroyed_ob in Build. The created object gets a different name, so a
        // lookup for "crate" cannot find the pieces by mistake.
        world.templates().Register("Broken crate",
                                   [] { return engine::SceneObject::Create("crate pieces"); });
        Build();
    }

    // Kept apart from SetUp because the table test rebuilds the stack for every case, while the
    // template needs registering only once.
    void Build() {
        parent = Make("stack");
        listener = parent->AddComponent<DamageListener>();
        crate = Make("crate", parent);
        crate->transform()->SetPosition({3, 1, 2});
        crate->transform()->SetEulerAngles({0, 90, 0});
        breakable = crate->AddComponent<game::BreakObject>();
        breakable->destroyed_ob = "Broken crate";
    }

    // The frame after the contact lets a requested destruction take effect before the caller looks
    // objects up by name.
    void Hit() {
        breakable->OnCollisionEnter(engine::Collision{});
        Frame();
    }
};

TEST_F(BreakObjectTest, BreaksOnTheCollisionThatTakesHealthToZero) {
    struct Case {
        float health;
        int hitsToBreak;
    };
    // Each hit costs 40, and reaching exactly zero already breaks the crate: 100 goes 60, 20, -20
    // (third hit), 40 goes straight to 0, 41 goes 1, -39, and 120 goes 80, 40, 0.
    for (const Case& c : std::vector<Case>{{100, 3}, {40, 1}, {41, 2}, {120, 3}}) {
        breakable->health = c.health;
        for (int hit = 1; hit < c.hitsToBreak; ++hit) {
            Hit();
            ASSERT_TRUE(engine::Find::ByName("crate")) << "health " << c.health << " hit " << hit;
        }
        Hit();
        EXPECT_FALSE(engine::Find::ByName("crate")) << "health " << c.health;
        engine::SceneObject* pieces = engine::Find::ByName("crate pieces");
        ASSERT_TRUE(pieces) << "health " << c.health;
        EXPECT_NEAR(engine::VectorMath::Distance(pieces->transform()->position(), {3, 1, 2}), 0.0f, 1e-5f);
        EXPECT_NEAR(pieces->transform()->eulerAngles().y, 90.0f, 1e-3f);
        // The old stack and its pieces must be gone, frame included, before Build runs; otherwise
        // the next case could find the previous "crate" by name.
        engine::Destroy(parent);
        engine::Destroy(pieces);
        Frame();
        Build();
    }
}

TEST_F(BreakObjectTest, DamageMessageAlsoReachesTheParents) {
    breakable->health = 100;
    Hit();
    EXPECT_EQ(listener->received, std::vector<float>{40.0f});
    EXPECT_FLOAT_EQ(breakable->health, 60.0f);
}

TEST_F(BreakObjectTest, NoMessageWithoutHealth) {
    // Health is not assigned here, so the component's starting value applies: the hit neither
    // sends a message nor removes the crate.
    Hit();
    EXPECT_TRUE(listener->received.empty());
    EXPECT_TRUE(engine::Find::ByName("crate"));
}

class BrokenableObjectTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* bin = nullptr;
    engine::Rigidbody* body = nullptr;
    game::BrokenableObject* brokenable = nullptr;
    engine::SceneObject* truck = nullptr;
    const engine::Vector3 home{5, 0, 0};

    void SetUp() override {
        bin = Make("bin");
        bin->transform()->SetPosition(home);
        bin->transform()->SetEulerAngles({0, 30, 0});
        bin->SetLayer(3);
        body = bin->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        bin->AddComponent<engine::BoxCollider>();
        brokenable = bin->AddComponent<game::BrokenableObject>();
        truck = Make("truck");
        truck->transform()->SetPosition({-50, 0, 0});
        // A yaw of 90 degrees turns the truck's forward axis to +x, which is why the push is later
        // expected in velocity x and not in z.
        truck->transform()->SetEulerAngles({0, 90, 0});
        // Without gravity the truck stays where it was put, well away from the bin, so the only
        // contacts are those made by HitBy.
        truck->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        truck->AddComponent<vehicle::VehicleController>();
        Frame();
    }

    // Fills in just the two collision fields set here and calls the handler itself, so the objects
    // need not touch.
    void HitBy(engine::SceneObject* other) {
        engine::Collision collision;
        collision.gameObject = other;
        collision.transform = other->transform();
        brokenable->OnCollisionEnter(collision);
    }

    /// Keeps the knocked bin where it lands so door distances stay put.
    void Pin() {
        // A hit makes the body non-kinematic, so both gravity and the push have to be switched off
        // to hold it at home.
        body->SetUseGravity(false);
        brokenable->forceMultiplier = 0.0f;
    }

    engine::SceneObject* DoorAt(const engine::Vector3& position) {
        engine::SceneObject* door = Make("door");
        door->SetTag("Door");
        door->transform()->SetPosition(position);
        return door;
    }
};

TEST_F(BrokenableObjectTest, TruckHitFreesAndPushesAlongItsTravel) {
    engine::LogCapture log;
    HitBy(truck);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(bin->layer(), game::BrokenableObject::kKnockedLayer);
    EXPECT_NEAR(body->velocity().x, 4.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-3f);
    EXPECT_TRUE(log.Contains("OriginalPosition: "));
    EXPECT_TRUE(log.Contains("Past Layer Name: 3"));
    EXPECT_EQ(brokenable->carController.Get(), truck->GetComponent<vehicle::VehicleController>());
}

TEST_F(BrokenableObjectTest, OtherContactsAreIgnored) {
    HitBy(Make("ball"));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(bin->layer(), 3);
    EXPECT_FALSE(brokenable->knocked());
}

TEST_F(BrokenableObjectTest, PutBackAfterTwentySecondsWithoutADoorNearby) {
    HitBy(truck);
    // The two waits straddle the 20 second mark: still knocked at 19.5, back at 20.5.
    Simulate(19.5f);
    EXPECT_TRUE(brokenable->knocked());
    EXPECT_FALSE(body->isKinematic());
    // Capturing starts only now, so the layer message must come from the return and not from the
    // hit.
    engine::LogCapture log;
    Simulate(1.0f);
    EXPECT_FALSE(brokenable->knocked());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(bin->layer(), game::BrokenableObject::kStandingLayer);
    EXPECT_TRUE(log.Contains("Current Layer Name: 18"));
    EXPECT_NEAR(engine::VectorMath::Distance(bin->transform()->position(), home), 0.0f, 1e-4f);
    EXPECT_NEAR(bin->transform()->eulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(BrokenableObjectTest, StaysAwayWhileADoorIsNearMeasuredEveryTwentySeconds) {
    Pin();
    engine::SceneObject* door = DoorAt(home + engine::Vector3(4, 0, 2)); // 3 m by the half-Manhattan rule
    HitBy(truck);
    // The look at 20 s finds the door and the bin stays. Removing the door at 20.5 s changes
    // nothing at 39.5 s; the look at 40 s then succeeds, before the last check at 40.5 s.
    Simulate(20.5f);
    EXPECT_TRUE(brokenable->knocked());
    engine::Destroy(door);
    Simulate(19.0f);
    EXPECT_TRUE(brokenable->knocked()) << "the next look comes 20 s after the last";
    Simulate(1.0f);
    EXPECT_FALSE(brokenable->knocked());
}

TEST_F(BrokenableObjectTest, DoorExactlyAtTheMinimumDistanceDoesNotHoldItBack) {
    Pin();
    // Half of 20 + 0 + 0 is 10, and a door at exactly the limit counts as far enough away.
    DoorAt(home + engine::Vector3(20, 0, 0)); // exactly 10 m
    HitBy(truck);
    Simulate(20.5f);
    EXPECT_FALSE(brokenable->knocked());
}

TEST_F(BrokenableObjectTest, SecondHitWhileKnockedKeepsTheStandingPose) {
    HitBy(truck);
    Simulate(5.0f);
    // The bin has moved by now, so storing the pose again would lose home. The wait is not
    // restarted either: the check comes 21 s after the first hit but only 16 s after the second.
    HitBy(truck);
    Simulate(16.0f);
    EXPECT_FALSE(brokenable->knocked());
    EXPECT_NEAR(engine::VectorMath::Distance(bin->transform()->position(), home), 0.0f, 1e-4f);
}

} // namespace
