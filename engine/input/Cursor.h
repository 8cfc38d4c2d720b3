#pragma once

namespace engine {

/// The mouse pointer of the current world, for looking around as desktop 3D games do. While captured
/// the window hides the pointer and reports only its motion (Input's "Mouse X" / "Mouse Y" and the
/// mouse delta); Input::mousePosition stays where the free pointer last was, widgets get no pointer
/// events from the mouse, and the mouse buttons still read through Input::GetMouseButton*. Losing
/// the window's focus lets the pointer go; it is captured again only when game code asks again.
/// Headless the flag simply holds.
class Cursor {
public:
    /// Captures the pointer (true) or frees it (false) from now on.
    static void SetCaptured(bool captured);
    /// Whether the pointer is captured now.
    static bool captured();
};

} // namespace engine
