/*
 * Screen checks on a widget: one finds the point to press, the other asks the event system whether
 * a press would arrive.
 */
#include "autoplay/player/AutoplayHands.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace content {

bool AutoplayHands::Centre(const engine::Ref<engine::SceneObject>& widget, engine::Vector2& centre) {
    if (!widget || !widget->activeInHierarchy()) {
        return false;
    }
    const auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) {
        return false;
    }
    // `centre` is written only on success; a false return leaves it untouched.
    centre = rect->screenRect().center();
    return true;
}

bool AutoplayHands::CanPress(const engine::Ref<engine::SceneObject>& widget) {
    return widget && engine::EventSystem::current().Reachable(*widget);
}

} // namespace content
