#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class InputSystem;
class PhysicsRaycaster;
class SceneObject;

/// Turns the mouse and the fingers into pointer events on widgets of screen-space canvases and, where
/// no widget is under a pointer, on the objects PhysicsRaycasters find in the world; and answers
/// what widgets lie under a screen point. It is a world service rather than a scene object: one
/// per world, present as soon as a canvas is, and not lost (with a press or a drag in progress)
/// when scenes change; each test world has its own.
///
/// Every frame, right after the input is latched and before any update, each pointer is routed:
/// enter and exit as it moves between widgets, down on press, up on release, a click when released
/// over the object that took the press, begin-drag / drag / end-drag once it has moved
/// pixelDragThreshold from where it was pressed. Only the left mouse button presses. While fingers
/// are on the screen the mouse is not routed, so a mouse a platform makes out of touches does not
/// act twice; while the mouse is captured (Cursor) it is not routed either and is over no widget. Events go
/// to handlers found as PointerHandler describes.
class EventSystem : public WorldService {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The current world's event system, created on first use.
    static EventSystem& current();

    /// Pixels a pressed pointer must travel before a drag begins.
    float pixelDragThreshold = 10.0f;

    /// Widgets under a screen point, topmost first: screen-space canvases by sorting order
    /// (later-created first among equals), then world-space canvases seen through their worldCamera
    /// in the same order, each by draw order within the canvas (children over parents, later
    /// siblings over earlier ones). Only raycast targets of active objects and enabled graphics whose canvas
    /// groups block raycasts are hit; alpha does not matter.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    /// Fills `results` (cleared first) with the widgets under the pointer's position.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results);
    /// A widget lies under the mouse (kMousePointerId) or under the finger with that id.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId);

    /// The control with the focus: the last interactable selectable pressed, until a press elsewhere.
    Ref<SceneObject> currentSelectedGameObject() const { return selected_; }
    /// Its name, or empty when nothing has the focus.
    std::string currentSelectedName() const;
    void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

    /// What the event system tracks for the mouse or a finger on the screen; null when untracked.
    const PointerEventData* pointer(int pointerId) const;

private:
    friend class Canvas;
    friend class PhysicsRaycaster;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddRaycaster(PhysicsRaycaster& raycaster);
    void RemoveRaycaster(PhysicsRaycaster& raycaster);

    void Route();
    void RouteMouse();
    void RouteTouches();
    RaycastResult TopHit(Vector2 screenPosition);
    void UpdateHover(PointerEventData& pointer, SceneObject* target);
    void Press(PointerEventData& pointer, SceneObject* target);
    void Drag(PointerEventData& pointer);
    void Release(PointerEventData& pointer, SceneObject* target, bool mayClick);
    void DeselectUnless(SceneObject* target);

    static bool Handles(const SceneObject& object, PointerEvent event);
    static SceneObject* FindHandler(SceneObject* from, PointerEvent event);
    static void Deliver(PointerEvent event, SceneObject* target, const PointerEventData& pointer);

    World& world_;
    InputSystem& input_;
    World::HookId hook_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<PhysicsRaycaster>> raycasters_;
    std::map<int, PointerEventData> pointers_;
    Ref<SceneObject> selected_;
};

} // namespace engine
