/*
 * Builds and places an outline of twelve plain images round a control's rectangle. Show creates
 * the tree when there is none, keeps it last in the given layer, recolours the band and sizes the
 * frame from the control's world corners, so it has to be called again whenever the control moves.
 * Hide only deactivates the tree and leaves it for the next Show.
 */
#include "engine/ui/FocusHighlight.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <string>

namespace engine {
namespace {

struct Ring {
    const char* name;
    /// Reach beyond the control's edge and thickness inwards from there, canvas units.
    float outset;
    float thickness;
};

// Measured outwards from the control's edge, the shadow covers 12 to 9, the band 9 to 2 and the
// white edge 2 to -1, one unit inside the control. Each ring starts where the one outside it ends,
// so changing one means adjusting its neighbours.
constexpr Ring kShadow{"Shadow", FocusHighlight::kOutset, 3.0f};
constexpr Ring kBand{"Band", FocusHighlight::kOutset - 3.0f, 7.0f};
constexpr Ring kEdge{"Edge", 2.0f, 3.0f};
constexpr Color kShadowColor{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Color kEdgeColor{1.0f, 1.0f, 1.0f, 1.0f};

RectTransform& Anchor(SceneObject& object, Vector2 min, Vector2 max, Vector2 pivot, Vector2 size) {
    RectTransform& rect = RectTransform::Ensure(object);
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

/// Four bars of `ring.thickness` along the inside of a rectangle `ring.outset` beyond the control.
std::vector<Image*> AddRing(SceneObject& frame, const Ring& ring, Color color) {
    SceneObject* node = SceneObject::Create(ring.name, &frame);
    // The frame already reaches kOutset beyond the control, so a ring shrinks by the difference on
    // both sides: for the band 2 * (12 - 9) = 6, three units per side.
    const float inset = 2.0f * (FocusHighlight::kOutset - ring.outset);
    Anchor(*node, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-inset, -inset});
    const float t = ring.thickness;
    struct Side {
        const char* name;
        Vector2 min, max, pivot, size;
    };
    // The left and right bars stop short by the thickness at both ends, so no bars overlap at the
    // corners, where the translucent shadow would look darker.
    const std::array<Side, 4> sides{{
        {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, t}},
        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, t}},
        {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {t, -2.0f * t}},
        {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {t, -2.0f * t}},
    }};
    std::vector<Image*> bars;
    for (const Side& side : sides) {
        SceneObject* bar = SceneObject::Create(side.name, node);
        Anchor(*bar, side.min, side.max, side.pivot, side.size);
        auto* image = bar->AddComponent<Image>();
        image->color = color;
        image->raycastTarget = false;
        bars.push_back(image);
    }
    return bars;
}

} // namespace

void FocusHighlight::Build(SceneObject& layer) {
    SceneObject* frame = SceneObject::Create("Focus Highlight", &layer);
    RectTransform::Ensure(*frame);
    AddRing(*frame, kShadow, kShadowColor);
    // Drops the references to the bars of an earlier, destroyed outline.
    band_.clear();
    for (Image* bar : AddRing(*frame, kBand, Color::White())) {
        band_.emplace_back(bar);
    }
    AddRing(*frame, kEdge, kEdgeColor);
    frame_ = frame;
}

void FocusHighlight::Show(const Selectable& control, SceneObject& layer, Color color) {
    const RectTransform* target = control.GetComponent<RectTransform>();
    if (!target) {
        Hide();
        return;
    }
    if (!frame_) {
        Build(layer);
    }
    SceneObject& frame = *frame_;
    Transform& node = *frame.transform();
    if (node.parent() != layer.transform()) {
        node.SetParent(layer.transform(), false);
    }
    if (node.GetSiblingIndex() != layer.transform()->childCount() - 1) {
        node.SetAsLastSibling();
    }
    for (const Ref<Image>& bar : band_) {
        if (Image* image = bar.Get()) {
            image->color = color;
        }
    }
    // Measured in the layer's own units, so the outline keeps its thickness in canvas units.
    const auto corners = target->GetWorldCorners();
    const Vector3 low = layer.transform()->InverseTransformPoint(corners[0]);
    const Vector3 high = layer.transform()->InverseTransformPoint(corners[2]);
    const RectTransform& parent = RectTransform::Ensure(layer);
    RectTransform& rect = RectTransform::Ensure(frame);
    // Points in the layer's space count from its pivot, so with the anchors there the midpoint
    // serves as the position. Corners (10, 20) and (110, 60) give 100 x 40 plus 24 each way, so
    // 124 x 64 centred on (60, 40).
    rect.anchorMin = rect.anchorMax = parent.pivot;
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = Vector2(high - low) + Vector2(2.0f * kOutset);
    rect.SetAnchoredPosition(Vector2(low + high) * 0.5f);
    if (!frame.activeSelf()) {
        frame.SetActive(true);
    }
}

void FocusHighlight::Hide() {
    if (SceneObject* frame = frame_.Get(); frame && frame->activeSelf()) {
        frame->SetActive(false);
    }
}

bool FocusHighlight::shown() const {
    const SceneObject* frame = frame_.Get();
    // Also false when the frame itself is on but an ancestor is inactive.
    return frame && frame->activeInHierarchy();
}

} // namespace engine
