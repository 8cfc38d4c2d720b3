/*
 * Tracks whether one control is held: down sets the flag, up or being disabled clears it, and
 * other pointer events are declined.
 */
#include "game/truck/PedalButton.h"

namespace game {

bool PedalButton::HandlesPointerEvent(engine::PointerEvent event) const {
    return event == engine::PointerEvent::Down || event == engine::PointerEvent::Up;
}

void PedalButton::OnPointerDown(const engine::PointerEventData& /*event*/) {
    pressed = true;
}

void PedalButton::OnPointerUp(const engine::PointerEventData& /*event*/) {
    pressed = false;
}

void PedalButton::OnDisable() {
    pressed = false;
}

} // namespace game
