#pragma once

namespace engine {

/// Whether this machine can show a window at all.
class Display {
public:
    /// True when an X11 or Wayland display is named in the environment and SDL's video driver starts
    /// on it. Leaves SDL's video subsystem as it found it.
    static bool HasDisplay();
};

} // namespace engine
