/*
 * Checks that a rope root builds a separate jointed body for each link below it, and that the
 * visible links follow those bodies as they swing. The links are nested, each one a child of the
 * one before. CopySource holds the bodies and CopyDestination the links, matched by index.
 */
#include "game/firefighter/RopeRoot.h"
#include "game/firefighter/DistanceJoint3D.h"

#include "support/TestWorld.h"

#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

/// A rope root high above nothing with a chain of three links hanging sideways from it.
class RopeRootTest : public testing_support::WorldTest {
protected:
    SceneObject* root = Make("Rope");
    SceneObject* links[3] = {};
    game::RopeRoot* rope = nullptr;

    void SetUp() override {
        root->transform()->SetPosition({0, 10, 0});
        SceneObject* parent = root;
        for (int i = 0; i < 3; ++i) {
            links[i] = Make("Link" + std::to_string(i), parent);
            links[i]->transform()->SetLocalPosition({0.5f, 0, 0});
            parent = links[i];
        }
        // The root is off while the component is added and given its offset, so the bodies are
        // built on activation with the links and the offset in place.
        root->SetActive(false);
        rope = root->AddComponent<game::RopeRoot>();
        rope->PositionOffset = {0, 0.1f, 0};
        root->SetActive(true);
    }
};

TEST_F(RopeRootTest, EveryLinkGetsAJointedBodyAtItsPlace) {
    ASSERT_TRUE(game::RopeRoot::RigidBodyContainer);
    ASSERT_EQ(rope->CopySource.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rope->CopyDestination[i].Get(), links[i]->transform());
        engine::Transform& body = *rope->CopySource[i];
        EXPECT_EQ(body.gameObject()->name(), links[i]->name());
        EXPECT_EQ(body.parent(), game::RopeRoot::RigidBodyContainer->transform());
        auto* joint = body.gameObject()->GetComponent<game::DistanceJoint3D>();
        ASSERT_NE(joint, nullptr);
        // The length comes from the link's local offset of 0.5 and is fixed in advance, so the
        // joint must not measure it again at start.
        EXPECT_FLOAT_EQ(joint->Distance, 0.5f);
        EXPECT_FALSE(joint->DetermineDistanceOnStart);
        // The joint refers to the parent in the visible chain, not to that parent's body in the
        // container.
        EXPECT_EQ(joint->ConnectedRigidbody.Get(), links[i]->transform()->parent());
        EXPECT_FLOAT_EQ(body.gameObject()->GetComponent<engine::Rigidbody>()->mass(), 1.0f);
    }
}

TEST_F(RopeRootTest, LinksSwingDownKeepingTheirDistanceAndTheChainFollows) {
    Simulate(3.0f);
    engine::Transform& first = *rope->CopySource[0];
    EXPECT_NEAR(engine::VectorMath::Distance(first.position(), root->transform()->position()), 0.5f, 0.05f);
    EXPECT_LT(first.position().y, 9.8f) << "the link fell round its anchor";
    // The visible link sits at its body's position plus the 0.1 of PositionOffset.
    EXPECT_NEAR(engine::VectorMath::Distance(links[0]->transform()->position(),
                                             first.position() + Vector3(0, 0.1f, 0)),
                0.0f, 1e-3f);
}

} // namespace
