/*
 * Covers the helpers around a burning site: preparing fire volumes, choosing which fire groups
 * burn, the one-time camera flight that holds the truck, and icons that turn to the camera. Each
 * test builds a small object tree by hand, then either advances frames or calls a handler directly
 * and inspects the objects. Trigger contact is passed in as a collider, so no physics overlap is
 * needed.
 */
#include "game/missions/Fire.h"
#include "game/missions/FireIconsAlwaysFacedToPlayer.h"
#include "game/missions/FireManagement.h"
#include "game/missions/cameraanimationrunning.h"

#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/camera_rig/FixedCamera.h"
#include "packages/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class SiteCompanionsTest : public testing_support::WorldTest {};

TEST_F(SiteCompanionsTest, FireTurnsEachDirectChildIntoAFireVolume) {
    engine::SceneObject* group = Make("group");
    engine::SceneObject* a = Make("a", group);
    engine::SceneObject* b = Make("b", group);
    // Sits one level deeper to show that the conversion stops at direct children; its tag is
    // checked last.
    Make("grandchild", a);
    auto* fire = group->AddComponent<game::Fire>();
    Frame();
    ASSERT_EQ(fire->fire.size(), 2u);
    for (engine::SceneObject* child : {a, b}) {
        EXPECT_EQ(child->tag(), "Fire");
        ASSERT_NE(child->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_EQ(child->GetComponent<engine::BoxCollider>()->size(), engine::Vector3(5.0f));
        EXPECT_TRUE(child->GetComponent<engine::Rigidbody>()->isKinematic());
    }
    EXPECT_NE(a->transform()->GetChild(0)->gameObject()->tag(), "Fire");
}

TEST_F(SiteCompanionsTest, GenerateFireLightsDistinctGroups) {
    // The number lit is the smaller of the groups present and the fires asked for: with 2 groups
    // and 3 asked, 2 burn and none is left in the disabled list.
    const struct {
        int groups;
        int asked;
        std::size_t lit;
    } cases[] = {{5, 3, 3}, {3, 3, 3}, {2, 3, 2}, {0, 3, 0}};
    // A fixed seed makes the random choice repeat from run to run.
    engine::Random::InitState(7);
    for (const auto& c : cases) {
        auto* management = Make("management")->AddComponent<game::FireManagement>();
        management->firesCount = c.asked;
        for (int i = 0; i < c.groups; ++i) {
            engine::SceneObject* group = Make("group");
            management->fires.emplace_back(group->AddComponent<game::Fire>());
            // Groups start inactive, so an active one afterwards was lit by GenerateFire.
            group->SetActive(false);
        }
        management->GenerateFire();
        ASSERT_EQ(management->activeFires.size(), c.lit);
        // A group picked twice would fill activeFires to the right size yet leave this set
        // smaller.
        std::set<game::Fire*> distinct;
        for (const auto& lit : management->activeFires) {
            EXPECT_TRUE(lit->gameObject()->activeSelf());
            distinct.insert(lit.Get());
        }
        EXPECT_EQ(distinct.size(), c.lit);
        EXPECT_EQ(management->disabledFires.size(), static_cast<std::size_t>(c.groups) - c.lit);
    }
}

// Builds a house whose trigger starts a camera flight, with an inactive camera, a minimap and a
// truck with a body and collider. The delay of 2 s sets how long the truck is held.
class FlyOverTest : public testing_support::WorldTest {
protected:
    game::cameraanimationrunning* flyOver = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::SceneObject* minimap = nullptr;
    vehicle::VehicleController* truck = nullptr;
    engine::Collider* truckCollider = nullptr;

    void SetUp() override {
        cameraObject = Make("fly-over");
        cameraObject->AddComponent<engine::Animator>();
        auto* camera = cameraObject->AddComponent<camera_rig::FixedCamera>();
        cameraObject->SetActive(false);
        // The component is given no reference to this object although the tests expect it to hide
        // it, so the object's name matters.
        minimap = Make("MiniMapCircle");
        flyOver = Make("house")->AddComponent<game::cameraanimationrunning>();
        flyOver->camera = camera;
        flyOver->delay = 2.0f;
        engine::SceneObject* truckObject = Make("truck");
        truckObject->AddComponent<engine::Rigidbody>();
        truck = truckObject->AddComponent<vehicle::VehicleController>();
        truckCollider = truckObject->AddComponent<engine::BoxCollider>();
        Frame();
    }
};

TEST_F(FlyOverTest, TheTruckWaitsWhileTheCameraFliesOverOnce) {
    flyOver->OnTriggerEnter(*truckCollider);
    EXPECT_TRUE(truck->body()->isKinematic());
    EXPECT_TRUE(cameraObject->activeSelf());
    EXPECT_FALSE(minimap->activeSelf());
    // The flag is true while the flight is still available and is cleared as it starts, which is
    // why the second contact below does nothing.
    EXPECT_FALSE(flyOver->animationstart);
    // Just past the 2 s delay, when the truck is released and the camera and minimap swap back.
    Simulate(2.1f);
    EXPECT_FALSE(truck->body()->isKinematic());
    EXPECT_TRUE(minimap->activeSelf());
    EXPECT_FALSE(cameraObject->activeSelf());
    flyOver->OnTriggerEnter(*truckCollider);
    EXPECT_FALSE(cameraObject->activeSelf()) << "the fly-over runs once";
}

TEST_F(FlyOverTest, OnlyTheTruckStartsIt) {
    engine::SceneObject* walker = Make("walker");
    flyOver->OnTriggerEnter(*walker->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(cameraObject->activeSelf());
    // A collider without a vehicle must not use up the single flight.
    EXPECT_TRUE(flyOver->animationstart);
}

TEST_F(SiteCompanionsTest, IconsTurnToTheCamera) {
    engine::SceneObject* camera = Make("camera");
    camera->transform()->SetPosition({10, 0, 0});
    engine::SceneObject* icons = Make("icons");
    engine::SceneObject* icon = Make("icon", icons);
    // The component sits on the parent, but the child is what has to turn. From the origin, a
    // camera at x = 10 lies along (1, 0, 0), the direction expected below.
    icons->AddComponent<game::FireIconsAlwaysFacedToPlayer>()->mainCamera = camera->transform();
    Simulate(1.0f);
    EXPECT_LT(engine::VectorMath::Angle(icon->transform()->forward(), engine::Vector3(1, 0, 0)), 1.0f);
}

} // namespace
