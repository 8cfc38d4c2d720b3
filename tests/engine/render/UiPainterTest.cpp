/*
 * Checks how widgets, text, maps and canvases turn into vertices to draw. Paint() gathers the
 * scene from the world and lets the painter fill two lists, one for canvases standing in the world
 * and one for the screen. The tests then read vertex counts, colours, order and positions, which
 * makes the drawing order part of what is checked. Screen positions count from the lower left of a
 * 1280x720 screen, so a centred widget lies around (640, 360).
 */
#include "engine/ui/UiWorld.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MapView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

#include <glm/common.hpp>

using namespace engine;

namespace {

class UiPainterTest : public testing_support::UiWorld {
protected:
    // Gathering comes first because the painter takes its camera from the scene, and world
    // canvases draw only when there is one.
    void Paint() {
        scene.Gather(world);
        painter.Paint(scene, worldUi, screenUi);
    }
    /// Colours of the vertices drawn, in order.
    std::vector<Color> Colors() const {
        std::vector<Color> colors;
        for (const auto& vertex : screenUi.vertices()) {
            colors.push_back(vertex.color);
        }
        return colors;
    }

    RenderScene scene;
    UiPainter painter;
    UiDrawList worldUi;
    UiDrawList screenUi;
};

TEST_F(UiPainterTest, CanvasGroupsFadeAndInactiveBranchesHide) {
    SceneObject* panel = Widget("panel", canvasObject, {0, 0}, {200, 100});
    panel->GetComponent<Image>()->color = {1, 0, 0, 1};
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* hidden = Widget("hidden", canvasObject, {0, 0}, {50, 50});
    hidden->SetActive(false);
    Paint();
    const std::vector<Color> colors = Colors();
    // Four vertices are the panel's quad alone; the inactive widget adds none.
    ASSERT_EQ(colors.size(), 4u);
    // The image's alpha of 1 is multiplied by the group's 0.5.
    EXPECT_FLOAT_EQ(colors.front().a, 0.5f);
    // The quad covers the widget's screen rectangle: centred on the 1280x720 screen.
    EXPECT_NEAR(screenUi.vertices().front().position.x, 540.0f, 1e-3f);
    // The first vertex is the lower left corner: 640 - 200 / 2 = 540 and 360 - 100 / 2 = 310.
    EXPECT_NEAR(screenUi.vertices().front().position.y, 310.0f, 1e-3f);
}

TEST_F(UiPainterTest, ParentsDrawBeforeChildrenAndFilledImagesShowTheirShare) {
    SceneObject* back = Widget("back", canvasObject, {0, 0}, {200, 20});
    back->GetComponent<Image>()->color = Color::Black();
    SceneObject* fill = Widget("fill", back, {0, 0}, {200, 20});
    auto* image = fill->GetComponent<Image>();
    image->color = Color::White();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.0f);
    Paint();
    // A fill of zero draws nothing, so these four vertices belong to the black back.
    EXPECT_EQ(Colors().size(), 4u);
    image->SetFillAmount(0.5f);
    Paint();
    const std::vector<Color> colors = Colors();
    // Four vertices for the back and six for the partly filled image. Black at the front and white
    // at the end show that the parent is drawn beneath its child.
    ASSERT_EQ(colors.size(), 10u);
    EXPECT_EQ(colors.front(), Color::Black());
    EXPECT_EQ(colors.back(), Color::White());
    float right = 0.0f;
    // Starts after the back's four vertices, whose right edge at 740 would hide the result.
    for (std::size_t i = 4; i < screenUi.vertices().size(); ++i) {
        right = std::max(right, screenUi.vertices()[i].position.x);
    }
    // The bar reaches from 540 to 740, so half of it, filled from the left, ends at 640.
    EXPECT_NEAR(right, 640.0f, 1e-3f);
}

TEST_F(UiPainterTest, TextLabelsDrawGlyphsFromAFontAtlas) {
    SceneObject* object = Make("label", canvasObject);
    auto* label = object->AddComponent<TextLabel>();
    label->text = "12 sec";
    label->color = Color::Red();
    Rect(object, {0, 0}, {300, 60});
    Paint();
    // All glyphs come from one atlas, so they fit in a single batch.
    ASSERT_EQ(screenUi.batches().size(), 1u);
    EXPECT_EQ(screenUi.batches().front().source.kind, UiDrawList::Source::Kind::Font);
    // Five visible characters, as the space draws nothing, at two triangles or six indices each.
    EXPECT_EQ(screenUi.indices().size(), 5u * 6u);
}

TEST_F(UiPainterTest, MapsDrawFootprintsAroundTheirCentreAndMarkers) {
    SceneObject* building = Make("building");
    building->transform()->SetPosition({10, 5, 0});
    building->transform()->SetLocalScale({4, 10, 4});
    building->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box());
    auto material = std::make_shared<Material>(StandardShaders::Standard());
    material->SetColor("_Color", Color::Green());
    building->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

    SceneObject* object = Make("map", canvasObject);
    auto* map = object->AddComponent<MapView>();
    // The map is 200 units wide and shows 20 m to either side, so one metre takes 5 units and 10 m
    // takes 50.
    map->worldRadius = 20.0f;
    map->markers.push_back({{0, 0, 10}, Color::Red(), 10.0f, MapView::MarkerShape::Square});
    map->markers.push_back({{0, 0, 50}, Color::Blue(), 10.0f, MapView::MarkerShape::Dot});
    Rect(object, {0, 0}, {200, 200});
    Paint();
    // Each shape takes four vertices in drawing order: 0 to 3 are the ground, 4 to 7 the building,
    // and the marker starts at 8.
    const auto& vertices = screenUi.vertices();
    // Ground, the building, the near marker; the far one lies beyond the rim and is not kept on it.
    ASSERT_EQ(vertices.size(), 12u);
    // The building stands 10 m east of the centre: half way to the rim on the right.
    float middle = 0.0f;
    // The mean of the four corners is the centre of the quad, whichever corner comes first.
    for (std::size_t i = 4; i < 8; ++i) {
        middle += vertices[i].position.x / 4.0f;
    }
    EXPECT_NEAR(middle, 640.0f + 50.0f, 1.0f);
    // The marker 10 m north sits half way up; its square is 10 units across.
    EXPECT_NEAR(vertices[8].position.x, 640.0f - 5.0f, 1e-3f);
    // Vertex 8 is the marker's lower left corner, hence half of its 10 units is taken off the
    // centre.
    EXPECT_NEAR(vertices[8].position.y, 360.0f + 50.0f - 5.0f, 1e-3f);
    EXPECT_EQ(vertices[8].color, Color::Red());
}

TEST_F(UiPainterTest, WorldCanvasesDrawInMetresAtTheirTransformOnlyWithACamera) {
    SceneObject* sign = MakeCanvas("sign");
    sign->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform::Ensure(*sign).sizeDelta = {100, 100};
    sign->transform()->SetPosition({10, 4, 20});
    sign->transform()->SetLocalScale(Vector3(0.02f));
    Widget("icon", sign, {25, 0}, {50, 50});
    // No camera exists yet, so even a complete world canvas must leave the list empty.
    Paint();
    EXPECT_TRUE(worldUi.empty());

    Make("eye")->AddComponent<Camera>();
    Paint();
    ASSERT_EQ(worldUi.vertices().size(), 4u);
    // A world canvas goes into its own list and must not appear on the screen as well.
    EXPECT_TRUE(screenUi.empty());
    // Taking the extremes over the vertices keeps the checks free of their order.
    Vector3 low(1e9f), high(-1e9f);
    for (const auto& vertex : worldUi.vertices()) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // 50 units at 2 cm are 1 m, centred 25 units (0.5 m) right of the canvas's position.
    EXPECT_NEAR(low.x, 10.0f, 1e-4f);
    EXPECT_NEAR(high.x, 11.0f, 1e-4f);
    // The icon has no vertical offset, so its 1 m lies evenly around the canvas's height of 4.
    EXPECT_NEAR(low.y, 3.5f, 1e-4f);
    EXPECT_NEAR(high.y, 4.5f, 1e-4f);
    // The canvas is not rotated, so the quad is flat at the canvas's own z.
    EXPECT_NEAR(low.z, 20.0f, 1e-4f);
    EXPECT_NEAR(high.z, 20.0f, 1e-4f);
}

TEST(MapView, TurnsSoTheHeadingPointsUp) {
    MapView map;
    map.center = {100, 0, 100};
    map.worldRadius = 10.0f;
    // Map positions are fractions of the radius: 5 m east of the centre over 10 m gives 0.5, and
    // the height of 3 plays no part.
    EXPECT_NEAR(map.WorldToMap({105, 3, 100}).x, 0.5f, 1e-5f);
    EXPECT_NEAR(map.WorldToMap({100, 0, 110}).y, 1.0f, 1e-5f);
    // A heading of 90 degrees faces east, so a point 10 m to the east moves from the right edge to
    // the top.
    map.headingDegrees = 90.0f;
    const Vector2 ahead = map.WorldToMap({110, 0, 100});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 1.0f, 1e-5f);
}

} // namespace

TEST_F(UiPainterTest, AFocusedFieldShowsItsCaretEvenWhenEmpty) {
    SceneObject* box = Make("field", canvasObject);
    Rect(box, {0, 0}, {300, 60});
    SceneObject* textObject = Make("text", box);
    Rect(textObject, {0, 0}, {300, 60});
    auto* label = textObject->AddComponent<TextLabel>();
    // This colour is used to pick the label's drawing out of the vertices by comparison, so it
    // should not match anything else painted here.
    label->color = {0.2f, 0.9f, 0.3f, 1.0f};
    label->fontSize = 28.0f;
    auto* field = box->AddComponent<InputField>();
    field->textComponent = label;
    // A rate of zero keeps the caret from blinking, so the count does not depend on the moment of
    // painting.
    field->caretBlinkRate = 0.0f;

    auto paintedInLabelColour = [&] {
        // Fresh lists make the count cover this one paint.
        worldUi = UiDrawList{};
        screenUi = UiDrawList{};
        Paint();
        int count = 0;
        for (const Color& color : Colors()) {
            count += color == label->color ? 1 : 0;
        }
        return count;
    };
    // The label has no text, so before the field has focus nothing is drawn in its colour.
    EXPECT_EQ(paintedInLabelColour(), 0);
    field->ActivateInputField();
    // The four vertices are the caret's quad, drawn in the label's colour; they must go again once
    // the field loses focus.
    EXPECT_EQ(paintedInLabelColour(), 4);
    field->DeactivateInputField();
    EXPECT_EQ(paintedInLabelColour(), 0);
}
