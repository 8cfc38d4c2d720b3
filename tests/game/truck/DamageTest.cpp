/*
 * Hits vehicle meshes with made-up collisions and checks how far their vertices move. A collision
 * is first turned into a force between 0 and 1, and that force then shifts the vertices near the
 * contact, by less the farther away they are. Some tests enter at the collision and others at the
 * dent step itself, which separates the two calculations. Mesh list and range are read at
 * start-up, so settings are made before the first step.
 */
#include "game/truck/Damage.h"

#include "support/TestWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using game::Damage;

class DamageTest : public testing_support::WorldTest {
protected:
    /// A vehicle at the origin whose body mesh holds `vertices`; it starts in the next frame.
    Damage* Vehicle(const std::vector<Vector3>& vertices) {
        engine::SceneObject* car = Make("car");
        panel = Panel(car, vertices);
        return car->AddComponent<Damage>();
    }
    // Gives each panel a mesh of its own, so a dent in one cannot show up in another by sharing.
    engine::MeshFilter* Panel(engine::SceneObject* parent, const std::vector<Vector3>& vertices) {
        auto* filter = Make("panel", parent)->AddComponent<engine::MeshFilter>();
        auto mesh = std::make_shared<engine::Mesh>("panel");
        mesh->SetVertices(vertices);
        filter->SetSharedMesh(mesh);
        return filter;
    }
    Vector3 Vertex(engine::MeshFilter* filter, int i) {
        return filter->mesh()->vertices()[static_cast<std::size_t>(i)];
    }
    static engine::Collision Hit(const Vector3& point, const Vector3& normal,
                                 const Vector3& relativeVelocity) {
        engine::Collision collision;
        // Only point and normal matter to these tests; the remaining contact fields are left at
        // zero or null.
        collision.contacts.push_back({point, normal, 0.0f, nullptr, nullptr});
        collision.relativeVelocity = relativeVelocity;
        return collision;
    }

    engine::MeshFilter* panel = nullptr;
};

struct ImpactCase {
    const char* what;
    Vector3 point;
    Vector3 normal;
    Vector3 relativeVelocity;
    float expectedForce;
};

// The force is the impact speed divided by 50 and limited to 1, with vertical speed weighted by
// 0.1. A glancing hit at 25 m/s gives 25 / 50 x 0.6 = 0.3, and a vertical one at 50 m/s gives 5 /
// 50 = 0.1. Normals that do not point toward the centre give no force.
TEST_F(DamageTest, ImpactSpeedAlongTheNormalGivesTheForce) {
    const std::vector<ImpactCase> cases = {
        {"50 m/s straight into the centre", {1, 0, 0}, {-1, 0, 0}, {-50, 0, 0}, 1.0f},
        {"faster impacts are clamped", {1, 0, 0}, {-1, 0, 0}, {-120, 0, 0}, 1.0f},
        {"half the strength", {1, 0, 0}, {-1, 0, 0}, {-25, 0, 0}, 0.5f},
        {"glancing normal", {1, 0, 0}, {-0.6f, 0.8f, 0}, {-25, 0, 0}, 0.3f},
        {"vertical speed counts a tenth", {0, 1, 0}, {0, -1, 0}, {0, -50, 0}, 0.1f},
        {"normal away from the centre", {1, 0, 0}, {1, 0, 0}, {-50, 0, 0}, 0.0f},
        {"normal across the centre direction", {1, 0, 0}, {0, 0, 1}, {-50, 0, 0}, 0.0f},
    };
    for (const ImpactCase& c : cases) {
        engine::World local;
        // A probe vertex 0.25 m from the contact moves 0.75 x force away from it.
        const Vector3 probe = c.point + Vector3(0, 0, 0.25f);
        Damage* damage = Vehicle({probe, {5, 5, 5}});
        local.Step(kFrame);
        damage->OnCollisionEnter(Hit(c.point, c.normal, c.relativeVelocity));
        EXPECT_NEAR(Vertex(panel, 0).z - probe.z, 0.75f * c.expectedForce, 1e-4f) << c.what;
        // The second vertex lies far outside the range and must not move at all, hence the exact
        // comparison.
        EXPECT_EQ(Vertex(panel, 1), Vector3(5, 5, 5)) << c.what;
    }
}

TEST_F(DamageTest, DentsFallOffQuadraticallyToNothingAtTheRange) {
    // The range here is 0.5, so a vertex at distance d moves by force x (1 - d² / 0.25). At 0.25
    // that is 0.8 x 0.75 = 0.6.
    Damage* damage = Vehicle({{1, 0, 0}, {1, 0.25f, 0}, {1, 0, 0.5f}, {1, 0, -0.6f}});
    Frame();
    damage->OnMeshForce(Vector3(1, 0, 0), 0.8f);
    // A vertex exactly at the contact has no direction away from it, so it takes the full force
    // toward the centre without dividing by a zero length.
    EXPECT_NEAR(glm::length(Vertex(panel, 0) - Vector3(1, 0, 0)), 0.8f, 1e-5f); // at the contact
    EXPECT_NEAR(Vertex(panel, 0).x, 0.2f, 1e-5f);                               // toward the centre
    EXPECT_NEAR(Vertex(panel, 1).y, 0.25f + 0.8f * 0.75f, 1e-5f);
    EXPECT_EQ(Vertex(panel, 2), Vector3(1, 0, 0.5f)); // exactly at the range
    EXPECT_EQ(Vertex(panel, 3), Vector3(1, 0, -0.6f));
}

// The setting blends two directions: 0 pushes away from the contact and 1 toward the centre. The
// vertex is 0.25 from the contact, so a force of 1 moves it 0.75.
TEST_F(DamageTest, ForceAndDirectionBlendFollowTheSettings) {
    struct Case {
        float force;
        float manipulator;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {1.0f, 0.0f, {1, 0.25f + 0.75f, 0}}, // straight away from the contact
        {1.0f, 1.0f, {1 - 0.75f, 0.25f, 0}}, // toward the centre line
        {2.0f, 0.0f, {1, 0.25f + 0.75f, 0}}, // force limited to 1
        {-1.0f, 1.0f, {1, 0.25f, 0}},        // and to 0
    };
    for (const Case& c : cases) {
        engine::World local;
        Damage* damage = Vehicle({{1, 0.25f, 0}});
        damage->impactDirManipulator = c.manipulator;
        local.Step(kFrame);
        // This overload takes the contact point in x, y, z and the force in w.
        damage->OnMeshForce(engine::Vector4(1, 0, 0, c.force));
        const Vector3 moved = Vertex(panel, 0);
        EXPECT_NEAR(moved.x, c.expected.x, 1e-5f) << c.force << " " << c.manipulator;
        EXPECT_NEAR(moved.y, c.expected.y, 1e-5f) << c.force << " " << c.manipulator;
        EXPECT_NEAR(moved.z, c.expected.z, 1e-5f) << c.force << " " << c.manipulator;
    }
}

TEST_F(DamageTest, TurnedAndScaledVehiclesDentInMeshSpace) {
    engine::SceneObject* car = Make("car");
    car->transform()->SetEulerAngles({0, 90, 0});
    car->transform()->SetLocalScale({2, 2, 2});
    engine::MeshFilter* filter = car->AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>("body");
    mesh->SetVertices({{0.5f, 0, 0}}); // world (0, 0, -1)
    filter->SetSharedMesh(mesh);
    Damage* damage = car->AddComponent<Damage>();
    Frame();
    // The contact is 0.25 from the vertex in world units, which gives the factor 0.75. The shift
    // is then turned into the mesh's axes but not divided by the scale of 2, so the vertex ends at
    // 0.5 - 0.75 = -0.25.
    damage->OnMeshForce(Vector3(0, 0, -1.25f), 1.0f);
    const Vector3 moved = Vertex(filter, 0);
    EXPECT_NEAR(moved.x, 0.5f - 0.75f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
}

TEST_F(DamageTest, ListedMeshesAloneAreDentedAndTheirBoundsFollow) {
    engine::SceneObject* car = Make("car");
    engine::MeshFilter* listed = Panel(car, {{1, 0, 0}, {-1, 0, 0}});
    engine::MeshFilter* other = Panel(car, {{1, 0, 0}});
    Damage* damage = car->AddComponent<Damage>();
    // List and range must be set before the first frame, when the working list and the squared
    // range are built from them.
    damage->optionalMeshList = {listed};
    damage->demolutionRange = 0.4f;
    Frame();
    EXPECT_FLOAT_EQ(damage->sqrDemRange, 0.16f);
    ASSERT_EQ(damage->meshfilters.size(), 1u);
    damage->OnMeshForce(Vector3(1, 0, 0), 0.5f);
    EXPECT_NEAR(Vertex(listed, 0).x, 0.5f, 1e-5f);
    // The moved vertex held the largest x, so bounds left from before the dent would still report
    // 1.
    EXPECT_NEAR(listed->mesh()->bounds().max().x, 0.5f, 1e-5f);
    EXPECT_EQ(Vertex(other, 0), Vector3(1, 0, 0));
}

TEST_F(DamageTest, WithoutAListEveryMeshOfTheVehicleIsDented) {
    engine::SceneObject* car = Make("car");
    engine::MeshFilter* first = Panel(car, {{1, 0, 0}});
    // The second panel hangs below the first, so the search has to reach deeper than the vehicle's
    // direct children.
    engine::MeshFilter* second = Panel(first->gameObject(), {{1, 0, 0}});
    Damage* damage = car->AddComponent<Damage>();
    Frame();
    damage->OnMeshForce(Vector3(1, 0, 0), 0.5f);
    EXPECT_NEAR(Vertex(first, 0).x, 0.5f, 1e-5f);
    EXPECT_NEAR(Vertex(second, 0).x, 0.5f, 1e-5f);
}

TEST_F(DamageTest, ContactlessCollisionChangesNothing) {
    Damage* damage = Vehicle({{1, 0, 0}});
    Frame();
    engine::Collision collision;
    // The speed would be enough for full force, so only the missing contact can explain that the
    // mesh stays as it was.
    collision.relativeVelocity = {-50, 0, 0};
    damage->OnCollisionEnter(collision);
    EXPECT_EQ(Vertex(panel, 0), Vector3(1, 0, 0));
}

} // namespace
