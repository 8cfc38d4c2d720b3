#pragma once

namespace engine {

/// The kinds of device a person plays with; what prompts and badges are worded for.
enum class InputDevice {
    KeyboardMouse, ///< keys, mouse buttons, pointer motion or the wheel
    Touch,         ///< fingers on the screen
    Gamepad,       ///< pad buttons, or a stick or trigger moved past its dead zone
};

} // namespace engine
