#pragma once

#include "engine/input/InputEvent.h"

#include <vector>

namespace engine {

/// A device, or a stand-in for one, that feeds the input system. The window's source pumps the
/// platform's event queue inside Poll and appends what it translated; scripted input appends what
/// was queued for the frame. Sources never see the latched state: edges are the system's job.
class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends, in the order they happened, the events since the previous call. Called once per
    /// frame at the start of the frame, before any component runs.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
    /// Whether some widget now wants typed text; a device with an on-screen keyboard shows or hides
    /// it. Devices that always report text ignore it.
    virtual void SetTextInputActive(bool /*active*/) {}
    /// Whether game code wants the mouse captured: a device with a pointer hides it and reports
    /// only motion while it is. A source that loses the capture on its own reports CursorReleased.
    virtual void SetMouseCaptured(bool /*captured*/) {}
    /// Shakes the connected pads: motor strengths in 0..1 for `seconds`; a later call replaces an
    /// earlier one. Devices without motors ignore it.
    virtual void Rumble(float /*lowFrequency01*/, float /*highFrequency01*/, float /*seconds*/) {}
};

} // namespace engine
