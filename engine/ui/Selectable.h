#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// Base of the widgets a player operates (buttons, sliders). Pressing one that is interactable
/// gives it the focus: it becomes the event system's selected object.
class Selectable : public Component, public PointerHandler {
public:
    /// Responds to the player; canvas groups above may still lock it (see IsInteractable).
    bool interactable = true;

    /// Its own switch and every canvas group above allow interaction.
    bool IsInteractable() const;

    bool HandlesPointerEvent(PointerEvent event) const override;
    /// Takes the focus when interactable. Subclasses that override call this first.
    void OnPointerDown(const PointerEventData& event) override;
};

} // namespace engine
