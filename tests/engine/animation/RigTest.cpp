/*
 * Checks that a multi-aim constraint turns an arm's forward axis towards a source object as frames
 * run. The fixture hangs the arm and the rig under one body, and SetUp wires the constraint before
 * it adds the builder to that body. Each test then changes the rig weight or the target position,
 * runs a frame and measures the angle left to an expected axis.
 */
#include "support/TestWorld.h"

#include "engine/animation/MultiAimConstraint.h"
#include "engine/animation/Rig.h"
#include "engine/animation/RigBuilder.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"

#include <vector>

using namespace engine;

namespace {

/// A body with a rig whose constraint aims an arm's forward axis at a target to its right.
class RigTest : public testing_support::WorldTest {
protected:
    SceneObject* body = Make("body");
    SceneObject* arm = Make("arm", body);
    SceneObject* target = Make("target");
    SceneObject* rigObject = Make("rig", body);
    Rig* rig = rigObject->AddComponent<Rig>();
    MultiAimConstraint* aim = Make("aim", rigObject)->AddComponent<MultiAimConstraint>();
    RigBuilder* builder = nullptr;

    void SetUp() override {
        target->transform()->SetPosition({5, 0, 0});
        aim->constrainedObject = arm->transform();
        aim->sourceObjects = {{target->transform(), 1.0f}};
        builder = body->AddComponent<RigBuilder>();
    }
};

TEST_F(RigTest, BlendsTheAimFromTheRestPoseByTheRigWeight) {
    struct Case {
        float weight;
        float degreesFromForward;
    };
    // The target lies on +x, a quarter turn from forward, so half the weight should leave the arm
    // half way, at 45 degrees.
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}}) {
        SCOPED_TRACE(c.weight);
        rig->weight = c.weight;
        Frame();
        EXPECT_NEAR(VectorMath::Angle(arm->transform()->forward(), axis::Forward), c.degreesFromForward,
                    0.5f);
    }
}

TEST_F(RigTest, FollowsAMovingTarget) {
    // The first frame turns the arm towards +x, so the second has to re-aim an arm that has
    // already moved.
    Frame();
    target->transform()->SetPosition({0, 5, 0});
    Frame();
    EXPECT_NEAR(VectorMath::Angle(arm->transform()->forward(), axis::Up), 0.0f, 0.5f);
}

} // namespace
