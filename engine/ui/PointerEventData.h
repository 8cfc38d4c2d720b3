#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

/// Pointer id of the mouse; touches use their finger id.
inline constexpr int kMousePointerId = -1;
/// Pointer id of the clicks that gamepad navigation and keyboard shortcuts make on a control.
inline constexpr int kNavigationPointerId = -2;

/// What the event system knows about one pointer (the mouse or a finger), handed to the pointer
/// hooks. Positions are screen pixels with the origin at the bottom-left.
struct PointerEventData {
    int pointerId = kMousePointerId;
    /// Mouse button that acts (0 left); touches act as 0.
    int button = 0;
    Vector2 position{0.0f, 0.0f};
    /// Motion since the previous frame.
    Vector2 delta{0.0f, 0.0f};
    /// Where the current press began.
    Vector2 pressPosition{0.0f, 0.0f};
    /// 1 for a single press, 2 for a double press on the same widget, ...
    int clickCount = 0;
    /// Unscaled time of the last press.
    float clickTime = 0.0f;
    /// The press may still end in a click (the pointer has not started dragging something else).
    bool eligibleForClick = false;
    bool dragging = false;

    /// Object the pointer is over (the top widget under it).
    Ref<SceneObject> pointerEnter;
    /// Object that took the current press (its down or click handler); empty when not pressed.
    Ref<SceneObject> pointerPress;
    /// Top widget under the pointer when the press began, handler or not.
    Ref<SceneObject> rawPointerPress;
    /// Object that took the previous press.
    Ref<SceneObject> lastPress;
    /// Object that receives drag events for the current press.
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

} // namespace engine
