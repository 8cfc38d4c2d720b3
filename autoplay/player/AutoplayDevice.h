#pragma once

#include <optional>
#include <string_view>

namespace content {

/// The device the built-in player plays with: `Any` is its own mix of fingers, keys and set axes;
/// the others use only that device's events, at a person's pace.
enum class AutoplayDevice { Any, KeyboardMouse, Touch, Gamepad };

/// The command-line name of `device` ("any", "keyboard-mouse", "touch", "gamepad").
std::string_view AutoplayDeviceName(AutoplayDevice device);
/// The device of that command-line name; empty for an unknown one.
std::optional<AutoplayDevice> ParseAutoplayDevice(std::string_view name);

} // namespace content
