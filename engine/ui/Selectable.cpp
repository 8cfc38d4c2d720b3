/*
 * Gives the focus to a widget pressed with button 0, provided its own switch and its canvas groups
 * allow it. Only Down is accepted here, so subclasses wanting other events must widen
 * HandlesPointerEvent.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(*gameObject()).interactable;
}

bool Selectable::HandlesPointerEvent(PointerEvent event) const {
    return event == PointerEvent::Down;
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (event.button == 0 && IsInteractable()) {
        EventSystem::current().SetSelectedGameObject(gameObject());
    }
}

} // namespace engine
