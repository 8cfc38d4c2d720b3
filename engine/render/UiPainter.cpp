/*
 * Walks the object tree of each canvas and turns its graphics into vertices in one of two draw
 * lists. Paint chooses the list, PaintTree works out the fade and pixel density of an object and
 * passes them in a Context to the painter for the graphic's type. An object's own graphics are
 * added before those of its children, so the order within a list is the painting order. Positions
 * go through the object's matrix here, on the CPU, and reach the list already in world space. Maps
 * are built by free functions sharing a MapPen. Between calls only the backdrop flag and a sorting
 * buffer survive.
 */
#include "engine/render/UiPainter.h"

#include "engine/app/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/BackdropBlur.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFill.h"
#include "engine/render/MapView.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

/// Whether `label` is the text of an input field whose caret is lit this frame.
bool CaretShownIn(const TextLabel& label) {
    // The walk starts at the label's parent, so a field on the label's own object is not
    // considered. A field whose text component is some other label does not end the search, which
    // goes on up to the root.
    for (const Transform* node = label.transform()->parent(); node; node = node->parent()) {
        if (const InputField* field = node->gameObject()->GetComponent<InputField>()) {
            if (field->textComponent.Get() == &label) {
                return field->caretVisible();
            }
        }
    }
    return false;
}

using Vertex = UiDrawList::Vertex;
using Source = UiDrawList::Source;
using Mode = UiDrawList::TextureMode;
using Mask = UiDrawList::Mask;

/// Smallest glyphs worth drawing, in pixels; smaller text is unreadable anyway.
constexpr float kMinTextPixels = 4.0f;

// Scales alpha only; red, green and blue are left alone, so nothing is premultiplied here.
Color Faded(const Color& color, float alpha) {
    return {color.r, color.g, color.b, color.a * alpha};
}

// The 1 in w makes the matrix's translation count. The resulting w is dropped without a divide, so
// the matrix must be affine.
Vector3 Place(const Matrix4& toWorld, const Vector2& local) {
    return Vector3(toWorld * Vector4(local, 0.0f, 1.0f));
}

// Positive degrees turn clockwise with y up, like a compass heading: {0, 1} turned by 90 has c = 0
// and s = 1 and becomes {1, 0}.
Vector2 Rotate(const Vector2& v, float degrees) {
    const float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    return {c * v.x + s * v.y, -s * v.x + c * v.y};
}

/// Where one map widget draws: its middle and half-size in canvas units, its clip shape and tint.
struct MapPen {
    // The pen only borrows the map, matrix and list, so it must not outlive the PaintMap call that
    // builds it.
    const MapView& map;
    const Matrix4& toWorld;
    UiDrawList& list;
    // Kept apart from `tint`, which already includes it: the route and markers fade with the
    // canvas group but do not take on the map's colour.
    float alpha;
    Vector2 middle;
    // Must be above zero, because PaintMapRoute divides by it; PaintMap returns early otherwise.
    float half;
    Mask clip;
    Color tint;

    /// A vertex at `onMap` (-1..1 across the widget), clipped to the map's shape.
    Vertex At(const Vector2& onMap, const Color& color) const {
        // `onMap` is used twice, for the position and as the mask coordinate, which keeps the clip
        // shape fixed to the widget. With middle {100, 100} and half 50, {1, 0} lands at {150,
        // 100}. Points past 1 are not moved inwards; cutting them off is left to the mask.
        return UiDrawList::MakeVertex(Place(toWorld, middle + onMap * half), {0.5f, 0.5f}, color, Mode::Color,
                                      clip, onMap);
    }
};

void PaintMapGround(const MapPen& pen) {
    const Color& back = pen.map.backgroundColor;
    // The tint's alpha already holds the group's fade, so multiplying by it once is enough.
    const Color ground{back.r * pen.tint.r, back.g * pen.tint.g, back.b * pen.tint.b, back.a * pen.tint.a};
    pen.list.AddQuad(Source{}, {pen.At({-1, -1}, ground), pen.At({-1, 1}, ground), pen.At({1, 1}, ground),
                                pen.At({1, -1}, ground)});
}

/// Footprints near enough to show, lower ones first so roofs cover the roads they stand beside;
/// higher ones are lighter. `order` is scratch space kept between frames.
void PaintMapFootprints(const MapPen& pen, const RenderScene& scene, std::vector<std::size_t>& order) {
    const MapView& map = pen.map;
    // The scene is const, so indices are sorted instead of the footprints, and they are rebuilt on
    // each call because the number of footprints may have changed.
    order.resize(scene.footprints.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort is not stable, so footprints with equal tops have no guaranteed order between them.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return scene.footprints[a].top < scene.footprints[b].top;
    });
    // The corner of a square lies about 1.414 half-widths from its middle, so with the radius as
    // half-width a factor of 1.5 still reaches the corners of a square map at any heading.
    const float reach = std::max(map.worldRadius, 1e-3f) * 1.5f;
    for (std::size_t index : order) {
        const RenderScene::Footprint& footprint = scene.footprints[index];
        const Vector2 offset(footprint.bounds.center.x - map.center.x,
                             footprint.bounds.center.z - map.center.z);
        const float extent = std::max(footprint.bounds.extents.x, footprint.bounds.extents.z);
        // Widening by the footprint's own extent keeps one whose centre is outside but whose edge
        // reaches in. With a radius of 100 and an extent of 20, centres up to 170 away are drawn.
        if (glm::length(offset) > reach + extent) {
            continue;
        }
        // Height counts from the map's centre: level with it or lower gives 0, 30 or more above
        // gives 1. A top 15 above gives lift 0.5 and shade 0.925. At full lift the shade is 1.1,
        // hence the cap at 1 on each channel before tinting.
        const float lift = Mathf::Clamp01((footprint.top - map.center.y) / 30.0f);
        const float shade = 0.75f + 0.35f * lift;
        const Color color{std::min(footprint.color.r * shade, 1.0f) * pen.tint.r,
                          std::min(footprint.color.g * shade, 1.0f) * pen.tint.g,
                          std::min(footprint.color.b * shade, 1.0f) * pen.tint.b, pen.tint.a};
        std::array<Vertex, 4> corners;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2& world = footprint.corners[i];
            // The second component of a footprint corner is world z, so it goes into the third
            // slot; the height is passed as 0.
            corners[i] = pen.At(map.WorldToMap({world.x, 0.0f, world.y}), color);
        }
        pen.list.AddQuad(Source{}, corners);
    }
}

// Draws one quad for each pair of neighbouring points, so a route of fewer than two points, or of
// no width, adds nothing.
void PaintMapRoute(const MapPen& pen) {
    const MapView& map = pen.map;
    // Half the route's width in map units; each piece reaches that far past its ends, so the pieces
    // overlap at the corners instead of leaving notches.
    const float routeSide = 0.5f * std::max(map.routeWidth, 0.0f) / pen.half;
    const Color routeColor = Faded(map.routeColor, pen.alpha);
    for (std::size_t i = 1; i < map.route.size() && routeSide > 0.0f; ++i) {
        const Vector2 from = map.WorldToMap(map.route[i - 1]);
        const Vector2 to = map.WorldToMap(map.route[i]);
        const float length = glm::length(to - from);
        // Coinciding points have no direction and would divide by zero below. Skipping the pair
        // leaves no gap, since the next piece starts at the same place.
        if (length < 1e-6f) {
            continue;
        }
        // Both `along` and `across` are `routeSide` long. From {0, 0} to {0.5, 0} with a side of
        // 0.02, the quad spans -0.02 to 0.52 in x and -0.02 to 0.02 in y.
        const Vector2 along = (to - from) / length * routeSide;
        const Vector2 across(-along.y, along.x);
        pen.list.AddQuad(
            Source{}, {pen.At(from - along - across, routeColor), pen.At(from - along + across, routeColor),
                       pen.At(to + along + across, routeColor), pen.At(to + along - across, routeColor)});
    }
}

/// One marker in its shape; one beyond the rim is dropped, or pinned to the rim if it asks to be.
void PaintMapMarker(const MapPen& pen, const MapView::Marker& marker) {
    Vector2 at = pen.map.WorldToMap(marker.position);
    // Measures distance in the map's own shape: a circle's radius, or the larger coordinate for a
    // square.
    const float beyond = pen.map.circular ? glm::length(at) : std::max(std::abs(at.x), std::abs(at.y));
    constexpr float kRim = 0.92f;
    // The rim lies inside the true edge, so a marker that is not pinned disappears at 0.92, before
    // its centre reaches the border.
    if (beyond > kRim) {
        if (!marker.clampToEdge) {
            return;
        }
        // Scaling both coordinates keeps the bearing from the centre. On a square map {2, 1} has
        // `beyond` 2 and becomes {0.92, 0.46}.
        at *= kRim / beyond;
    }
    // From here on the marker is in canvas units, so its size does not depend on the map's radius.
    // Its vertices carry the marker's own mask instead of the map's clip, so a large one at the
    // rim can reach past the edge.
    const Vector2 centre = pen.middle + at * pen.half;
    const float radius = 0.5f * marker.size;
    const Color color = Faded(marker.color, pen.alpha);
    auto local = [&](const Vector2& point, Mask mask, const Vector2& maskPoint) {
        return UiDrawList::MakeVertex(Place(pen.toWorld, point), {0.5f, 0.5f}, color, Mode::Color, mask,
                                      maskPoint);
    };
    const Source white;
    switch (marker.shape) {
    // The quad is square; mask coordinates from -1 to 1 across it let the disc mask cut out the
    // circle.
    case MapView::MarkerShape::Dot:
        pen.list.AddQuad(white, {local(centre + Vector2(-radius, -radius), Mask::Disc, {-1, -1}),
                                 local(centre + Vector2(-radius, radius), Mask::Disc, {-1, 1}),
                                 local(centre + Vector2(radius, radius), Mask::Disc, {1, 1}),
                                 local(centre + Vector2(radius, -radius), Mask::Disc, {1, -1})});
        break;
    case MapView::MarkerShape::Square:
        pen.list.AddQuad(white, {local(centre + Vector2(-radius, -radius), Mask::None, {}),
                                 local(centre + Vector2(-radius, radius), Mask::None, {}),
                                 local(centre + Vector2(radius, radius), Mask::None, {}),
                                 local(centre + Vector2(radius, -radius), Mask::None, {})});
        break;
    case MapView::MarkerShape::Arrow: {
        // Headings are taken relative to the map's, so a marker heading 90 on a map turned to 90
        // points straight up.
        const float turn = marker.headingDegrees - pen.map.headingDegrees;
        pen.list.AddTriangles(white,
                              {local(centre + Rotate({0.0f, radius}, turn), Mask::None, {}),
                               local(centre + Rotate({radius * 0.75f, -radius}, turn), Mask::None, {}),
                               local(centre + Rotate({-radius * 0.75f, -radius}, turn), Mask::None, {})});
        break;
    }
    }
}

} // namespace

void UiPainter::Paint(const RenderScene& scene, UiDrawList& world, UiDrawList& screen) {
    world.Clear();
    screen.Clear();
    // Reset on each call, so usedBackdrop() speaks only for the latest Paint.
    usedBackdrop_ = false;
    for (Canvas* canvas : scene.canvases) {
        const bool onScreen = canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        // World canvases need the camera to work out their pixel density, so without one they are
        // left out while overlays are still painted.
        if (!onScreen && !scene.hasCamera) {
            continue;
        }
        // Comes before the walk because the painters read rectangles and matrices straight from
        // the transforms.
        canvas->AlignLayout();
        PaintTree(*canvas->gameObject(), scene, onScreen ? screen : world, onScreen);
    }
}

void UiPainter::PaintTree(const SceneObject& object, const RenderScene& scene, UiDrawList& list,
                          bool screen) {
    // Returning here drops the whole subtree, not just this object's graphics.
    if (!object.activeInHierarchy()) {
        return;
    }
    const Transform& node = *object.transform();
    Context context;
    context.list = &list;
    context.toWorld = &node.localToWorldMatrix();
    context.screen = screen;
    // Set once the fade and density are known. They are worked out at the first graphic that can
    // draw, shared by the others on the object, and never computed for objects without one.
    bool faded = false;
    for (const auto& owned : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(owned.get());
        // The painters dereference the rect transform without checking, so graphics lacking one
        // must be stopped here.
        if (!graphic || !graphic->enabled() || !graphic->rectTransform()) {
            continue;
        }
        if (!faded) {
            context.alpha = CanvasGroup::EffectOn(object).alpha;
            const float scale = std::abs(node.lossyScale().y);
            if (screen) {
                context.pixelsPerUnit = scale;
            } else {
                // The lower limit avoids dividing by zero when the camera sits on the object.
                const float distance = std::max(glm::distance(node.position(), scene.camera.position), 0.01f);
                const float tanHalf = std::tan(0.5f * scene.camera.fieldOfView * Mathf::Deg2Rad);
                // At distance d the screen's height spans 2 * d * tan(fov / 2) world units. With a
                // 60 degree view, 1080 pixels, distance 2 and scale 0.01, that is about 2.31
                // units, or 4.68 pixels per canvas unit.
                context.pixelsPerUnit =
                    scale * static_cast<float>(Screen::height()) / (2.0f * distance * tanHalf);
            }
            faded = true;
        }
        // Ends only the component loop. The children are still visited and look up their own
        // alpha.
        if (context.alpha <= 0.0f) {
            break;
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            PaintImage(*image, context);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(graphic)) {
            PaintText(*label, context);
        } else if (const auto* map = dynamic_cast<const MapView*>(graphic)) {
            PaintMap(*map, scene, context);
        } else if (const auto* backdrop = dynamic_cast<const BackdropBlur*>(graphic)) {
            PaintBackdrop(*backdrop, context);
        }
    }
    for (const Transform* child : node.children()) {
        PaintTree(*child->gameObject(), scene, list, screen);
    }
}

void UiPainter::PaintImage(const Image& image, const Context& context) {
    const Color color = Faded(image.color, context.alpha);
    if (color.a <= 0.0f) {
        return;
    }
    Source source;
    Rect area = image.rectTransform()->rect();
    if (image.sprite) {
        // Without a library, or when it has no sprite of that name, the source keeps its default
        // kind and the image is drawn as plain colour.
        if (const SpriteLibrary* sprites = World::Current().FindService<SpriteLibrary>()) {
            source.sprite = sprites->Find(image.sprite.name);
        }
        if (source.sprite) {
            source.kind = Source::Kind::Sprite;
        }
        if (image.preserveAspect) {
            // The size given with the sprite reference wins, then the loaded sprite's pixel size.
            // If neither is known the size is zero and the area stays unfitted.
            const Vector2 size = image.sprite.size.x > 0.0f && image.sprite.size.y > 0.0f
                                     ? image.sprite.size
                                     : (source.sprite ? Vector2(static_cast<float>(source.sprite->width()),
                                                                static_cast<float>(source.sprite->height()))
                                                      : Vector2(0.0f));
            if (size.y > 0.0f) {
                area = area.Letterboxed(size.x / size.y);
            }
        }
    }
    const Matrix4& toWorld = *context.toWorld;
    auto vertex = [&](const Vector2& local) {
        // Measured over the whole fitted area, so a partly filled image crops its sprite instead
        // of squeezing it: with x = 10 and width 200, a point at 60 gets u = 0.25. The tiny
        // minimum covers a collapsed rectangle.
        const Vector2 uv((local.x - area.x) / std::max(area.width, 1e-6f),
                         (local.y - area.y) / std::max(area.height, 1e-6f));
        return UiDrawList::MakeVertex(Place(toWorld, local), uv, color);
    };
    if (image.type == Image::Type::Filled) {
        std::vector<Vertex> vertices;
        for (const Vector2& point : ImageFill::Triangles(area, image.fillMethod, image.fillOrigin,
                                                         image.fillClockwise, image.fillAmount())) {
            vertices.push_back(vertex(point));
        }
        context.list->AddTriangles(source, vertices);
        return;
    }
    context.list->AddQuad(source, {vertex(area.min()), vertex({area.xMin(), area.yMax()}), vertex(area.max()),
                                   vertex({area.xMax(), area.yMin()})});
}

void UiPainter::PaintText(const TextLabel& label, const Context& context) {
    const Color color = Faded(label.color, context.alpha);
    Font* font = Font::Default();
    const float pixels = label.fontSize * context.pixelsPerUnit;
    // The size tested is the one on screen: font size 14 at 0.25 pixels per unit is 3.5, too
    // small. Returning here leaves out the caret as well.
    if (!font || color.a <= 0.0f || pixels < kMinTextPixels) {
        return;
    }
    const FontAtlas& atlas = font->AtlasFor(pixels);
    const Rect area = label.rectTransform()->rect();
    Source source;
    source.kind = Source::Kind::Font;
    source.font = &atlas;
    const Matrix4& toWorld = *context.toWorld;
    // Empty text skips the layout but must not return, because an empty input field still shows
    // its caret.
    const std::vector<TextLayout::Quad> quads =
        label.text.empty()
            ? std::vector<TextLayout::Quad>{}
            : TextLayout::Layout(*font, atlas, label.text, label.fontSize, area, label.alignment);
    for (const TextLayout::Quad& quad : quads) {
        auto vertex = [&](float x, float y, float u, float v) {
            return UiDrawList::MakeVertex(Place(toWorld, {x, y}), {u, v}, color, Mode::Coverage);
        };
        const Vector2 low = quad.bottomLeft, high = quad.topRight;
        const Vector2 uvLow = quad.uvBottomLeft, uvHigh = quad.uvTopRight;
        context.list->AddQuad(
            source, {vertex(low.x, low.y, uvLow.x, uvLow.y), vertex(low.x, high.y, uvLow.x, uvHigh.y),
                     vertex(high.x, high.y, uvHigh.x, uvHigh.y), vertex(high.x, low.y, uvHigh.x, uvLow.y)});
    }
    if (CaretShownIn(label)) {
        // The caret sits after the last glyph, or at the start of an empty field.
        const float x = quads.empty() ? area.xMin() : quads.back().topRight.x + 1.0f;
        // The caret is as tall as the font size and centred on the rectangle, whatever the label's
        // alignment: size 20 around y = 15 runs from 5 to 25.
        const float half = 0.5f * label.fontSize;
        const float y = area.center().y;
        auto vertex = [&](float px, float py) {
            return UiDrawList::MakeVertex(Place(toWorld, {px, py}), {0.0f, 0.0f}, color);
        };
        context.list->AddQuad(Source{}, {vertex(x, y - half), vertex(x, y + half), vertex(x + 2.0f, y + half),
                                         vertex(x + 2.0f, y - half)});
    }
}

void UiPainter::PaintMap(const MapView& map, const RenderScene& scene, const Context& context) {
    const Rect area = map.rectTransform()->rect();
    // The shorter side decides, so the map stays square in an oblong rectangle: 300 by 200 gives
    // 100.
    const float half = 0.5f * std::min(area.width, area.height);
    if (half <= 0.0f) {
        return;
    }
    const MapPen pen{map,
                     *context.toWorld,
                     *context.list,
                     context.alpha,
                     area.center(),
                     half,
                     map.circular ? Mask::Disc : Mask::Square,
                     Faded(map.color, context.alpha)};
    // Ground, footprints, route and markers are added in this order so that each layer comes after
    // the ones it should cover.
    PaintMapGround(pen);
    PaintMapFootprints(pen, scene, order_);
    PaintMapRoute(pen);
    for (const MapView::Marker& marker : map.markers) {
        PaintMapMarker(pen, marker);
    }
}

void UiPainter::PaintBackdrop(const BackdropBlur& backdrop, const Context& context) {
    // The blurred scene is a screen picture; in the world it would have no single place to come from.
    if (!context.screen) {
        return;
    }
    const Color color = Faded(backdrop.color, context.alpha);
    if (color.a <= 0.0f) {
        return;
    }
    // Set only after the checks above, so a backdrop that is invisible or in the world does not
    // ask for a blurred scene.
    usedBackdrop_ = true;
    const Rect area = backdrop.rectTransform()->rect();
    const Matrix4& toWorld = *context.toWorld;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Travels in the vertex's mask coordinate, which is free because the mask is None.
    const Vector2 look(Mathf::Clamp01(backdrop.tintStrength), Mathf::Clamp01(backdrop.saturation));
    auto vertex = [&](const Vector2& local) {
        const Vector3 pixel = Place(toWorld, local);
        // Overlay positions are already pixels, so dividing by the screen size gives the place in
        // the blurred picture: {960, 270} on 1920 by 1080 gives {0.5, 0.25}.
        return UiDrawList::MakeVertex(pixel, Vector2(pixel) / screen, color, Mode::Backdrop, Mask::None,
                                      look);
    };
    Source source;
    source.kind = Source::Kind::Backdrop;
    context.list->AddQuad(source, {vertex(area.min()), vertex({area.xMin(), area.yMax()}), vertex(area.max()),
                                   vertex({area.xMax(), area.yMin()})});
}

} // namespace engine
