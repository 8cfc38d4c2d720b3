/*
 * Checks axis-aligned boxes, built from a centre and a full size, and rays, whose direction is
 * normalised on construction.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Bounds, ClosestPointAndDistanceInsideAndOutside) {
    // Spans -1 to 1 in x and z, and 0 to 2 in y. The corner point (2, 3, -2) is 1 away on each
    // axis, so its squared distance is 3.
    const Bounds box({0, 1, 0}, {2, 2, 2});
    struct Case {
        Vector3 point, closest;
        float sqrDistance;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0}, 0.0f},   // centre
        {{3, 1, 0}, {1, 1, 0}, 4.0f},   // off one face
        {{2, 3, -2}, {1, 2, -1}, 3.0f}, // off a corner
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.ClosestPoint(c.point), c.closest);
        EXPECT_FLOAT_EQ(box.SqrDistance(c.point), c.sqrDistance);
    }
}

TEST(Bounds, EncapsulateGrowsAndNegativeSizesCollapse) {
    // A width of -4 is treated as 0, not as 4.
    Bounds box({0, 0, 0}, {-4, 2, 2});
    EXPECT_EQ(box.extents, Vector3(0, 1, 1));
    box.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(box.min(), Vector3(0, -1, -1));
    EXPECT_EQ(box.max(), Vector3(5, 1, 1));
    // This box starts at x = 5, exactly where the other ends, so touching counts as intersecting.
    EXPECT_TRUE(box.Intersects(Bounds({5.5f, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(box.Intersects(Bounds({7, 0, 0}, {1, 1, 1})));
}

TEST(Ray, DirectionIsNormalisedAndZeroStaysZero) {
    EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 5}).GetPoint(2.0f), Vector3(0, 0, 2));
    EXPECT_EQ(Ray({1, 0, 0}, {0, 0, 0}).direction, Vector3(0.0f));
}
