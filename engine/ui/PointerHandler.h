#pragma once

namespace engine {

/// The pointer callbacks of Component, named for routing.
enum class PointerEvent { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

/// Mixed into a component that takes pointer events. The event system sends an event to the
/// nearest object, from the widget under the pointer up through its parents, that has an active
/// and enabled component saying it handles that event, and calls the matching Component hook
/// (OnPointerClick for Click, ...) on each such component of that object. Components without this
/// mix-in never receive pointer hooks.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// Whether this component takes `event`. Subclasses of a handler add to their base's answer.
    virtual bool HandlesPointerEvent(PointerEvent event) const = 0;
};

} // namespace engine
