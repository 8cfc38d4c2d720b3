/*
 * Checks the triangles that ImageFill::Triangles produces for a partly filled image. The
 * parameterised test compares their total area with the expected share of the rectangle and keeps
 * each corner inside it. The two tests after it check which side the fill starts from, which area
 * alone cannot show.
 */
#include "engine/render/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Adds up half the absolute cross product of each group of three points, so the winding order does
// not matter. An empty list gives 0, which suits an amount of 0.
float Area(const std::vector<Vector2>& triangles) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float shownShare;
};

class ImageFillShare : public testing::TestWithParam<Case> {};

TEST_P(ImageFillShare, ShowsTheFilledShareOfTheRectangle) {
    const Rect area{10.0f, 20.0f, 200.0f, 100.0f};
    const Case& c = GetParam();
    const auto triangles = ImageFill::Triangles(area, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(Area(triangles) / (area.width * area.height), c.shownShare, 1e-3f);
    for (const Vector2& point : triangles) {
        EXPECT_GE(point.x, area.xMin() - 1e-3f);
        EXPECT_LE(point.x, area.xMax() + 1e-3f);
        EXPECT_GE(point.y, area.yMin() - 1e-3f);
        EXPECT_LE(point.y, area.yMax() + 1e-3f);
    }
}

using M = Image::FillMethod;
// The rectangle is 200 by 100, so the radial fill has to follow its shape. An eighth ends exactly
// in a corner: 0.5 * 100 * 50 = 2500 of 20000, or 0.125. A plain 45 degree sweep would give
// another share.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillShare,
    testing::Values(Case{M::Horizontal, 0, true, 0.25f, 0.25f}, Case{M::Vertical, 1, true, 0.6f, 0.6f},
                    Case{M::Radial360, 0, true, 0.5f, 0.5f}, Case{M::Radial360, 2, false, 1.0f, 1.0f},
                    Case{M::Radial360, 1, true, 0.125f, 0.125f}, Case{M::Radial180, 0, true, 0.5f, 0.5f},
                    Case{M::Radial90, 0, true, 1.0f, 1.0f}, Case{M::Horizontal, 0, true, 0.0f, 0.0f}));

TEST(ImageFill, HorizontalFillGrowsFromItsOrigin) {
    const Rect area{0.0f, 0.0f, 100.0f, 10.0f};
    for (const Vector2& point : ImageFill::Triangles(area, Image::FillMethod::Horizontal, 1, true, 0.3f)) {
        // Origin 1 fills from the right, so 30% of a width of 100 covers x from 70 to 100.
        EXPECT_GE(point.x, 70.0f - 1e-3f);
    }
}

TEST(ImageFill, ClockwiseRadialFillStartsTowardsTheRightOfTheTop) {
    // Filled an eighth clockwise from the top, the shape lies right of the centre line.
    const Rect area{-50.0f, -50.0f, 100.0f, 100.0f};
    for (const Vector2& point : ImageFill::Triangles(area, Image::FillMethod::Radial360, 2, true, 0.125f)) {
        // The rectangle is centred on zero, so x = 0 is the centre line, and an eighth of a turn
        // from the top stays in the upper right quarter.
        EXPECT_GE(point.x, -1e-3f);
        EXPECT_GE(point.y, -1e-3f);
    }
}

} // namespace
