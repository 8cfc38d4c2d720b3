/*
 * Moves a ball in and out of trigger zones and compares the callbacks that follow, in their exact
 * order, with a written list. The fixture puts a zone at the origin and a kinematic ball out of
 * its reach, and listens to both. A test then changes a position, size, layer or flag, runs fixed
 * steps, and reads the shared journal, where an entry gives the listener, the callback and the
 * other object. Changes are reported by a later step, so the expectations follow a call to
 * FixedSteps.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <stdexcept>

using namespace engine;
using physics_testing::ContactJournal;

namespace {

using Journal = std::vector<std::string>;

class TriggerTest : public physics_testing::PhysicsTest {
protected:
    /// A static trigger zone at the origin and a kinematic ball waiting beside it.
    void SetUp() override {
        zone = CreateBox("zone", Vector3(0), {2, 2, 2}, true);
        ball = CreateSphereBody("ball", {5, 0, 0}, 0.25f, true);
        Listen(zone);
        Listen(ball);
        // The zone reaches x = 1 and the ball's near side is at 4.75, so this step runs with no
        // overlap and the journal starts empty.
        FixedSteps(1);
    }

    BoxCollider* zone = nullptr;
    Rigidbody* ball = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayEveryFixedStepExitOnce) {
    ball->transform()->SetPosition(Vector3(0));
    // Three steps inside give one enter and two stays, because the step that sends the enter sends
    // no stay.
    FixedSteps(3);
    ball->transform()->SetPosition({5, 0, 0});
    FixedSteps(2);

    EXPECT_EQ(journal, (Journal{"zone TriggerEnter:ball", "ball TriggerEnter:zone", "zone TriggerStay:ball",
                                "ball TriggerStay:zone", "zone TriggerStay:ball", "ball TriggerStay:zone",
                                "zone TriggerExit:ball", "ball TriggerExit:zone"}));
}

TEST_F(TriggerTest, EndingAnOverlapMidwaySendsOneExitAndNothingAfter) {
    struct Case {
        const char* how;
        void (*end)(BoxCollider& gate);
        Journal after;
    };
    // The gate hears its own exit while its object is still active, as when just the collider is
    // disabled or turned solid. Once the object is deactivated or destroyed, the ball alone is
    // told.
    const Case cases[] = {
        {"collider disabled",
         [](BoxCollider& g) { g.SetEnabled(false); },
         {"ball TriggerExit:gate", "gate TriggerExit:ball"}},
        {"object deactivated",
         [](BoxCollider& g) { g.gameObject()->SetActive(false); },
         {"ball TriggerExit:gate"}},
        {"object destroyed", [](BoxCollider& g) { Destroy(g.gameObject()); }, {"ball TriggerExit:gate"}},
        {"trigger turned solid",
         [](BoxCollider& g) { g.SetIsTrigger(false); },
         {"ball TriggerExit:gate", "gate TriggerExit:ball"}},
    };
    // The fixture's zone fills the same space as the gates and would add its own entries to the
    // journal.
    Destroy(zone->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        BoxCollider* gate = CreateBox("gate", Vector3(0), {2, 2, 2}, true);
        const Ref<SceneObject> gateObject = gate->gameObject();
        Listen(gate);
        ball->transform()->SetPosition(Vector3(0));
        FixedSteps(2);
        journal.clear();

        c.end(*gate);
        // Steps beyond the first would reveal a repeated exit or a late stay.
        FixedSteps(3);
        EXPECT_EQ(journal, c.after);

        ball->transform()->SetPosition({5, 0, 0});
        // The destroy case has already removed the gate, so the handle is tested before a second
        // Destroy.
        if (gateObject) {
            Destroy(gateObject.Get());
        }
        FixedSteps(1);
        journal.clear();
    }
}

TEST_F(TriggerTest, PairsWithoutABodyOrWithIgnoredLayersNeverReport) {
    Listen(CreateBox("crate", Vector3(0)));
    Listen(CreateBox("inner zone", Vector3(0), {1, 1, 1}, true));
    FixedSteps(3);
    EXPECT_TRUE(journal.empty());

    ball->gameObject()->SetLayer(8);
    // Set as (8, 0) and read back below as (0, 8): the order of the two layers must not matter.
    Physics::IgnoreLayerCollision(8, 0);
    ball->transform()->SetPosition(Vector3(0));
    FixedSteps(2);
    EXPECT_TRUE(journal.empty());

    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    Physics::IgnoreLayerCollision(8, 0, false);
    // The ball has not moved since the pair was ignored, so lifting the ignore is enough to bring
    // the enter.
    FixedSteps(1);
    EXPECT_EQ(journal, (Journal{"zone TriggerEnter:ball", "ball TriggerEnter:zone",
                                "ball TriggerEnter:inner zone", "inner zone TriggerEnter:ball"}));
}

TEST_F(TriggerTest, TwoTriggersReportWhenOneHasABody) {
    ball->GetComponent<SphereCollider>()->SetIsTrigger(true);
    ball->transform()->SetPosition(Vector3(0));
    FixedSteps(1);
    EXPECT_EQ(journal, (Journal{"zone TriggerEnter:ball", "ball TriggerEnter:zone"}));
}

TEST_F(TriggerTest, ABodysChildColliderReportsToItsOwnObjectAndToTheBodys) {
    Rigidbody* truck = CreateSphereBody("truck", {0, 10, 0}, 0.25f, true);
    SceneObject* cabin = Make("cabin", truck->gameObject());
    // The offset from the truck at y = 10 puts the cabin at (0, 0, 5), outside the zone. Moving
    // the truck to z = -5 brings the cabin to the origin while the truck's own sphere stays at y =
    // 10.
    cabin->transform()->SetLocalPosition({0, -10, 5});
    cabin->AddComponent<BoxCollider>();
    Listen(truck);
    Listen(cabin->transform());
    FixedSteps(1);
    EXPECT_TRUE(journal.empty());

    truck->transform()->SetPosition({0, 10, -5});
    FixedSteps(1);
    EXPECT_EQ(journal,
              (Journal{"zone TriggerEnter:cabin", "cabin TriggerEnter:zone", "truck TriggerEnter:zone"}));
}

TEST_F(TriggerTest, ResizingATriggerAtRunTimeChangesWhatItHolds) {
    // The ball's near side is at x = 1.25, past the zone's reach of 1 but within the reach of 2
    // that a size of 4 gives.
    ball->transform()->SetPosition({1.5f, 0, 0});
    FixedSteps(2);
    EXPECT_TRUE(journal.empty());

    zone->SetSize({4, 4, 4});
    FixedSteps(1);
    EXPECT_EQ(journal, (Journal{"zone TriggerEnter:ball", "ball TriggerEnter:zone"}));
}

struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(TriggerTest, AThrowingHandlerIsLoggedAndTheOthersStillHearTheEvent) {
    LogCapture log;
    zone->gameObject()->AddComponent<Thrower>();
    // This second listener makes the zone's entry appear twice. Together with the ball's entry it
    // shows that the exception did not cut the delivery short.
    Listen(zone);
    ball->transform()->SetPosition(Vector3(0));
    FixedSteps(1);

    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_EQ(journal,
              (Journal{"zone TriggerEnter:ball", "zone TriggerEnter:ball", "ball TriggerEnter:zone"}));
}

} // namespace
