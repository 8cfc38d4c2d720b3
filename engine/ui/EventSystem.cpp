/*
 * Turns mouse and touch state into pointer events on scene objects, once per frame from an
 * input-phase hook. For each pointer it finds the topmost object under the point, first among
 * canvas graphics and then through the physics raycasters, updates the hover and runs the press,
 * drag and release steps. These steps share one PointerEventData per pointer id, kept in a map
 * between frames, so a release can tell what was pressed and dragged. Presses, clicks and drags go
 * to the nearest object, from the hit one upwards, that handles them; enter and exit go to whole
 * branches.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

/// Two presses of one widget within this many seconds count as a double press.
constexpr float kMultiClickSeconds = 0.3f;

const char* HookName(PointerEvent event) {
    switch (event) {
    case PointerEvent::Down:
        return "OnPointerDown";
    case PointerEvent::Up:
        return "OnPointerUp";
    case PointerEvent::Click:
        return "OnPointerClick";
    case PointerEvent::Enter:
        return "OnPointerEnter";
    case PointerEvent::Exit:
        return "OnPointerExit";
    case PointerEvent::BeginDrag:
        return "OnBeginDrag";
    case PointerEvent::Drag:
        return "OnDrag";
    case PointerEvent::EndDrag:
        return "OnEndDrag";
    }
    return "pointer event";
}

void Call(PointerEvent event, Component& component, const PointerEventData& pointer) {
    switch (event) {
    case PointerEvent::Down:
        return component.OnPointerDown(pointer);
    case PointerEvent::Up:
        return component.OnPointerUp(pointer);
    case PointerEvent::Click:
        return component.OnPointerClick(pointer);
    case PointerEvent::Enter:
        return component.OnPointerEnter(pointer);
    case PointerEvent::Exit:
        return component.OnPointerExit(pointer);
    case PointerEvent::BeginDrag:
        return component.OnBeginDrag(pointer);
    case PointerEvent::Drag:
        return component.OnDrag(pointer);
    case PointerEvent::EndDrag:
        return component.OnEndDrag(pointer);
    }
}

// A component takes an event only if it also derives from PointerHandler, is active and enabled,
// and says it handles that event. Both the search for a target and the delivery use this test, so
// a disabled handler is passed over and the search goes on upwards.
const PointerHandler* HandlerFor(const Component& component, PointerEvent event) {
    const auto* handler = dynamic_cast<const PointerHandler*>(&component);
    return handler && component.isActiveAndEnabled() && handler->HandlesPointerEvent(event) ? handler
                                                                                            : nullptr;
}

bool IsSelfOrAncestorOf(const SceneObject* candidate, const SceneObject* object) {
    for (const SceneObject* node = object; node; node = node->Parent()) {
        if (node == candidate) {
            return true;
        }
    }
    return false;
}

/// The ray crosses the rectangle's plane in front of the camera within its bounds.
bool RayMeetsRect(const Ray& ray, const RectTransform& rect) {
    const Matrix4& toWorld = rect.transform()->localToWorldMatrix();
    // A rectangle scaled to zero along an axis has no inverse matrix, so it is ruled out before
    // one is computed.
    if (glm::determinant(toWorld) == 0.0f) {
        return false;
    }
    const Matrix4 toLocal = glm::inverse(toWorld);
    const Vector3 origin(toLocal * Vector4(ray.origin, 1.0f));
    const Vector3 direction(toLocal * Vector4(ray.direction, 0.0f));
    if (direction.z == 0.0f) {
        return false;
    }
    // In local space the rectangle lies in the plane z = 0. With origin.z = -10 and direction.z =
    // 2 the ray meets it at along = 5; a negative value puts the plane behind the ray's origin.
    const float along = -origin.z / direction.z;
    if (along < 0.0f) {
        return false;
    }
    const Vector3 local = origin + direction * along;
    return rect.rect().Contains(Vector2(local));
}

} // namespace

EventSystem::EventSystem(World& world) : world_(world), input_(world.Service<InputSystem>()) {
    // The input system was created first, so its frame hook latches the devices before this one runs.
    hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Route(); });
}

EventSystem::~EventSystem() {
    // The hook's lambda captures `this`, so it must not outlive the object.
    world_.RemovePhaseHook(hook_);
}

EventSystem& EventSystem::current() {
    return World::Current().Service<EventSystem>();
}

// Duplicates are not checked: a canvas added twice would be walked twice and report its hits
// twice. The list holds Refs, so readers must test each entry before use.
void EventSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

void EventSystem::AddRaycaster(PhysicsRaycaster& raycaster) {
    raycasters_.emplace_back(&raycaster);
}

void EventSystem::RemoveRaycaster(PhysicsRaycaster& raycaster) {
    std::erase_if(raycasters_,
                  [&](const Ref<PhysicsRaycaster>& entry) { return !entry || entry.Get() == &raycaster; });
}

std::string EventSystem::currentSelectedName() const {
    return selected_ ? selected_->name() : std::string();
}

// The result points into the map. Other pointers coming and going do not move it, but it dangles
// once this finger's entry is erased.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : &found->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<Canvas*> onScreen;
    std::vector<Canvas*> inWorld;
    for (const Ref<Canvas>& entry : canvases_) {
        Canvas* canvas = entry.Get();
        // Only root canvases start a walk; what lies below them is reached through the transform
        // tree, and a second start further down would report those graphics twice.
        if (!canvas || !canvas->isRootCanvas()) {
            continue;
        }
        if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
            onScreen.push_back(canvas);
        } else if (canvas->worldCamera && canvas->worldCamera->isActiveAndEnabled()) {
            inWorld.push_back(canvas);
        }
    }
    const auto topFirst = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder > b->sortingOrder;
        }
        return a->creationIndex() > b->creationIndex();
    };
    std::sort(onScreen.begin(), onScreen.end(), topFirst);
    std::sort(inWorld.begin(), inWorld.end(), topFirst);

    std::vector<RaycastResult> results;
    const auto collect = [&](Canvas& canvas, const auto& contains) {
        canvas.AlignLayout();
        std::vector<RaycastResult> hits;
        int depth = 0;
        auto visit = [&](auto& self, SceneObject& object) -> void {
            if (!object.activeInHierarchy()) {
                return;
            }
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                // Every graphic met counts, hit or not, so depth is the draw position within the
                // canvas. A panel with two child images gets 1, 2 and 3; if all three lie under
                // the point, the reversed copy below yields 3, 2, 1.
                ++depth;
                const RectTransform* rect = graphic->rectTransform();
                if (graphic->raycastTarget && graphic->isActiveAndEnabled() && rect &&
                    CanvasGroup::EffectOn(object).blocksRaycasts && contains(*rect)) {
                    hits.push_back(
                        {&object, graphic, object.tag(), canvas.sortingOrder, depth, screenPosition});
                }
            }
            for (Transform* child : object.transform()->children()) {
                self(self, *child->gameObject());
            }
        };
        visit(visit, *canvas.gameObject());
        results.insert(results.end(), hits.rbegin(), hits.rend());
    };
    for (Canvas* canvas : onScreen) {
        collect(*canvas, [&](const RectTransform& rect) { return rect.ContainsScreenPoint(screenPosition); });
    }
    // World-space canvases lie under the screen's: a HUD button covers a sign behind it.
    for (Canvas* canvas : inWorld) {
        const Ray ray = canvas->worldCamera->ScreenPointToRay(Vector3(screenPosition, 0.0f));
        collect(*canvas, [&](const RectTransform& rect) { return RayMeetsRect(ray, rect); });
    }
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    results = RaycastAll(pointer.position);
}

// Casts afresh at the latched position instead of reading the tracked pointers, and asks for
// widgets only: an object found by a PhysicsRaycaster does not count. An id with no current touch
// gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const InputState& state = input_.state();
    if (pointerId == kMousePointerId) {
        return !state.mouseCaptured() && !RaycastAll(state.mousePosition()).empty();
    }
    for (const Touch& touch : state.touches()) {
        if (touch.fingerId == pointerId) {
            return !RaycastAll(touch.position).empty();
        }
    }
    return false;
}

RaycastResult EventSystem::TopHit(Vector2 screenPosition) {
    auto hits = RaycastAll(screenPosition);
    if (!hits.empty()) {
        return hits.front();
    }
    // The world answers only where no widget does; the camera drawn last (highest depth) is on top,
    // then the nearer object.
    std::optional<RaycastResult> best;
    float bestDepth = 0.0f;
    for (const Ref<PhysicsRaycaster>& entry : raycasters_) {
        const PhysicsRaycaster* raycaster = entry.Get();
        const Camera* camera = raycaster ? raycaster->eventCamera() : nullptr;
        if (!camera) {
            continue;
        }
        std::optional<RaycastResult> hit = raycaster->Raycast(screenPosition);
        // Depth beats distance: a hit 50 away through a camera of depth 1 replaces one 5 away
        // through a camera of depth 0. Testing `!best` first lets a camera of negative depth win
        // when it is the only one with a hit.
        if (hit && (!best || camera->depth > bestDepth ||
                    (camera->depth == bestDepth && hit->distance < best->distance))) {
            best = std::move(hit);
            bestDepth = camera->depth;
        }
    }
    return best ? *best : RaycastResult{.screenPosition = screenPosition};
}

void EventSystem::Route() {
    if (input_.state().touches().empty()) {
        RouteMouse();
    }
    // Runs even with no touches, because it also lets go of fingers that vanished since the last
    // frame.
    RouteTouches();
}

void EventSystem::RouteMouse() {
    const InputState& state = input_.state();
    PointerEventData& mouse = pointers_[kMousePointerId];
    // This branch runs on each captured frame; after the first, no press, drag or hover is left,
    // so both calls deliver nothing.
    if (state.mouseCaptured()) {
        // A captured mouse steers the camera: it lets go of what it was on, and its buttons are the
        // game's alone (Input still reports them).
        Release(mouse, nullptr, false);
        UpdateHover(mouse, nullptr);
        return;
    }
    mouse.pointerId = kMousePointerId;
    mouse.delta = state.mousePosition() - mouse.position;
    mouse.position = state.mousePosition();
    mouse.pointerCurrentRaycast = TopHit(mouse.position);
    SceneObject* target = mouse.pointerCurrentRaycast.gameObject.Get();

    UpdateHover(mouse, target);
    if (state.mouseButtonDown(0)) {
        Press(mouse, target);
    }
    // Tested apart from the press: when the button goes down and up within one frame, both steps
    // run and the click is kept.
    if (state.mouseButtonUp(0)) {
        Release(mouse, target, true);
    } else if (state.mouseButton(0)) {
        Drag(mouse);
    }
}

void EventSystem::RouteTouches() {
    const auto& touches = input_.state().touches();
    // A finger that vanished without ending (its device went away) lets go where it was.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [id](const Touch& touch) { return touch.fingerId == id; });
        // The mouse has no touch to match, so without this exception its record would be dropped
        // each frame, along with its press and hover.
        if (id != kMousePointerId && !present) {
            Release(it->second, nullptr, false);
            UpdateHover(it->second, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    for (const Touch& touch : touches) {
        PointerEventData& finger = pointers_[touch.fingerId];
        finger.pointerId = touch.fingerId;
        finger.button = 0;
        finger.position = touch.position;
        finger.delta = touch.deltaPosition;
        finger.pointerCurrentRaycast = TopHit(finger.position);
        SceneObject* target = finger.pointerCurrentRaycast.gameObject.Get();

        const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        UpdateHover(finger, target);
        if (touch.phase == TouchPhase::Began) {
            Press(finger, target);
        } else if (!lifted) {
            Drag(finger);
        }
        if (lifted) {
            // A finger taken away by the system is no tap.
            Release(finger, target, touch.phase == TouchPhase::Ended);
            // A lifted finger hovers over nothing.
            UpdateHover(finger, nullptr);
            // `finger` refers into this entry and must not be used after the erase.
            pointers_.erase(touch.fingerId);
        }
    }
}

// Sends exits up the old branch and enters up the new one, stopping at the nearest object common
// to both. Moving from button A to button B on one panel gives A an exit and B an enter, while the
// panel hears nothing, as the pointer never left it.
void EventSystem::UpdateHover(PointerEventData& pointer, SceneObject* target) {
    SceneObject* previous = pointer.pointerEnter.Get();
    if (previous == target) {
        return;
    }
    SceneObject* common = nullptr;
    for (SceneObject* node = target; node && previous; node = node->Parent()) {
        if (IsSelfOrAncestorOf(node, previous)) {
            common = node;
            break;
        }
    }
    for (SceneObject* node = previous; node && node != common; node = node->Parent()) {
        Deliver(PointerEvent::Exit, node, pointer);
    }
    // Set between the two loops, so exit handlers still see the old object in pointerEnter and
    // enter handlers the new one.
    pointer.pointerEnter = target;
    for (SceneObject* node = target; node && node != common; node = node->Parent()) {
        Deliver(PointerEvent::Enter, node, pointer);
    }
}

// Finds the nearest object from `target` upwards with an enabled Selectable and clears the focus
// unless that object has it. Pressing a label inside the focused button keeps the focus; pressing
// empty space, a null `target`, drops it.
void EventSystem::DeselectUnless(SceneObject* target) {
    SceneObject* selectable = nullptr;
    for (SceneObject* node = target; node && !selectable; node = node->Parent()) {
        for (const Selectable* candidate : node->GetComponents<Selectable>()) {
            if (candidate->isActiveAndEnabled()) {
                selectable = node;
            }
        }
    }
    if (selectable != selected_.Get()) {
        selected_ = nullptr;
    }
}

void EventSystem::Press(PointerEventData& pointer, SceneObject* target) {
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;

    // Pressing anything but the focused control takes the focus away; an interactable selectable
    // takes it back in its own down handler.
    DeselectUnless(target);

    SceneObject* downHandler = FindHandler(target, PointerEvent::Down);
    // Without a down handler the click handler takes the press, so a widget that listens only for
    // clicks can still get one at release.
    SceneObject* pressed = downHandler ? downHandler : FindHandler(target, PointerEvent::Click);
    const float now = static_cast<float>(world_.clock().unscaledTime);
    // The time runs from press to press. Presses of one object at 1.0 s and 1.2 s count 1 and 2;
    // the next at 1.6 s comes 0.4 s later and starts again at 1. Testing `pressed` first keeps two
    // presses on nothing from matching as equal nulls.
    const bool again =
        pressed && pointer.lastPress == pressed && now - pointer.clickTime < kMultiClickSeconds;
    pointer.clickCount = again ? pointer.clickCount + 1 : 1;
    pointer.clickTime = now;
    pointer.pointerPress = pressed;
    pointer.rawPointerPress = target;
    pointer.pointerDrag = FindHandler(target, PointerEvent::Drag);

    // Comes last, so the handler sees the finished record: click count, press target and drag
    // target.
    Deliver(PointerEvent::Down, downHandler, pointer);
}

void EventSystem::Drag(PointerEventData& pointer) {
    SceneObject* dragged = pointer.pointerDrag.Get();
    if (!dragged || !pointer.IsPointerMoving()) {
        return;
    }
    if (!pointer.dragging) {
        // Measured from the press point, not from the last frame, so slow movement adds up. From
        // (100, 100) to (106, 108) is 10 pixels, which meets the default threshold and begins the
        // drag.
        if (glm::length(pointer.position - pointer.pressPosition) < pixelDragThreshold) {
            return;
        }
        Deliver(PointerEvent::BeginDrag, dragged, pointer);
        pointer.dragging = true;
    }
    // Dragging something other than what took the press releases the press without a click.
    if (SceneObject* pressed = pointer.pointerPress.Get(); pressed && pressed != dragged) {
        Deliver(PointerEvent::Up, pressed, pointer);
        pointer.eligibleForClick = false;
        pointer.lastPress = pressed;
        // Keeps Release from sending this object a second up. When one object takes both the press
        // and the drag, this block is skipped and a release over it can still click.
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    Deliver(PointerEvent::Drag, dragged, pointer);
}

// Sends up, then click, then end-drag, and leaves the record without a press, so a repeated call
// does nothing. `mayClick` is false when the pointer was taken away rather than released.
void EventSystem::Release(PointerEventData& pointer, SceneObject* target, bool mayClick) {
    SceneObject* pressed = pointer.pointerPress.Get();
    Deliver(PointerEvent::Up, pressed, pointer);
    // The object that took the press must also be the nearest click handler under the pointer now.
    // Press a button, slide off it and let go: the search from `target` ends elsewhere or at null,
    // and the button gets just the up.
    if (mayClick && pressed && pointer.eligibleForClick &&
        FindHandler(target, PointerEvent::Click) == pressed) {
        Deliver(PointerEvent::Click, pressed, pointer);
    }
    if (pointer.dragging) {
        Deliver(PointerEvent::EndDrag, pointer.pointerDrag.Get(), pointer);
    }
    // Drag may already have stored lastPress and cleared the press; an unconditional assignment
    // would overwrite it with null.
    if (pressed) {
        pointer.lastPress = pressed;
    }
    pointer.eligibleForClick = false;
    pointer.dragging = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    pointer.pointerDrag = nullptr;
}

bool EventSystem::Handles(const SceneObject& object, PointerEvent event) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [event](const auto& component) { return HandlerFor(*component, event) != nullptr; });
}

SceneObject* EventSystem::FindHandler(SceneObject* from, PointerEvent event) {
    for (SceneObject* node = from; node; node = node->Parent()) {
        if (Handles(*node, event)) {
            return node;
        }
    }
    return nullptr;
}

void EventSystem::Deliver(PointerEvent event, SceneObject* target, const PointerEventData& pointer) {
    if (!target) {
        return;
    }
    // By index: a handler may add components to its own object.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component& component = *target->components()[i];
        // Tested right before each call, because an earlier handler may have disabled this
        // component.
        if (HandlerFor(component, event)) {
            Lifecycle::SafeCall(&component, HookName(event), [&] { Call(event, component, pointer); });
        }
    }
}

} // namespace engine
