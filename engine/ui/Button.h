#pragma once

#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A widget that does something when clicked: a press and a release of the left button (or a
/// finger) over it, while it is interactable.
class Button : public Selectable {
public:
    EventList<> onClick{this, "onClick"};

    bool HandlesPointerEvent(PointerEvent event) const override;
    /// Runs onClick for the left button when interactable.
    void OnPointerClick(const PointerEventData& event) override;
};

} // namespace engine
