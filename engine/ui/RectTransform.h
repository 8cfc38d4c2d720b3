#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {

class Canvas;

/// The rectangle of a UI object, laid out in its parent's rectangle (or, for a screen-space canvas,
/// in the screen). Sizes are canvas units; a screen-space canvas scales them to pixels.
///
/// The object's Transform stays the truth for where it is, so tweens and parenting work on UI
/// objects as on any other: the anchored position is the Transform's local position measured from
/// the anchor reference point (the anchors' point in the parent rectangle, blended by the pivot).
/// When anchors, pivot or the parent's size change, the next layout moves the Transform so the
/// anchored position is kept; a HUD anchored to a corner thus follows a resized screen. Layouts run
/// on every query below, before the event system's raycasts and in each canvas's LateUpdate.
class RectTransform final : public Component {
public:
    /// Lower-left and upper-right anchors as fractions of the parent rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that sits at the anchored position, as fractions of its size.
    Vector2 pivot{0.5f, 0.5f};
    /// Size beyond what the anchors span: the whole size when both anchors are equal.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The object's rectangle, adding one when it has none yet.
    static RectTransform& Ensure(SceneObject& object);

    /// Offset of the pivot from the anchor reference point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The rectangle in its own local space: the pivot is the origin.
    Rect rect() const;
    /// World positions of the corners: bottom-left, top-left, top-right, bottom-right. Under a
    /// screen-space canvas world units are screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Pixel bounds on the screen; meaningful under a screen-space canvas only.
    Rect screenRect() const;
    /// The screen point in this rectangle's local space (pivot at the origin). False when the object
    /// is not under a screen-space canvas or is scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    /// The screen point lies within the rectangle (under a screen-space canvas).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Brings this rectangle and every one above it in line with their anchors.
    void Align() const;

private:
    friend class Canvas;

    /// Lays out this rectangle alone in its parent.
    void AlignSelf() const;
    /// Lays out this rectangle in its parent's area `parentArea`, already laid out by the caller
    /// (null: no parent rectangle), and returns its own area, so a whole tree costs one pass.
    /// `mayDrive`: this may be a screen-space root canvas (false below one, where none can be).
    Rect AlignWithin(const Rect* parentArea, bool mayDrive) const;
    void MoveToReference(Vector2 reference) const;
    Rect Sized(Vector2 size) const;
    Vector2 SizeIn(const Rect& parentArea) const;
    Vector2 ReferenceIn(const Rect& parentArea) const;
    RectTransform* ParentRect() const;
    Vector2 AnchorReference() const;
    /// The screen-space root canvas on this object, which sizes and places it.
    Canvas* DrivingCanvas() const;

    mutable Vector2 reference_{0.0f, 0.0f};
    mutable Ref<Transform> alignedParent_;
    mutable bool aligned_ = false;
};

} // namespace engine
