#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

/// One on-screen truck control that acts while a finger (or the mouse) holds it down.
class PedalButton : public engine::Component, public engine::PointerHandler {
public:
    /// Held down right now.
    bool pressed = false;

    bool HandlesPointerEvent(engine::PointerEvent event) const override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    /// A control hidden under the finger (the truck HUD closing) must not stay held.
    void OnDisable() override;
};

} // namespace game
