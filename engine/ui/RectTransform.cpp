/*
 * Computes UI rectangles from anchors, pivot and size, and moves each Transform so that its offset
 * from the anchor reference is kept. Sizes are found by climbing: rect asks the parent's rect
 * until it meets a driving canvas or an object without a parent rectangle. Positions rest on
 * reference_, the point last aligned to, so queries that read them call Align first, which lays
 * out the ancestors from the outermost inwards. AlignWithin does one such step from an area handed
 * in, without climbing.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace engine {

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

// Looks one level up only: a parent without a RectTransform counts as no parent rectangle, even if
// one lies above it.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->drivesLayout() ? canvas : nullptr;
}

Rect RectTransform::Sized(Vector2 size) const {
    // A size of 200 by 100 with pivot (0.5, 0) runs from (-100, 0) to (100, 100).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::SizeIn(const Rect& parentArea) const {
    // Anchors 0 and 1 in a parent 800 wide with a sizeDelta of -20 give a width of 780.
    return sizeDelta + parentArea.size() * (anchorMax - anchorMin);
}

Vector2 RectTransform::ReferenceIn(const Rect& parentArea) const {
    // In a parent running from -400 to 400, anchors 0 and 0.5 with pivot 0.5 give -400 + 800 *
    // 0.25 = -200.
    return parentArea.min() + parentArea.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        return Sized(canvas->size());
    }
    const RectTransform* parent = ParentRect();
    return Sized(parent ? SizeIn(parent->rect()) : sizeDelta);
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    return parent ? ReferenceIn(parent->rect()) : Vector2(0.0f, 0.0f);
}

void RectTransform::AlignSelf() const {
    if (Canvas* canvas = DrivingCanvas()) {
        canvas->PlaceOnScreen();
        return;
    }
    MoveToReference(AnchorReference());
}

Rect RectTransform::AlignWithin(const Rect* parentArea, bool mayDrive) const {
    // A driving canvas ignores parentArea and uses its own size; passing mayDrive as false spares
    // the component lookup.
    if (Canvas* canvas = mayDrive ? DrivingCanvas() : nullptr) {
        canvas->PlaceOnScreen();
        return Sized(canvas->size());
    }
    MoveToReference(parentArea ? ReferenceIn(*parentArea) : Vector2(0.0f, 0.0f));
    return Sized(parentArea ? SizeIn(*parentArea) : sizeDelta);
}

void RectTransform::MoveToReference(Vector2 reference) const {
    Transform* parent = transform()->parent();
    Vector2 shift{0.0f, 0.0f};
    if (!aligned_) {
        // Until its first layout the local position counts as the anchored position.
        shift = reference;
    } else if (alignedParent_ == parent) {
        // When the reference moves from 400 to 500, a local position of 380 becomes 480, and the
        // anchored position stays -20.
        shift = reference - reference_;
    }
    // A new parent keeps the pose the reparenting gave; the anchored position follows from it.
    if (shift.x != 0.0f || shift.y != 0.0f) {
        transform()->SetLocalPosition(transform()->localPosition() + Vector3(shift, 0.0f));
    }
    reference_ = reference;
    alignedParent_ = parent;
    aligned_ = true;
}

void RectTransform::Align() const {
    std::vector<const RectTransform*> chain;
    for (const Transform* node = transform(); node; node = node->parent()) {
        if (const RectTransform* rect = node->GetComponent<RectTransform>()) {
            chain.push_back(rect);
        }
    }
    std::for_each(chain.rbegin(), chain.rend(), [](const RectTransform* rect) { rect->AlignSelf(); });
}

Vector2 RectTransform::anchoredPosition() const {
    Align();
    return Vector2(transform()->localPosition()) - reference_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Makes reference_ belong to the present parent; after a reparenting, the old point would skew
    // the anchored position.
    Align();
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({reference_ + position, local.z});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Align();
    const Rect area = rect();
    const Transform& node = *transform();
    return {node.TransformPoint({area.xMin(), area.yMin(), 0.0f}),
            node.TransformPoint({area.xMin(), area.yMax(), 0.0f}),
            node.TransformPoint({area.xMax(), area.yMax(), 0.0f}),
            node.TransformPoint({area.xMax(), area.yMin(), 0.0f})};
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    Vector2 low(corners[0]);
    Vector2 high(corners[0]);
    // A rotated rectangle can have its extremes at any corner, so all four are measured.
    for (const Vector3& corner : corners) {
        low = glm::min(low, Vector2(corner));
        high = glm::max(high, Vector2(corner));
    }
    return Rect::FromMinMax(low, high);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    // The root canvas decides, so a nested canvas's own mode does not matter here.
    if (!canvas || canvas->rootCanvas()->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) {
        return false;
    }
    Align();
    const Matrix4& toWorld = transform()->localToWorldMatrix();
    // A zero scale leaves the matrix without an inverse; localPoint is then not written.
    if (glm::determinant(toWorld) == 0.0f) {
        return false;
    }
    // Overlay world units are screen pixels, so the point goes in as a world position; the w of 1
    // makes the translation count.
    const Vector4 local = glm::inverse(toWorld) * Vector4(screenPoint, 0.0f, 1.0f);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

} // namespace engine
