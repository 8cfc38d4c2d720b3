/*
 * Lists the graphics an overlay UI draws and tests that list for layout and legibility problems.
 * Collect walks the root overlay canvases and appends an entry per visible graphic in drawing
 * order, so a higher index lies on top of a lower one. The checks lean on that order: covering and
 * overlap look at later entries, contrast blends the earlier ones. Check drops the control mark
 * from near full-screen items and runs MarkHidden before the checks that skip hidden entries.
 * CheckChoices stands apart, comparing button faces directly without the list.
 */
#include "engine/ui/UiAudit.h"

#include "engine/app/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine {
namespace {

/// A graphic as drawn: where on the screen, in which colour, in which place of the drawing order.
struct Drawn {
    // Borrowed from the scene, like `graphic` and `image`: the list lives within one Check call,
    // during which these objects must stay alive.
    const SceneObject* object = nullptr;
    const Graphic* graphic = nullptr;
    /// Screen pixels covered: the letter-boxed picture of an image, the glyphs' ink of a text.
    Rect area;
    /// The rectangle a text must keep its ink in, in screen pixels.
    Rect box;
    Color color;
    // Null when the image names no sprite or the library has none by that name; LayerAt then
    // paints the plain image colour.
    std::shared_ptr<Texture> sprite;
    // Set for images only, so that LayerAt can cut off the unfilled part; null for text and other
    // graphics.
    const Image* image = nullptr;
    bool text = false;
    /// Glyph height of a text in screen pixels.
    float textPixels = 0.0f;
    // Takes pointer input and so is checked as a widget. Collect sets it, and Check clears it
    // again on items that nearly fill the screen.
    bool control = false;
    // Written by MarkHidden. A hidden entry stays in the list because it still paints: text above
    // it needs it as background.
    bool hidden = false;
};

// Climbs the parents and puts each name in front, so the root comes first: "Canvas/Panel/Play".
std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* node = object.transform()->parent(); node; node = node->parent()) {
        path = node->gameObject()->name() + "/" + path;
    }
    return path;
}

// The walk starts at `object` itself, so an object counts as its own ancestor. The checks rely on
// this to leave alone two graphics that sit on the same object.
bool IsAncestor(const SceneObject& ancestor, const SceneObject& object) {
    for (const Transform* node = object.transform(); node; node = node->parent()) {
        if (node->gameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Carries two opposite corners into world space, whose units are taken as screen pixels for
// overlay canvases. A negative scale swaps the corners, so min and max put them back in order and
// the width and height stay positive.
Rect ToScreen(const Transform& node, const Rect& local) {
    const Matrix4& toWorld = node.localToWorldMatrix();
    const Vector4 low = toWorld * Vector4(local.xMin(), local.yMin(), 0.0f, 1.0f);
    const Vector4 high = toWorld * Vector4(local.xMax(), local.yMax(), 0.0f, 1.0f);
    return Rect::FromMinMax({std::min(low.x, high.x), std::min(low.y, high.y)},
                            {std::max(low.x, high.x), std::max(low.y, high.y)});
}

// Requires a pointer handler on the same object as the graphic. An icon below a button is
// therefore no control of its own, while a button that is not interactable still is one, since
// only the handler's presence is asked.
bool IsControl(const SceneObject& object, const Graphic& graphic) {
    if (!graphic.raycastTarget || !CanvasGroup::EffectOn(object).blocksRaycasts) {
        return false;
    }
    for (const auto& owned : object.components()) {
        if (dynamic_cast<const PointerHandler*>(owned.get())) {
            return true;
        }
    }
    return false;
}

void DrawImage(const Image& image, Drawn& drawn) {
    drawn.image = &image;
    Rect local = image.rectTransform()->rect();
    if (image.sprite) {
        if (const auto* sprites = World::Current().FindService<SpriteLibrary>()) {
            drawn.sprite = sprites->Find(image.sprite.name);
        }
        if (image.preserveAspect) {
            Vector2 size = image.sprite.size;
            // A sprite that does not state its size takes that of its texture, when one was found.
            if ((size.x <= 0.0f || size.y <= 0.0f) && drawn.sprite) {
                size = {static_cast<float>(drawn.sprite->width()),
                        static_cast<float>(drawn.sprite->height())};
            }
            // Guards the division. With no usable height the picture keeps the whole rectangle; a
            // 200x100 sprite gives the ratio 2.
            if (size.y > 0.0f) {
                local = local.Letterboxed(size.x / size.y);
            }
        }
    }
    drawn.area = drawn.box = ToScreen(*image.transform(), local);
}

/// False when the text draws no glyph (empty, or no font to measure it with).
bool DrawText(const TextLabel& label, Drawn& drawn) {
    Font* font = Font::Default();
    if (!font || label.text.empty()) {
        return false;
    }
    const Transform& node = *label.transform();
    // The size on the screen, used to choose the glyph atlas: font size 36 at a vertical scale of
    // 0.5 gives 18 pixels. The layout below still works in local units, and ToScreen converts its
    // result.
    const float pixels = label.fontSize * std::abs(node.lossyScale().y);
    const Rect local = label.rectTransform()->rect();
    const auto quads =
        TextLayout::Layout(*font, font->AtlasFor(pixels), label.text, label.fontSize, local, label.alignment);
    if (quads.empty()) {
        return false;
    }
    // Starts inside out, so the first quad sets both corners and later ones only widen them.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const TextLayout::Quad& quad : quads) {
        low = glm::min(low, quad.bottomLeft);
        high = glm::max(high, quad.topRight);
    }
    drawn.text = true;
    drawn.textPixels = pixels;
    drawn.area = ToScreen(node, Rect::FromMinMax(low, high));
    drawn.box = ToScreen(node, local);
    return true;
}

// Builds the list in two steps: gather and sort the canvases, then walk each tree with a parent
// ahead of its children. The resulting index order is what the other functions read as "above" and
// "below".
std::vector<Drawn> Collect() {
    std::vector<Canvas*> canvases;
    World::Current().ForEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy() || object.destroyRequested()) {
            return;
        }
        for (Canvas* canvas : object.GetComponents<Canvas>()) {
            // A nested canvas is not gathered, because the walk from its root reaches it anyway;
            // taking both would list its graphics twice.
            if (canvas->enabled() && canvas->isRootCanvas() &&
                canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
                canvases.push_back(canvas);
            }
        }
    });
    // Stable, so canvases of equal sorting order keep the order in which the world listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Drawn> drawn;
    // Receives itself as the first argument, since a lambda cannot otherwise name itself to
    // recurse. Returning on an inactive object also leaves out its whole subtree.
    const auto visit = [&](auto& self, const SceneObject& object) -> void {
        if (!object.activeInHierarchy()) {
            return;
        }
        const float alpha = CanvasGroup::EffectOn(object).alpha;
        for (const auto& owned : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(owned.get());
            if (!graphic || !graphic->enabled() || !graphic->rectTransform() || alpha <= 0.0f) {
                continue;
            }
            Drawn item;
            item.object = &object;
            item.graphic = graphic;
            item.color = graphic->color;
            // Fading is folded into the colour here, so later steps need no knowledge of groups: a
            // colour alpha of 0.5 under a group alpha of 0.5 becomes 0.25.
            item.color.a *= alpha;
            // What is practically invisible is left out altogether, so it is neither checked nor
            // able to cover anything.
            if (item.color.a <= 0.01f) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                DrawImage(*image, item);
            } else if (const auto* label = dynamic_cast<const TextLabel*>(graphic)) {
                if (!DrawText(*label, item)) {
                    continue;
                }
            } else {
                item.area = item.box = ToScreen(*object.transform(), graphic->rectTransform()->rect());
            }
            // Text is never marked as a control, even on an object that handles pointers; the
            // checks take it in through its own flag.
            item.control = !item.text && IsControl(object, *graphic);
            drawn.push_back(std::move(item));
        }
        for (const Transform* child : object.transform()->children()) {
            self(self, *child->gameObject());
        }
    };
    for (Canvas* canvas : canvases) {
        // Comes before the walk, which reads the rectangles and world matrices of this canvas.
        canvas->AlignLayout();
        visit(visit, *canvas->gameObject());
    }
    return drawn;
}

/// The colour `layer` lays at screen point `point`, alpha included; clear where it draws nothing.
Color LayerAt(const Drawn& layer, Vector2 point) {
    // Text counts as clear everywhere, so glyphs neither hide a widget nor form part of the
    // background of other text.
    if (layer.text || !layer.area.Contains(point)) {
        return Color::Clear();
    }
    const Rect& area = layer.area;
    // Position within the area, 0 to 1 from its minimum corner. The floor on the divisor keeps an
    // area without width or height from dividing by zero.
    const float u = (point.x - area.x) / std::max(area.width, 1e-6f);
    const float v = (point.y - area.y) / std::max(area.height, 1e-6f);
    // Drops points beyond the filled part, measuring from the far side when the origin is 1. With
    // a fill of 0.3, a point at u = 0.8 is clear from origin 0, but drawn from origin 1, where it
    // lies at 0.2. Other fill methods are treated as fully drawn.
    if (layer.image && layer.image->type == Image::Type::Filled) {
        const float fill = layer.image->fillAmount();
        const bool flipped = layer.image->fillOrigin == 1;
        if (layer.image->fillMethod == Image::FillMethod::Horizontal && (flipped ? 1.0f - u : u) > fill) {
            return Color::Clear();
        }
        if (layer.image->fillMethod == Image::FillMethod::Vertical && (flipped ? 1.0f - v : v) > fill) {
            return Color::Clear();
        }
    }
    Color texel = Color::White();
    if (layer.sprite && layer.sprite->hasPixels()) {
        // Stretches the texture over the whole area and takes the single texel under the point: u
        // = 0.5 on a texture 64 wide reads column 32.
        texel = layer.sprite->GetPixel(static_cast<int>(u * static_cast<float>(layer.sprite->width())),
                                       static_cast<int>(v * static_cast<float>(layer.sprite->height())));
    }
    return {layer.color.r * texel.r, layer.color.g * texel.g, layer.color.b * texel.b,
            layer.color.a * texel.a};
}

// Blends `above` onto `below`, which is taken as opaque, hence the result's alpha of 1. White at
// alpha 0.25 over black gives a grey of 0.25.
Color Over(const Color& below, const Color& above) {
    const float a = std::clamp(above.a, 0.0f, 1.0f);
    return {below.r * (1.0f - a) + above.r * a, below.g * (1.0f - a) + above.g * a,
            below.b * (1.0f - a) + above.b * a, 1.0f};
}

/// Points spread over `area`, kept off its edges.
std::vector<Vector2> Samples(const Rect& area) {
    // A grid of three by three: an area of 100x40 at the origin yields x at 20, 50, 80 and y at
    // 10, 20, 30.
    std::vector<Vector2> points;
    for (float fx : {0.2f, 0.5f, 0.8f}) {
        for (float fy : {0.25f, 0.5f, 0.75f}) {
            points.emplace_back(area.x + fx * area.width, area.y + fy * area.height);
        }
    }
    return points;
}

// Shared edges count as covered, so a rectangle covers itself.
bool Covers(const Rect& outer, const Rect& inner) {
    return outer.xMin() <= inner.xMin() && outer.yMin() <= inner.yMin() && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

// Hides a text or control only when one later layer does the job alone: it must enclose the area
// and be opaque enough at all the sample points. Two layers that each cover half do not add up.
void MarkHidden(std::vector<Drawn>& drawn, float coverAlpha) {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].text && !drawn[i].control) {
            continue;
        }
        for (std::size_t j = i + 1; j < drawn.size() && !drawn[i].hidden; ++j) {
            if (drawn[j].text || !Covers(drawn[j].area, drawn[i].area)) {
                continue;
            }
            const auto points = Samples(drawn[i].area);
            drawn[i].hidden = std::all_of(points.begin(), points.end(), [&](Vector2 point) {
                // The alpha here is the faded image colour times the texel: 0.95 on a texel of 0.9
                // gives 0.855, which does not reach a limit of 0.9.
                return LayerAt(drawn[j], point).a >= coverAlpha;
            });
        }
    }
}

// Both extents turn negative when the rectangles lie apart. Spans 0..100 and 99..200 share 1
// pixel, which at a tolerance of 1 is no overlap.
bool Overlaps(const Rect& a, const Rect& b, float tolerance) {
    const float width = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float height = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return width > tolerance && height > tolerance;
}

std::string Pixels(const Rect& rect) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", rect.x, rect.y, rect.width, rect.height);
}

using Kind = UiAudit::Finding::Kind;

// Tests each visible text or control by itself first, then against the later ones, so a pair is
// reported once with the upper widget named first.
void CheckPlacement(const std::vector<Drawn>& drawn, const UiAudit::Limits& limits,
                    std::vector<UiAudit::Finding>& findings) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The screen grown by the tolerance on all four sides, hence twice the tolerance on each
    // extent: with 1 pixel, a width of 1920 spans -1 to 1921.
    const Rect reach{-limits.tolerance, -limits.tolerance, screen.width + 2.0f * limits.tolerance,
                     screen.height + 2.0f * limits.tolerance};
    const float t = limits.tolerance;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& a = drawn[i];
        if (a.hidden || (!a.text && !a.control)) {
            continue;
        }
        if (!Covers(reach, a.area)) {
            findings.push_back(
                {Kind::OffScreen, PathOf(*a.object),
                 fmt::format("{} reaches past the screen {}", Pixels(a.area), Pixels(screen))});
        }
        // Some glyphs reach a little past their pen ("J", "j"), as type is drawn.
        const float overhang = t + 0.1f * a.textPixels;
        // At a tolerance of 1, text 36 pixels high may pass its box by 1 + 3.6 = 4.6 pixels on
        // each side.
        if (a.text && !Covers({a.box.x - overhang, a.box.y - overhang, a.box.width + 2.0f * overhang,
                               a.box.height + 2.0f * overhang},
                              a.area)) {
            findings.push_back(
                {Kind::TextFit, PathOf(*a.object),
                 fmt::format("\"{}\" inks {} outside its box {}",
                             static_cast<const TextLabel*>(a.graphic)->text, Pixels(a.area), Pixels(a.box))});
        }
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& b = drawn[j];
            // Widgets on one line of descent are meant to lie on each other, such as a label on
            // its button, so they are no overlap.
            if (b.hidden || (!b.text && !b.control) || IsAncestor(*a.object, *b.object) ||
                IsAncestor(*b.object, *a.object) || !Overlaps(a.area, b.area, t)) {
                continue;
            }
            findings.push_back({Kind::Overlap, PathOf(*b.object) + " over " + PathOf(*a.object),
                                fmt::format("{} meets {}", Pixels(b.area), Pixels(a.area))});
        }
    }
}

// Looks for plain graphics lying over part of a text or control. It depends on MarkHidden having
// run, as widgets buried completely are skipped here.
void CheckCovered(const std::vector<Drawn>& drawn, const UiAudit::Limits& limits,
                  std::vector<UiAudit::Finding>& findings) {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if ((!drawn[i].text && !drawn[i].control) || drawn[i].hidden) {
            continue;
        }
        const auto points = Samples(drawn[i].area);
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            // A control's own face, icon and badges lie on it by design; another control over it is
            // an overlap, reported as such.
            if (drawn[j].text || drawn[j].control || IsAncestor(*drawn[i].object, *drawn[j].object) ||
                !Overlaps(drawn[j].area, drawn[i].area, limits.tolerance)) {
                continue;
            }
            // A single sample point under a sufficiently opaque layer is enough to report the
            // widget.
            const auto covered = std::count_if(points.begin(), points.end(), [&](Vector2 point) {
                return LayerAt(drawn[j], point).a >= limits.coverAlpha;
            });
            if (covered > 0) {
                findings.push_back(
                    {Kind::CoveredInPart, PathOf(*drawn[i].object),
                     fmt::format("{} is partly under {} {}",
                                 drawn[i].text
                                     ? "\"" + static_cast<const TextLabel*>(drawn[i].graphic)->text + "\""
                                     : std::string("the control"),
                                 PathOf(*drawn[j].object), Pixels(drawn[j].area))});
                // One finding per widget: the lowest layer that covers it is named and the rest
                // are passed over.
                break;
            }
        }
    }
}

// Searches for the lowest contrast of each visible text over all sample points and scene greys,
// and reports that one case with the background that caused it.
void CheckContrast(const std::vector<Drawn>& drawn, const UiAudit::Limits& limits,
                   std::vector<UiAudit::Finding>& findings) {
    // Steps between black and white, which makes 33 greys with both ends included.
    constexpr int kGreys = 32;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& text = drawn[i];
        if (!text.text || text.hidden) {
            continue;
        }
        float worst = std::numeric_limits<float>::max();
        Color worstBack;
        for (Vector2 point : Samples(text.area)) {
            // What the earlier layers do to any scene colour s at this point: s * through + laid.
            float through = 1.0f;
            Color laid{0.0f, 0.0f, 0.0f, 1.0f};
            // Runs from the bottom layer upwards, as blending depends on the order. `laid` starts
            // black, so it holds what the layers show over a black scene, and `through` the share
            // of the scene still visible. One white layer at alpha 0.75 leaves laid 0.75 and
            // through 0.25, so backgrounds range from 0.75 to 1.
            for (std::size_t j = 0; j < i; ++j) {
                const Color layer = LayerAt(drawn[j], point);
                const float a = std::clamp(layer.a, 0.0f, 1.0f);
                if (a <= 0.0f) {
                    continue;
                }
                laid = Over(laid, {layer.r, layer.g, layer.b, a});
                through *= 1.0f - a;
            }
            for (int g = 0; g <= kGreys; ++g) {
                const float grey = static_cast<float>(g) / kGreys * through;
                const Color back{laid.r + grey, laid.g + grey, laid.b + grey, 1.0f};
                // Translucent text is blended onto the background before measuring, so fading
                // lowers its contrast: white at alpha 0.5 over black is judged as a grey of 0.5.
                const float ratio = UiAudit::ContrastRatio(Over(back, text.color), back);
                if (ratio < worst) {
                    worst = ratio;
                    worstBack = back;
                }
            }
        }
        if (worst < limits.minContrast) {
            findings.push_back(
                {Kind::Contrast, PathOf(*text.object),
                 fmt::format("\"{}\" has contrast {:.2f} over ({:.2f},{:.2f},{:.2f}), below {:.1f}",
                             static_cast<const TextLabel*>(text.graphic)->text, worst, worstBack.r,
                             worstBack.g, worstBack.b, limits.minContrast)});
        }
    }
}

/// The opaque colour a button's face shows on average.
Color FaceOf(const Button& button) {
    const auto* image = button.GetComponent<Image>();
    if (!image) {
        return Color::Clear();
    }
    // White leaves the tint unchanged, so a face without readable texels, or with only transparent
    // ones, counts as the plain image colour.
    Color mean = Color::White();
    if (image->sprite) {
        const auto* sprites = World::Current().FindService<SpriteLibrary>();
        if (const auto texture = sprites ? sprites->Find(image->sprite.name) : nullptr;
            texture && texture->hasPixels()) {
            Color sum = Color::Clear();
            for (const Color& texel : texture->pixels()) {
                // Weighted by alpha, so transparent margins do not darken the mean: one opaque red
                // texel and one fully clear one still average to red.
                sum = sum + Color{texel.r * texel.a, texel.g * texel.a, texel.b * texel.a, texel.a};
            }
            if (sum.a > 0.0f) {
                mean = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1.0f};
            }
        }
    }
    return {image->color.r * mean.r, image->color.g * mean.g, image->color.b * mean.b, 1.0f};
}

// Compares the chosen button's face with that of each other active option in its row. A row whose
// chosen button is missing or inactive is passed over.
void CheckChoices(const std::vector<UiAudit::Choice>& choices, const UiAudit::Limits& limits,
                  std::vector<UiAudit::Finding>& findings) {
    for (const UiAudit::Choice& choice : choices) {
        // An index outside the options, such as -1, means there is nothing to compare in this row.
        if (choice.selected < 0 || choice.selected >= static_cast<int>(choice.options.size())) {
            continue;
        }
        const Button* chosen = choice.options[static_cast<std::size_t>(choice.selected)].Get();
        if (!chosen || !chosen->gameObject()->activeInHierarchy()) {
            continue;
        }
        const Color face = FaceOf(*chosen);
        for (const Ref<Button>& option : choice.options) {
            if (!option || option.Get() == chosen || !option->gameObject()->activeInHierarchy()) {
                continue;
            }
            // The ratio ignores which face is lighter, so either may stand out. It sees luminance
            // only: two different hues of equal luminance give 1 and are reported.
            const float ratio = UiAudit::ContrastRatio(face, FaceOf(*option));
            if (ratio < limits.minSelectionContrast) {
                findings.push_back(
                    {Kind::Selection, PathOf(*chosen->gameObject()),
                     fmt::format("its face differs from {} by {:.2f}, below {:.1f}",
                                 PathOf(*option->gameObject()), ratio, limits.minSelectionContrast)});
            }
        }
    }
}

} // namespace

// Clamps and linearises each channel before weighting. The weights add up to 1, so white gives 1.
// Alpha is ignored, which is why callers blend down to an opaque colour first.
float UiAudit::Luminance(const Color& color) {
    const auto channel = [](float value) { return Mathf::GammaToLinearSpace(std::clamp(value, 0.0f, 1.0f)); };
    return 0.2126f * channel(color.r) + 0.7152f * channel(color.g) + 0.0722f * channel(color.b);
}

float UiAudit::ContrastRatio(const Color& a, const Color& b) {
    // Sorting the two luminances makes the argument order irrelevant, and the 0.05 keeps the
    // divisor above zero: white on black is 1.05 / 0.05 = 21, equal colours give 1.
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<UiAudit::Finding> UiAudit::Check(const std::vector<Choice>& choices, const Limits& limits) {
    std::vector<Drawn> drawn = Collect();
    // Touch areas and dimmers spread over the whole screen: they are the background, not a control.
    const float screenArea = static_cast<float>(Screen::width()) * static_cast<float>(Screen::height());
    for (Drawn& item : drawn) {
        // On a 1920x1080 screen the threshold is 1,866,240 square pixels, so a 1920x980 area
        // passes it. The item stays in the list as a plain layer, still able to hide widgets and
        // tint what lies behind text. This has to precede MarkHidden and the checks, which read
        // the flag.
        if (item.control && item.area.width * item.area.height >= 0.9f * screenArea) {
            item.control = false;
        }
    }
    MarkHidden(drawn, limits.coverAlpha);
    std::vector<Finding> findings;
    CheckPlacement(drawn, limits, findings);
    CheckCovered(drawn, limits, findings);
    CheckContrast(drawn, limits, findings);
    CheckChoices(choices, limits, findings);
    return findings;
}

std::vector<UiAudit::Finding> UiAudit::Check(const std::vector<Choice>& choices) {
    return Check(choices, Limits{});
}

std::string UiAudit::Describe(const Finding& finding) {
    // Indexed by the enum's value, so the names must keep the order of Finding::Kind; a new kind
    // needs its name at the matching place.
    static constexpr const char* kNames[] = {"overlap",  "off-screen", "text fit",
                                             "contrast", "selection",  "covered in part"};
    return fmt::format("{}: {}: {}", kNames[static_cast<int>(finding.kind)], finding.subject, finding.detail);
}

} // namespace engine
