/*
 * Builds navigation meshes from quads and boxes and checks paths, position samples and failure
 * reports. Build() on the world's NavMesh service prepares the mesh, and the static CalculatePath
 * and SamplePosition calls then query it, so a query without a successful build fails. Heights and
 * edges are compared loosely, because the mesh is made from cells and approximates its sources. A
 * failed query leaves an earlier path untouched, but a failed build removes the earlier mesh.
 */
#include "engine/nav/NavMesh.h"
#include "engine/core/Log.h"
#include "engine/math/QuaternionMath.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class NavMeshTest : public testing_support::WorldTest {
protected:
    // The static queries in the tests answer from this same service, so what is built here is what
    // they see.
    NavMesh& nav() { return world.Service<NavMesh>(); }

    // The default floor spans -20 to 20 in x and z at height 0.
    static NavMeshSource Floor(const Vector2& size = {40, 40}, const Vector3& center = {0, 0, 0}) {
        return NavMeshSource::Quad(center, size);
    }

    // Sums the distances between neighbouring corners; an empty or one-corner path gives 0.
    static float Length(const std::vector<Vector3>& corners) {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            total += glm::distance(corners[i - 1], corners[i]);
        }
        return total;
    }
};

/// True when the segment a-b on the ground plane enters the rectangle |x| < half.x, |z| < half.y.
bool SegmentEntersRectangle(Vector2 a, Vector2 b, Vector2 half) {
    // enter and leave bound the part of the segment, from 0 at a to 1 at b, that lies inside the
    // strips checked so far. For a = (-2, 0), b = (2, 0) and half = (1, 1), the first axis narrows
    // it to 0.25 to 0.75 and the second leaves it alone, so the segment enters.
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        // The segment runs along this strip, and dividing by d would give useless values. It is
        // either within the strip for its whole length or never inside.
        if (std::abs(d[axis]) < 1e-6f) {
            if (std::abs(a[axis]) >= half[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (-half[axis] - a[axis]) / d[axis];
        float t1 = (half[axis] - a[axis]) / d[axis];
        // Moving in the negative direction crosses the far edge first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Equal bounds mean a mere touch at a corner, which does not count as entering.
        if (enter >= leave) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(NavMeshTest, OpenFloorGivesStraightTwoCornerPathAcrossTiles) {
    // Large enough to need several tiles, so the path must cross their borders without gaining
    // extra corners.
    ASSERT_TRUE(nav().Build({Floor({100, 20})}));
    ASSERT_GT(nav().tileCount(), 1);

    NavMeshPath path;
    const Vector3 from(-45, 0, 0), to(45, 0, 3);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
    ASSERT_EQ(path.corners().size(), 2u);
    for (const auto& [corner, expected] :
         {std::pair{path.corners()[0], from}, std::pair{path.corners()[1], to}}) {
        EXPECT_NEAR(corner.x, expected.x, 1e-3f);
        EXPECT_NEAR(corner.z, expected.z, 1e-3f);
        EXPECT_NEAR(corner.y, 0.0f, 0.15f);
    }
}

TEST_F(NavMeshTest, PathAroundObstacleStaysOutsideItsFootprint) {
    // Each box stands on the floor with its underside at y = 0, since the centre height is half
    // the box height. Even the one only 0.3 high has to be walked around.
    struct Case {
        const char* name;
        Vector3 center, size;
        Quaternion rotation;
    } cases[] = {
        {"building", {0, 3, 0}, {10, 6, 10}, {1, 0, 0, 0}},
        {"turned wall", {0, 3, 0}, {12, 6, 4}, QuaternionMath::Euler(0, 45, 0)},
        {"block lower than a step", {0, 0.15f, 0}, {10, 0.3f, 10}, {1, 0, 0, 0}},
    };
    const Vector3 from(-15, 0, 0), to(15, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(nav().Build({Floor(), NavMeshSource::Box(c.center, c.size, c.rotation)}));
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
        ASSERT_GE(path.corners().size(), 3u);
        // The direct way of 30 crosses the box, so a path hardly longer than that has gone through
        // it.
        EXPECT_GT(Length(path.corners()), glm::distance(from, to) + 1.0f);

        // Undoes the turn of the box, so that its footprint becomes an axis-aligned rectangle
        // around the origin, as SegmentEntersRectangle expects.
        const Quaternion toLocal = glm::inverse(c.rotation);
        // Half the footprint less 0.1 on each side, which tolerates a path that cuts slightly into
        // the edge.
        const Vector2 shrunk = Vector2(c.size.x, c.size.z) * 0.5f - 0.1f;
        for (std::size_t i = 1; i < path.corners().size(); ++i) {
            const Vector3 a = toLocal * (path.corners()[i - 1] - c.center);
            const Vector3 b = toLocal * (path.corners()[i] - c.center);
            EXPECT_FALSE(SegmentEntersRectangle({a.x, a.z}, {b.x, b.z}, shrunk)) << "segment " << i;
        }
    }
}

TEST_F(NavMeshTest, FailedQueryKeepsPreviousCorners) {
    ASSERT_TRUE(nav().Build({Floor()}));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 5}, NavMesh::AllAreas, path));
    // A copy, because path itself is passed again to the queries below.
    const std::vector<Vector3> before = path.corners();

    struct Case {
        const char* name;
        Vector3 from, to;
        int areaMask;
    } cases[] = {
        {"target far off the mesh", {-10, 0, 0}, {100, 0, 100}, NavMesh::AllAreas},
        {"target high above the mesh", {-10, 0, 0}, {10, 30, 5}, NavMesh::AllAreas},
        {"target is NaN", {-10, 0, 0}, {kNaN, 0, 5}, NavMesh::AllAreas},
        {"source is infinite", {kInf, 0, 0}, {10, 0, 5}, NavMesh::AllAreas},
        {"no area admitted", {-10, 0, 0}, {10, 0, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, c.areaMask, path));
        EXPECT_EQ(path.corners(), before);
        EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
    }
}

TEST_F(NavMeshTest, QueriesBeforeBuildFailAndSaySo) {
    LogCapture log;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.corners().empty());
    EXPECT_EQ(path.status(), NavMeshPathStatus::Invalid);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10.0f, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(log.Count("no navigation mesh is built"), 2);
}

TEST_F(NavMeshTest, ClearMakesQueriesFail) {
    ASSERT_TRUE(nav().Build({Floor()}));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));

    nav().Clear();
    EXPECT_FALSE(nav().isBuilt());
    EXPECT_EQ(nav().polygonCount(), 0);
    EXPECT_FALSE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    // The two corners found before Clear() remain; a calculated path does not depend on the mesh
    // any more.
    EXPECT_EQ(path.corners().size(), 2u);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10.0f, hit));
}

TEST_F(NavMeshTest, SamplePositionSnapsToTheFloorWithinReach) {
    ASSERT_TRUE(nav().Build({Floor({40, 40}, {0, 1, 0})}));
    NavMeshHit hit;
    // The floor lies at y = 1, so the point at 2.5 is 1.5 above it: within the reach of 2 here,
    // but out of reach with 1 below.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 2.5f, -4}, 2.0f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.position.z, -4.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 1.0f, 0.15f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
    EXPECT_EQ(hit.mask & NavMesh::AllAreas, hit.mask);
    EXPECT_NE(hit.mask, 0);

    EXPECT_FALSE(NavMesh::SamplePosition({3, 2.5f, -4}, 1.0f, hit));
    // hit held a success until now, so the failed sample has to reset the flag.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 2.5f, -4}, kNaN, hit));
}

TEST_F(NavMeshTest, UnreachableTargetGivesPartialPathToTheNearestReachablePoint) {
    // Two islands with a 4 m gap between them.
    ASSERT_TRUE(nav().Build({Floor({20, 20}, {-12, 0, 0}), Floor({20, 20}, {12, 0, 0})}));
    NavMeshPath path;
    // A partial path still returns true; callers tell it apart by its status.
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners().empty());
    const Vector3 last = path.corners().back();
    // The left island ends at x = -2, and the mesh stops short of that edge by the agent radius,
    // so the last corner lies between -3 and -2.
    EXPECT_LT(last.x, -2.0f);
    EXPECT_GT(last.x, -3.0f);
    EXPECT_NEAR(last.z, 0.0f, 0.5f);
}

TEST_F(NavMeshTest, BuildReportsTheWalkableAreaInsideTheAgentRadius) {
    LogCapture log;
    NavMeshBuildSettings settings;
    ASSERT_TRUE(nav().Build({Floor({40, 30})}, settings));
    EXPECT_TRUE(nav().isBuilt());
    EXPECT_GT(nav().polygonCount(), 0);
    // Erosion keeps the agent radius from the edge, give or take the cell the edge falls in.
    const Vector3 low = nav().bounds().min(), high = nav().bounds().max();
    // The gaps between the mesh bounds and the floor's edges, which lie at 20 either way in x and
    // 15 either way in z.
    for (float inset : {low.x + 20.0f, 20.0f - high.x, low.z + 15.0f, 15.0f - high.z}) {
        EXPECT_GE(inset, settings.agentRadius - 1e-3f);
        EXPECT_LE(inset, settings.agentRadius + settings.cellSize + 1e-3f);
    }
    EXPECT_EQ(log.Count("Navigation mesh built"), 1);
}

TEST_F(NavMeshTest, BadInputFailsWithOneLineAndLeavesNoMesh) {
    // Starts from a valid 10 by 10 quad and lets the case damage it, so that nothing else can
    // cause the failure.
    auto withSource = [](auto change) {
        NavMeshSource source = NavMeshSource::Quad({0, 0, 0}, {10, 10});
        change(source);
        return std::vector<NavMeshSource>{source};
    };
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavMeshBuildSettings tinyTiles;
    tinyTiles.tileSize = 4.0f;

    // reason is a fragment that the log must contain, which shows that the build failed for the
    // intended cause and not for some other.
    struct Case {
        const char* name;
        std::vector<NavMeshSource> sources;
        NavMeshBuildSettings settings;
        const char* reason;
    } cases[] = {
        {"no sources", {}, {}, "no geometry"},
        {"collinear triangle",
         withSource([](NavMeshSource& s) {
             s.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
             s.indices = {0, 1, 2};
         }),
         {},
         "zero area"},
        {"index beyond vertices", withSource([](NavMeshSource& s) { s.indices.back() = 9; }), {}, "index 9"},
        {"partial triangle", withSource([](NavMeshSource& s) { s.indices.pop_back(); }), {}, "whole number"},
        {"NaN vertex", withSource([](NavMeshSource& s) { s.vertices[1].y = kNaN; }), {}, "finite"},
        {"NaN transform", withSource([](NavMeshSource& s) { s.transform[3][0] = kNaN; }), {}, "finite"},
        {"obstacles only", {NavMeshSource::Box({0, 1, 0}, {4, 2, 4})}, {}, "flat enough"},
        {"floor narrower than the agent",
         {NavMeshSource::Quad({0, 0, 0}, {0.6f, 0.6f})},
         {},
         "wide and tall"},
        {"bad settings", {NavMeshSource::Quad({0, 0, 0}, {10, 10})}, zeroCell, "cell size"},
        {"area too large for the tiles",
         {NavMeshSource::Quad({0, 0, 0}, {2000, 2000})},
         tinyTiles,
         "larger tiles"},
        {"floors astronomically far apart",
         {NavMeshSource::Quad({0, 0, 0}, {10, 10}), NavMeshSource::Quad({1e11f, 0, 0}, {1e5f, 1e5f})},
         {},
         "larger tiles"},
        {"floors too far apart in height",
         {NavMeshSource::Quad({0, 0, 0}, {10, 10}), NavMeshSource::Quad({0, 2000, 0}, {10, 10})},
         {},
         "tall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good mesh comes first in each round, so isBuilt() turning false shows that the failed
        // build removed it.
        ASSERT_TRUE(nav().Build({Floor()}));
        // Created after the good build, so that it counts only the lines of the failing one.
        LogCapture log;
        EXPECT_FALSE(nav().Build(c.sources, c.settings));
        EXPECT_FALSE(nav().isBuilt());
        EXPECT_EQ(log.Count("Navigation mesh build failed"), 1);
        EXPECT_TRUE(log.Contains(c.reason)) << (log.lines().empty() ? "" : log.lines().back());
    }
}
