/*
 * Checks the static physics queries (rays, sphere sweeps, overlaps) and the collider geometry
 * behind them against scenes whose answers can be worked out by hand. Each test builds boxes and
 * other shapes through the fixture, often changes them, and queries straight away, so results must
 * reflect the current scene and not the last step. NamesOf turns results into name lists: hits
 * keep the order the query gave, while overlaps are sorted. The last test covers layer names and
 * masks, which the queries use as filters.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>
#include <limits>

using namespace engine;

namespace {

class QueriesTest : public physics_testing::PhysicsTest {
protected:
    // Keeps the query's order, so that tests can check sorting by distance.
    static std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& hit : hits) {
            names.push_back(hit.collider->name());
        }
        return names;
    }
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->name());
        }
        // Overlap results have no distance to order them by, so they are sorted by name to make
        // comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(QueriesTest, SphereSweepMeetsTheWallBeforeTheBoxBehindIt) {
    // The farther box is created first, so creation order can't pass for distance order.
    CreateBox("crate", {0, 0, 10});
    CreateBox("wall", {0, 0, 5}, {4, 4, 0.2f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.25f, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The distance is how far the sphere's centre travels: the wall's front is at 5 - 0.1 = 4.9,
    // and the sphere touches it 0.25 earlier, at 4.65. The hit point lies on the wall itself, at
    // 4.9.
    EXPECT_NEAR(hit.distance, 5.0f - 0.1f - 0.25f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    const auto all = Physics::SphereCastAll(Vector3(0), 0.25f, {0, 0, 1}, 20.0f);
    EXPECT_EQ(NamesOf(all), (Names{"wall", "crate"}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[1].distance, 10.0f - 0.5f - 0.25f, 1e-3f);
}

TEST_F(QueriesTest, QueriesBetweenStepsSeeEveryMoveIncludingMovesOfAParent) {
    BoxCollider* crate = CreateBox("crate", {0, 0, 10});
    SceneObject* rack = Make("rack");
    BoxCollider* shelf = CreateBox("shelf", {3, 0, 10});
    // The shelf keeps its world position when parented. As the rack is at the origin, the shelf
    // stays 3 to the right of it from now on.
    shelf->transform()->SetParent(rack->transform(), true);
    // Brings the colliders into the physics world at their first positions. No step follows, so
    // the queries below must pick up each move by themselves.
    FixedSteps(1);
    const auto hitAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit, 20.0f) ? hit.collider->name()
                                                                  : std::string("none");
    };
    struct Move {
        const char* what;
        std::function<void()> apply;
        float x;
        const char* seen;
    };
    // The rows build on each other. With the shelf 3 to the right of the rack, moving the rack to
    // x = -3 puts it at 0, and moving it on to 2 puts it at 5, where it remains once unparented.
    const Move moves[] = {
        {"nothing moved", [] {}, 0.0f, "crate"},
        {"the crate steps aside",
         [&] {
             crate->transform()->SetPosition({-3, 0, 10});
         },
         0.0f, "none"},
        {"where it went", [] {}, -3.0f, "crate"},
        {"the rack carries the shelf",
         [&] {
             rack->transform()->SetPosition({-3, 0, 0});
         },
         0.0f, "shelf"},
        {"the rack moves twice before a query",
         [&] {
             // The query must see the second position: stopping at the first would leave the shelf
             // at x = 4, and the ray at 5 would miss it.
             rack->transform()->SetPosition({1, 0, 0});
             rack->transform()->SetPosition({2, 0, 0});
         },
         5.0f, "shelf"},
        {"the shelf leaves the rack in place", [&] { shelf->transform()->SetParent(nullptr, true); }, 5.0f,
         "shelf"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.apply();
        EXPECT_EQ(hitAt(move.x), move.seen);
    }
}

TEST_F(QueriesTest, SphereSweepReportsCollidersAroundItsStartFirstAtDistanceZero) {
    CreateBox("far", {0, 0, 6});
    // Spans z = -0.5 to 1.5, so the sweep starts with its centre inside this box.
    CreateBox("around", {0, 0, 0.5f}, {2, 2, 2});

    const auto all = Physics::SphereCastAll(Vector3(0), 0.5f, {0, 0, 1}, 10.0f);
    ASSERT_EQ(NamesOf(all), (Names{"around", "far"}));
    // With no surface met along the way, an initial overlap gets fixed values: distance 0, a
    // normal opposite to the sweep and a zero point.
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(all[0].point, Vector3(0));

    RaycastHit hit;
    // Unlike SphereCastAll, the single sweep passes over the collider it starts in and reports the
    // next one.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "far");
}

TEST_F(QueriesTest, RaysHitTheTopOfAKilometreWideGroundBoxExactly) {
    CreateFloor({3000, 1, 3000});
    // The box reaches 1500 to each side, so even x = -1400 is above it. Far from the centre of so
    // large a shape, rounding errors grow, and the hit must still be within 1 cm.
    for (const float x : {0.0f, 700.0f, -1400.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(x, 2, 35), Vector3(0, -1, 0), hit, 10.0f));
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f) << "at x = " << x;
        EXPECT_NEAR(hit.distance, 2.0f, 0.01f);
    }
}

TEST_F(QueriesTest, RaysReportEachColliderOnceByDistanceAndSkipTheOneTheyStartIn) {
    CreateBox("start", {0, 0, 0}, {2, 2, 2});
    CreateBox("second", {0, 0, 8});
    CreateBox("first", {0, 0, 4});
    // A flat square in the xz plane, which the rotation below stands upright to face the ray.
    std::vector<Vector3> points = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    auto* mesh = Make("mesh")->AddComponent<MeshCollider>();
    mesh->transform()->SetPosition({0, 0, 6});
    mesh->transform()->SetRotation(QuaternionMath::Euler(90, 0, 0));
    // Both triangles share the diagonal from corner 0 to corner 2, and the ray passes through its
    // middle. It may touch both, yet the mesh must appear once.
    mesh->SetMesh(points, {0, 1, 2, 0, 2, 3});

    EXPECT_EQ(NamesOf(Physics::RaycastAll(Vector3(0), {0, 0, 1})), (Names{"first", "mesh", "second"}));
    RaycastHit hit;
    // The direction has length 3, but the distance is still 4 - 0.5 = 3.5 in world units, so the
    // direction is normalised first.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), {0, 0, 3}, hit));
    EXPECT_EQ(hit.collider->name(), "first");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // The range ends 0.1 before the nearest face at 3.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}, 3.4f));
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider->name(), "second");
}

TEST_F(QueriesTest, LayerMasksAndTriggerSettingsChooseWhatEveryQuerySees) {
    CreateBox("solid", {0, 0, 3});
    CreateBox("trigger", {0, 0, 4}, {1, 1, 1}, true);
    CreateBox("water", {0, 0, 5})->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
    // Layer 2 is "Ignore Raycast", which DefaultRaycastLayers leaves out and AllLayers includes.
    CreateBox("ignored", {0, 0, 6})->gameObject()->SetLayer(2);
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        // Matters only when triggers is UseGlobal; Collide and Ignore override it, as the third
        // and fourth rows show.
        bool globalHitsTriggers;
        // Must be in alphabetical order, because every result is sorted before it is compared.
        Names seen;
    };
    const Case cases[] = {
        {Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         true,
         {"ignored", "solid", "trigger", "water"}},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, {"ignored", "solid", "water"}},
        {Physics::AllLayers,
         QueryTriggerInteraction::Collide,
         false,
         {"ignored", "solid", "trigger", "water"}},
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, true, {"ignored", "solid", "water"}},
        {Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         true,
         {"solid", "trigger", "water"}},
        {LayerMask::GetMask("Water"), QueryTriggerInteraction::Collide, true, {"water"}},
        {~LayerMask::GetMask("Default"), QueryTriggerInteraction::Collide, true, {"ignored", "water"}},
        {0, QueryTriggerInteraction::Collide, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << int(c.triggers) << " global "
                                        << c.globalHitsTriggers);
        // Set for each row, since the previous row's value would otherwise carry over.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        Names ray = NamesOf(Physics::RaycastAll(Vector3(0), {0, 0, 1}, 10.0f, c.mask, c.triggers));
        std::sort(ray.begin(), ray.end());
        Names sweep = NamesOf(Physics::SphereCastAll({0, 0, -1}, 0.2f, {0, 0, 1}, 10.0f, c.mask, c.triggers));
        std::sort(sweep.begin(), sweep.end());
        EXPECT_EQ(ray, c.seen);
        EXPECT_EQ(sweep, c.seen);
        // Reaches from z = 2.3 to 6.7 along the axis and so touches all four boxes. The box
        // overlap below spans 2.5 to 6.5 and does the same, which leaves mask and trigger setting
        // as the only filters.
        EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 4.5f}, 2.2f, c.mask, c.triggers)), c.seen);
        EXPECT_EQ(
            NamesOf(Physics::OverlapBox({0, 0, 4.5f}, {1, 1, 2}, Quaternion(1, 0, 0, 0), c.mask, c.triggers)),
            c.seen);
        EXPECT_EQ(Physics::CheckSphere({0, 0, 4.5f}, 2.2f, c.mask, c.triggers), !c.seen.empty());
    }
}

TEST_F(QueriesTest, OrientedBoxOverlapFollowsItsRotation) {
    CreateBox("ahead", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
    CreateBox("aside", {3, 0, 0}, {0.5f, 0.5f, 0.5f});
    // These are half extents: the box reaches 4 along x, past the near face of "aside" at 2.75.
    // Read as full sizes it would end at 2 and miss. A quarter turn about y points it at "ahead",
    // and an eighth turn sends it between the two.
    const Vector3 longAlongX(4, 0.25f, 0.25f);

    EXPECT_EQ(NamesOf(Physics::OverlapBox(Vector3(0), longAlongX)), (Names{"aside"}));
    EXPECT_EQ(NamesOf(Physics::OverlapBox(Vector3(0), longAlongX, QuaternionMath::Euler(0, 90, 0))),
              (Names{"ahead"}));
    EXPECT_EQ(NamesOf(Physics::OverlapBox(Vector3(0), longAlongX, QuaternionMath::Euler(0, 45, 0))),
              (Names{}));
}

TEST_F(QueriesTest, QueriesSeeCollidersAddedMovedResizedOrRelayeredThisFrame) {
    // A frame has already passed before the box exists, and none runs afterwards, so every query
    // here must take in the latest change itself.
    Frame();
    BoxCollider* box = CreateBox("new", {0, 0, 5});
    EXPECT_TRUE(Physics::Raycast(Vector3(0), {0, 0, 1}));

    box->transform()->SetPosition({0, 5, 5});
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));

    // The box is still centred at y = 5, so a height of 20 stretches it from -5 to 15 and back
    // into the ray at y = 0.
    box->SetSize({1, 20, 1});
    EXPECT_TRUE(Physics::Raycast(Vector3(0), {0, 0, 1}));

    box->gameObject()->SetLayer(9);
    // The mask has every bit set but 9. The distance has to be spelled out to reach the mask
    // argument.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}, Mathf::Infinity, ~(1 << 9)));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}));
}

TEST_F(QueriesTest, HitsOnABodysChildColliderNameTheChildAndTheBody) {
    auto* truck = CreateBoxBody("truck", {0, 0, 5}, {1, 1, 1}, true);
    SceneObject* cabin = Make("cabin", truck->gameObject());
    cabin->transform()->SetLocalPosition({0, 2, 0});
    // The cabin has no Rigidbody of its own, so its collider belongs to the truck's body.
    cabin->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), cabin);
    EXPECT_EQ(hit.rigidbody, truck);
    // The hit's transform is the body's, not that of the collider that was struck; use
    // hit.collider to find the part.
    EXPECT_EQ(hit.transform, truck->transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), truck);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), truck->gameObject());
}

TEST_F(QueriesTest, ShapesFollowScaleForBoundsClosestPointsAndHits) {
    BoxCollider* box = CreateBox("box", {10, 0, 0});
    // Doubles the unit box to half extents of 1. Turned 45 degrees about y, its corners point
    // along x and z at a distance of √2, while y stays at 1.
    box->transform()->SetLocalScale({2, 2, 2});
    box->transform()->SetRotation(QuaternionMath::Euler(0, 45, 0));
    auto* sphere = Make("sphere")->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 1, 0});
    // A sphere can't stretch, so its radius takes the largest scale: 0.5 * 3 = 1.5. The centre
    // offset scales per axis and moves from y = 1 to 3.
    sphere->transform()->SetLocalScale({1, 3, 1});
    auto* capsule = Make("capsule")->AddComponent<CapsuleCollider>();
    capsule->transform()->SetPosition({-10, 0, 0});
    // Direction 0 lays the capsule along x. Its height of 4 includes the caps, so it reaches 2 to
    // each side.
    capsule->SetDirection(0);
    capsule->SetHeight(4);

    const float diagonal = std::sqrt(2.0f);
    EXPECT_NEAR(box->bounds().extents.x, diagonal, 1e-4f);
    EXPECT_NEAR(box->bounds().extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(sphere->bounds().center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(capsule->bounds().extents.x, 2.0f, 1e-4f);

    // Seen from the front, the closest part is the vertical edge at z = -√2.
    const Vector3 onBox = box->ClosestPoint({10, 0, -5});
    EXPECT_NEAR(onBox.z, -diagonal, 1e-4f);
    // A point inside the box comes back unchanged.
    EXPECT_EQ(box->ClosestPoint({10, 0.5f, 0}), Vector3(10, 0.5f, 0));
    EXPECT_NEAR(glm::length(sphere->ClosestPoint({0, 3, 9}) - Vector3(0, 3, 1.5f)), 0.0f, 1e-4f);
    // The cap's centre lies one radius inside the tip: -10 - (2 - 0.5) = -11.5. The closest point
    // is 0.5 from there towards the query point, whose offset is (-8.5, 3, 0).
    const Vector3 capEnd(-11.5f, 0, 0);
    const Vector3 onCap = capEnd + glm::normalize(Vector3(-8.5f, 3, 0)) * 0.5f;
    EXPECT_NEAR(glm::length(capsule->ClosestPoint({-20, 3, 0}) - onCap), 0.0f, 1e-4f);
    // Clamps to the axis-aligned bounds: only y is outside, so 9 becomes 1.
    EXPECT_EQ(box->ClosestPointOnBounds({10, 9, 0}), Vector3(10, 1, 0));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.2f, 0, -9}, {0, 0, 1}, hit));
    // The ray passes 0.2 beside the front edge. The faces slope back at 45 degrees, so it travels
    // 0.2 deeper than -√2.
    EXPECT_NEAR(hit.point.z, 0.2f - diagonal, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 9, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-20, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -12.0f, 1e-3f);
}

TEST_F(QueriesTest, BadInputGivesNoHitsAndNeverCrashes) {
    // Starts capturing before the bad shapes are created, so that the "degenerate" message checked
    // at the end can't be missed.
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 nanVector(nan, 0, 0);
    // The only usable shape. The others have a zero or negative size, a zero radius or a NaN
    // position, and lie on the same line so that the final ray would meet them if they took part.
    CreateBox("target", {0, 0, 3});
    CreateBox("flat", {0, 0, 1}, {1, 0, 1});
    CreateBox("inverted", {0, 0, 2}, {-1, -1, -1});
    Make("point")->AddComponent<SphereCollider>()->SetRadius(0);
    BoxCollider* lost = CreateBox("lost", {0, 0, 4});
    lost->transform()->SetPosition(nanVector);
    // Runs real steps with the bad shapes present, so the simulation has to cope with them as well
    // as the queries.
    FixedSteps(2);

    RaycastHit hit;
    // From here on one argument at a time is bad: zero or NaN direction, NaN origin, a range or
    // radius that is zero, negative or NaN. Each call aims at the target, so a hit would mean the
    // bad value was let through.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), hit));
    EXPECT_FALSE(Physics::Raycast(nanVector, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), nanVector, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}, hit, nan));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), {0, 0, 1}, hit, -5.0f));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.0f, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), -1.0f, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), nan, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::SphereCastAll(Vector3(0), 0.1f, Vector3(0)).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere(nanVector, 5.0f).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 3}, {1, 0, 1}).empty());
    // A zero quaternion describes no rotation, so the overlap is empty rather than treated as
    // unrotated.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 3}, {1, 1, 1}, Quaternion(0, 0, 0, 0)).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 3}, nanVector).empty());

    EXPECT_EQ(NamesOf(Physics::RaycastAll({0, 0, -5}, {0, 0, 1})), (Names{"target"}));
    EXPECT_EQ(NamesOf(Physics::OverlapSphere(Vector3(0), 100.0f)), (Names{"target"}));
    EXPECT_TRUE(log.Contains("degenerate"));
}

TEST(LayerMaskTest, NamesLayersForTheWorld) {
    World world;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Truck"), -1);
    // The unknown name adds no bit. Its index of -1 must not be used as a shift, so the result is
    // just bits 5 and 1, or 34.
    EXPECT_EQ(LayerMask::GetMask("UI", "Truck", "TransparentFX"), (1 << 5) | (1 << 1));

    LayerMask::SetLayerName(18, "Knocked");
    EXPECT_EQ(LayerMask::NameToLayer("Knocked"), 18);
    EXPECT_EQ(LayerMask::GetMask("Knocked"), 1 << 18);
    // A mask has 32 bits, numbered 0 to 31, so this index is one past the last layer.
    LayerMask::SetLayerName(32, "Nowhere");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

} // namespace
