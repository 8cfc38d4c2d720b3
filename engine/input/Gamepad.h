#pragma once

namespace engine {

/// Buttons of a standard game controller (the layout of the common console pads): A is the lower
/// face button, B the right one, X the left one, Y the upper one.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};

/// Number of GamepadButton values, for tables indexed by button.
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DPadRight) + 1;

/// Analogue controls of a standard game controller. Sticks read -1..1 with x right and y up
/// positive; triggers read 0 (released) ..1 (fully pulled).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

/// Number of GamepadAxis values, for tables indexed by axis.
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::RightTrigger) + 1;

/// A stick deflected less than this (as a length, both axes together) reads as centred.
inline constexpr float kGamepadStickDeadZone = 0.15f;
/// A trigger pulled less than this reads as released.
inline constexpr float kGamepadTriggerDeadZone = 0.05f;

/// The axis is a trigger (0..1) rather than half of a stick (-1..1).
constexpr bool IsGamepadTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

/// A request to shake the pad: two motor strengths in 0..1 held for a time.
struct GamepadRumble {
    /// The heavy (low-frequency) motor, 0..1.
    float lowFrequency = 0.0f;
    /// The light (high-frequency) motor, 0..1.
    float highFrequency = 0.0f;
    float seconds = 0.0f;
};

} // namespace engine
