/*
 * Checks the built-in meshes and the components that place meshes and lines in the world. Tests of
 * bare meshes run without a fixture, while those that need scene objects use the world from
 * WorldTest. Bounds are the common thread: they are recomputed from vertices, moved by an object's
 * transform, kept apart between a shared mesh and a filter's own copy, and built from line points.
 */
#include "support/TestWorld.h"

#include "engine/math/QuaternionMath.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

class MeshTest : public testing_support::WorldTest {};

// Compares axis by axis, so a failure names the component that is off. The tolerance absorbs the
// rounding that rotations and curved shapes bring.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Mesh, PrimitivesHaveTheirBuiltInSizesAndOutwardFaces) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
    } cases[] = {
        {"box", Mesh::Box(), {1, 1, 1}},           {"plane", Mesh::Plane(), {10, 0, 10}},
        {"quad", Mesh::Quad(), {1, 1, 0}},         {"sphere", Mesh::Sphere(), {1, 1, 1}},
        {"cylinder", Mesh::Cylinder(), {1, 2, 1}}, {"capsule", Mesh::Capsule(), {1, 2, 1}},
        {"cone", Mesh::Cone(), {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.mesh->bounds().center, {0, 0, 0});
        ExpectNear(c.mesh->bounds().size(), c.size);
        // These two stop the test on failure because the loop below reads three indices at a time
        // and looks up a normal for each vertex; wrong counts would send it past the end.
        ASSERT_EQ(c.mesh->triangles.size() % 3, 0u);
        ASSERT_EQ(c.mesh->normals.size(), c.mesh->vertices().size());
        // Every face's winding must agree with the normals of its corners.
        const auto& v = c.mesh->vertices();
        const auto& t = c.mesh->triangles;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle with hardly any area has a cross product too short to give a direction,
            // and a dot product of zero would fail the strict check below.
            if (glm::length(face) < 1e-8f) {
                continue;
            }
            // The sum is not normalised because only the sign of the dot product matters: positive
            // means the face and its normals look the same way.
            const Vector3 normal =
                c.mesh->normals[t[i]] + c.mesh->normals[t[i + 1]] + c.mesh->normals[t[i + 2]];
            ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(Mesh, RecalculatedNormalsPointOutOfTheFaces) {
    const auto box = Mesh::Box();
    // Copied first because RecalculateNormals overwrites the normals in place.
    const auto authored = box->normals;
    box->RecalculateNormals();
    ASSERT_EQ(box->normals.size(), authored.size());
    for (std::size_t i = 0; i < authored.size(); ++i) {
        ExpectNear(box->normals[i], authored[i]);
    }
}

TEST(Mesh, SettingVerticesRecomputesTheBounds) {
    Mesh mesh("strip");
    mesh.SetVertices({{-1, 0, 0}, {3, 2, 0}, {0, -1, 4}});
    // Each axis takes its own extremes: x runs from -1 to 3, y from -1 to 2 and z from 0 to 4, so
    // neither corner is one of the vertices.
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1, -1, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(3, 2, 4));
    EXPECT_EQ(Mesh().bounds().size(), Vector3(0));
}

TEST_F(MeshTest, RendererBoundsAreTheMeshBoundsMovedIntoTheWorld) {
    auto* object = Make("crate");
    object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box());
    auto* renderer = object->AddComponent<MeshRenderer>();
    object->transform()->SetPosition({1, 2, 3});
    object->transform()->SetLocalScale({2, 4, 1});
    // Scale applies before rotation: the box becomes 2 x 4 x 1, then the quarter turn about y
    // swaps x and z, giving 1 x 4 x 2 around the unchanged centre.
    object->transform()->SetRotation(QuaternionMath::Euler(0, 90, 0));
    ExpectNear(renderer->bounds().center, {1, 2, 3});
    ExpectNear(renderer->bounds().size(), {1, 4, 2});

    // A renderer without a MeshFilter has no mesh to measure and reports an empty box.
    EXPECT_EQ(Make("empty")->AddComponent<MeshRenderer>()->localBounds().size(), Vector3(0));
}

TEST_F(MeshTest, EditingTheFiltersOwnMeshLeavesTheSharedMeshAlone) {
    const auto shared = Mesh::Box();
    auto* a = Make("a")->AddComponent<MeshFilter>();
    auto* b = Make("b")->AddComponent<MeshFilter>();
    a->SetSharedMesh(shared);
    b->SetSharedMesh(shared);
    // The first mesh() call makes the filter's own copy; the next one must return that same copy.
    const auto own = a->mesh();
    EXPECT_EQ(a->mesh(), own);
    EXPECT_EQ(own->name, "Cube Instance");
    // The vertices are edited in a local copy and handed back through SetVertices, which is what
    // refreshes the bounds. The moved corner takes the own maximum to 5, while the shared box
    // stays at 0.5.
    auto vertices = own->vertices();
    vertices[0] = {5, 5, 5};
    own->SetVertices(vertices);
    EXPECT_EQ(shared->bounds().max(), Vector3(0.5f));
    EXPECT_EQ(b->sharedMesh(), shared);
    EXPECT_EQ(own->bounds().max(), Vector3(5));
}

TEST_F(MeshTest, LinePointsAreCheckedAndBoundInWorldSpace) {
    LogCapture log;
    auto* object = Make("route");
    object->transform()->SetPosition({10, 0, 0});
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 2, 0});
    // With a count of two the valid indices are 0 and 1. Index 2 is logged once and ignored, and
    // the line does not grow.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(log.Count("outside 0..1"), 1);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 2, 0));
    // In world space the points count as they stand, so the object's position at x = 10 plays no
    // part.
    EXPECT_EQ(line->bounds().max(), Vector3(4, 2, 0));

    line->useWorldSpace = false;
    // Now the points are relative to the object, so the maximum x becomes 10 + 4 = 14.
    EXPECT_EQ(line->bounds().max(), Vector3(14, 2, 0));
    line->SetPositionCount(0);
    EXPECT_TRUE(line->GetPositions().empty());
}

} // namespace
