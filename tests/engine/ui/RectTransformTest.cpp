/*
 * Checks how anchors, pivot, position and size turn into a rectangle on the screen. A table of
 * layouts with expected screen rectangles is tested directly, and single rows then serve the tests
 * on nesting, screen resizing, moving the transform and mapping points. The screen starts at
 * 1280x720 with y growing upwards, and rectangles are given as left, bottom, width and height.
 */
#include "UiWorld.h"

#include "engine/app/Screen.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

class RectTransformTest : public testing_support::UiWorld {};

// Compares field by field within a thousandth, since the layout is float arithmetic, and labels a
// failure with the case.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

struct Layout {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    engine::Rect screen;
};

// Sets the position last, when the anchors and pivot it is measured from are in place.
RectTransform* Place(SceneObject* object, const Layout& layout) {
    auto& rect = RectTransform::Ensure(*object);
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.sizeDelta = layout.sizeDelta;
    rect.SetAnchoredPosition(layout.anchoredPosition);
    return &rect;
}

// For the centred row the pivot lands at (640 + 10, 360 + 20) = (650, 380), and taking off half
// the size gives (600, 355). With stretched anchors the size is added to the parent's: 1280 - 20 =
// 1260. In the top-right row the left edge is 1280 - 10 - 200 = 1070. Other tests pick rows by
// index, so their order matters.
const std::vector<Layout> kLayouts = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {600, 355, 100, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, {5, 5, 50, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    for (const Layout& layout : kLayouts) {
        RectTransform* rect = Place(Make(layout.name, canvasObject), layout);
        ExpectRect(rect->screenRect(), layout.screen, layout.name);
        EXPECT_NEAR(rect->rect().width, layout.screen.width, 1e-3f) << layout.name;
        EXPECT_EQ(rect->anchoredPosition(), layout.anchoredPosition) << layout.name;
    }
}

TEST_F(RectTransformTest, NestedRectanglesLayOutInTheirParentsRectangle) {
    RectTransform* panel = Place(Make("panel", canvasObject), kLayouts[3]);
    auto* icon =
        Place(Make("icon", panel->gameObject()), {"icon", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}, {}});
    // The icon is placed from the panel's bottom-left corner: 1070 + 10 and 610 + 10.
    ExpectRect(icon->screenRect(), {1080, 620, 20, 20}, "icon");

    // Growing the parent keeps the child at its anchored place.
    panel->sizeDelta = {400, 100};
    // The panel's pivot holds its right edge at 1270, so at 400 wide its left edge moves to 870
    // and the icon to 880.
    ExpectRect(icon->screenRect(), {880, 620, 20, 20}, "icon after growth");
    EXPECT_EQ(icon->anchoredPosition(), Vector2(10, 10));
}

TEST_F(RectTransformTest, CanvasUnitsFollowTheScreenAgainstTheReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The wide screen is 2 times the reference width and 1 times its height. A match of 0 takes
    // the width's ratio, 1 takes the height's, and 0.5 their geometric mean, the square root of 2.
    const std::vector<Case> cases = {
        {1280, 720, 0.5f, 1.0f}, {2560, 1440, 0.5f, 2.0f},           {2560, 720, 0.0f, 2.0f},
        {2560, 720, 1.0f, 1.0f}, {2560, 720, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        // The canvas size is in canvas units, so times the scale it must give back the pixels.
        EXPECT_NEAR(canvas->size().x * c.scale, static_cast<float>(c.width), 1e-2f);
    }
}

TEST_F(RectTransformTest, ACornerWidgetFollowsAResizedScreen) {
    RectTransform* corner = Place(Make("corner", canvasObject), kLayouts[3]);
    Screen::SetSize(2560, 1440);
    // Margin and size double with the scale: 2560 - 20 - 400 = 2140 and 1440 - 20 - 200 = 1220.
    ExpectRect(corner->screenRect(), {2140, 1220, 400, 200}, "at scale 2");

    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    Screen::SetSize(1600, 900);
    // Without scaling the margin stays 10 pixels: 1600 - 10 - 200 = 1390.
    ExpectRect(corner->screenRect(), {1390, 790, 200, 100}, "constant pixel size");
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangle) {
    RectTransform* badge = Place(Make("badge", canvasObject), kLayouts[0]);
    badge->transform()->SetPosition({100, 100, 0});
    ExpectRect(badge->screenRect(), {50, 75, 100, 50}, "moved");
    // The anchored position is worked back from the new place: 100 - 640 = -540 and 100 - 360 =
    // -260.
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-540, -260));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectanglesLocalSpace) {
    RectTransform* stick = Place(Make("stick", canvasObject), kLayouts[2]);
    Vector2 local;
    ASSERT_TRUE(stick->ScreenPointToLocalPoint({30, 15}, local));
    // The pivot is the corner at (5, 5), so local coordinates start there: 30 - 5 = 25 and 15 - 5
    // = 10. The rectangle ends at 55, between the two points checked below.
    EXPECT_NEAR(local.x, 25.0f, 1e-3f);
    EXPECT_NEAR(local.y, 10.0f, 1e-3f);
    EXPECT_TRUE(stick->ContainsScreenPoint({54, 54}));
    EXPECT_FALSE(stick->ContainsScreenPoint({56, 30}));

    // Scaled to nothing, nothing maps.
    stick->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(stick->ScreenPointToLocalPoint({30, 15}, local));

    // This canvas is in world space and has no camera set, so a screen point cannot be mapped onto
    // it.
    SceneObject* world = Make("sign");
    world->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    EXPECT_FALSE(Rect(Make("label", world), {0, 0}, {10, 10})->ScreenPointToLocalPoint({0, 0}, local));
}

} // namespace
