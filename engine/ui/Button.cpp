/*
 * Adds clicks to what Selectable already handles, and fires onClick for a left-button click while
 * the widget is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

bool Button::HandlesPointerEvent(PointerEvent event) const {
    return event == PointerEvent::Click || Selectable::HandlesPointerEvent(event);
}

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.button == 0 && IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace engine
