/*
 * Decides whether a tap at the centre of a widget's screen rectangle would land on it, with
 * nothing else in front.
 */
#include "content/autoplay/AutoplayHands.h"

#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

// On false, `centre` is left unwritten, so callers must check the result first.
bool AutoplayHands::Centre(const engine::Ref<engine::SceneObject>& widget, engine::Vector2& centre) {
    if (!widget || !widget->activeInHierarchy()) {
        return false;
    }
    const auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) {
        return false;
    }
    centre = rect->screenRect().center();
    return true;
}

bool AutoplayHands::CanPress(const engine::Ref<engine::SceneObject>& widget) {
    engine::Vector2 centre;
    if (!Centre(widget, centre)) {
        return false;
    }
    const auto hits = engine::EventSystem::current().RaycastAll(centre);
    // The front hit may be a child of the widget, such as its label, and still counts.
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->transform()->IsChildOf(widget->transform());
}

} // namespace content
