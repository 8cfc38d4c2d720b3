/*
 * Exercises a transform's axes, Euler angles, parenting, space conversions, child lookup and
 * active state on small hierarchies built with Make, whose optional second argument is the parent.
 * A test changes a pose or a link and then reads world-space values back, so it covers both the
 * stored local data and what is worked out from the ancestors. Vectors are compared through Near,
 * since rotations leave small rounding errors. The order of writes and reads matters in the
 * rotation test, which reads between changes to expose stale results.
 */
#include "support/TestWorld.h"

#include "engine/math/QuaternionMath.h"

#include <glm/gtc/epsilon.hpp>

#include <string_view>

using namespace engine;

namespace {

// Adds nothing to WorldTest; the separate name groups these tests under their own suite.
class TransformTest : public testing_support::WorldTest {};

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    // The tolerance applies to each component by itself, not to the distance between the points,
    // and the comparison is strict, so a tolerance of zero would fail even for equal vectors.
    if (glm::all(glm::epsilonEqual(a, b, tolerance))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST_F(TransformTest, AxesFollowTheEngineConvention) {
    auto* t = Make("t")->transform();
    t->SetEulerAngles({0, 90, 0});
    // A yaw of 90 turns the rest direction +Z to +X and the right axis +X to -Z. Below, a pitch of
    // 90 tips forward straight down, so positive pitch looks downwards.
    EXPECT_TRUE(Near(t->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(t->right(), {0, 0, -1}));
    t->SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(t->forward(), {0, -1, 0}));
    // A yaw of 250 must read back as 250 and not as the equal turn of -110.
    t->SetEulerAngles({10, 250, 30});
    EXPECT_TRUE(Near(t->eulerAngles(), {10, 250, 30}, 1e-3f));
}

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalPose) {
    auto* parent = Make("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});

    auto* kept = Make("kept")->transform();
    kept->SetPosition({10, 0, 5});
    kept->SetParent(parent, true);
    EXPECT_TRUE(Near(kept->position(), {10, 0, 5}));
    // The world offset from the parent is (0, 0, 5). Undoing the parent's yaw of 90 gives (-5, 0,
    // 0), and dividing by its scale of 2 gives -2.5.
    EXPECT_TRUE(Near(kept->localPosition(), {-2.5f, 0, 0}));
    EXPECT_TRUE(Near(kept->lossyScale(), {1, 1, 1}));

    auto* moved = Make("moved")->transform();
    moved->SetLocalPosition({0, 0, 1});
    // With false the local pose stays and the world pose jumps: (0, 0, 1) is scaled to (0, 0, 2),
    // turned to (2, 0, 0) and shifted by 10 to x = 12.
    moved->SetParent(parent, false);
    EXPECT_TRUE(Near(moved->position(), {12, 0, 0}));

    parent->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(moved->position(), {2, 0, 0})) << "children follow their parent";
}

TEST_F(TransformTest, WorldRotationFollowsEveryChangeAboveItHoweverOftenItIsRead) {
    auto* root = Make("root")->transform();
    auto* arm = Make("arm", root->gameObject())->transform();
    auto* hand = Make("hand", arm->gameObject())->transform();
    const auto yaw = [](float degrees) { return QuaternionMath::Euler({0, degrees, 0}); };
    struct Step {
        const char* change;
        float rootYaw;
        float armYaw;
        float handYaw; // expected world yaw of the hand
    };
    // Moving the root only (position) between reads must not leave an old rotation behind.
    const Step steps[] = {
        {"first read", 0, 0, 0},     {"root turns", 90, 0, 90},      {"arm turns", 90, 45, 135},
        {"root moves", 90, 45, 135}, {"root turns back", 0, 45, 45},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        // The rotations written after this move repeat the previous step's values, so the expected
        // yaw stays 90 + 45 = 135.
        if (std::string_view(step.change) == "root moves") {
            root->SetPosition({1, 2, 3});
        }
        root->SetRotation(yaw(step.rootYaw));
        arm->SetLocalRotation(yaw(step.armYaw));
        // The hand has no rotation of its own, so its world yaw is the sum of the two yaws above
        // it.
        EXPECT_TRUE(Near(hand->forward(), yaw(step.handYaw) * Vector3(0, 0, 1)));
        EXPECT_TRUE(Near(arm->forward(), yaw(step.rootYaw + step.armYaw) * Vector3(0, 0, 1)));
    }

    // Read, then dirty the root twice: the second change must reach the hand too.
    EXPECT_TRUE(Near(hand->forward(), yaw(45) * Vector3(0, 0, 1)));
    root->SetPosition({0, 0, 0});
    root->SetRotation(yaw(-90));
    EXPECT_TRUE(Near(hand->forward(), yaw(-45) * Vector3(0, 0, 1)));

    // Keeping the world yaw of -45 under a root turned to -90 leaves the hand a local yaw of 45.
    // That is what shows once the root goes back to 0, and again after the hand is detached with
    // its local pose kept.
    hand->SetParent(root, true);
    EXPECT_TRUE(Near(hand->forward(), yaw(-45) * Vector3(0, 0, 1)));
    root->SetRotation(yaw(0));
    EXPECT_TRUE(Near(hand->forward(), yaw(45) * Vector3(0, 0, 1))) << "follows its new parent";
    hand->SetParent(nullptr, false);
    EXPECT_TRUE(Near(hand->forward(), yaw(45) * Vector3(0, 0, 1))) << "a root's rotation is its own";
}

TEST_F(TransformTest, PointAndDirectionConversionsRoundTrip) {
    auto* t = Make("t")->transform();
    t->SetPosition({1, 2, 3});
    t->SetEulerAngles({30, 45, 60});
    t->SetLocalScale({2, 3, 4});
    const Vector3 p{0.5f, -1, 2};
    EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(p)), p));
    EXPECT_TRUE(Near(t->InverseTransformDirection(t->TransformDirection(p)), p));
    // Directions ignore scale, so the length stays 1 despite the z scale of 4, while
    // TransformVector on the next line does apply the x scale of 2.
    EXPECT_NEAR(glm::length(t->TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(t->TransformVector({1, 0, 0}), t->right() * 2.0f));
}

TEST_F(TransformTest, ChildrenByIndexNameAndSiblingOrder) {
    auto* root = Make("root");
    auto* a = Make("a", root);
    auto* b = Make("b", root);
    Make("leaf", b);
    EXPECT_EQ(root->transform()->GetChild(1), b->transform());
    EXPECT_EQ(root->transform()->Find("b/leaf")->name(), "leaf");
    EXPECT_EQ(root->transform()->Find("c"), nullptr);
    EXPECT_THROW(root->transform()->GetChild(2), std::out_of_range);
    // Moving b to the front pushes a from index 0 to index 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    root->transform()->SetParent(a->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr) << "an object cannot become a child of its own child";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    auto* off = Make("off");
    off->SetActive(false);
    auto* object = Make("object");
    // Only the parent is inactive. The object's own flag is untouched, so detaching it is enough
    // to make it active again.
    object->transform()->SetParent(off->transform());
    EXPECT_FALSE(object->activeInHierarchy());
    object->transform()->SetParent(nullptr);
    EXPECT_TRUE(object->activeInHierarchy());
}

} // namespace
