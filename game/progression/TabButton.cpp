/*
 * Passes pointer clicks and hovering on one tab to its TabGroup, which holds the selection and
 * does the painting.
 */
#include "game/progression/TabButton.h"

#include "game/progression/TabGroup.h"

namespace game {

void TabButton::Awake() {
    background = GetComponent<engine::Image>();
    // Joins after the image is taken, because the strip paints its subscribed tabs through their
    // background.
    tabGroup->Subscribe(this);
}

bool TabButton::HandlesPointerEvent(engine::PointerEvent event) const {
    return event == engine::PointerEvent::Click || event == engine::PointerEvent::Enter ||
           event == engine::PointerEvent::Exit;
}

void TabButton::OnPointerClick(const engine::PointerEventData&) {
    tabGroup->OnTabSelected(this);
}

void TabButton::OnPointerEnter(const engine::PointerEventData&) {
    tabGroup->OnTabEnter(this);
}

void TabButton::OnPointerExit(const engine::PointerEventData&) {
    tabGroup->OnTabExit(this);
}

} // namespace game
