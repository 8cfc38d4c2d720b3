#pragma once

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A named virtual control read by GetAxis / GetButton: keys, mouse buttons and pad buttons that push
/// it negative or positive, a pad's stick or trigger, or one of the mouse's motions. Key axes glide
/// towards the direction held at `sensitivity` units per second and back to rest at `gravity`; with
/// `snap` a reversal starts from 0. A pad axis is read as it stands (past its dead zone), and where
/// both keys and a pad axis drive it, the stronger of the two wins. A device or script may drive any
/// axis with a value of its own, which then wins.
class InputAxis {
public:
    enum class Source {
        Keys,       ///< negativeKeys / positiveKeys / mouseButtons
        MouseX,     ///< pointer motion in x this frame × sensitivity
        MouseY,     ///< pointer motion in y this frame × sensitivity
        MouseWheel, ///< wheel notches in y this frame × sensitivity
    };

    std::string name;
    Source source = Source::Keys;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    /// Mouse buttons that count as positive keys (0 left, 1 right, 2 middle).
    std::vector<int> mouseButtons;
    std::vector<GamepadButton> negativeGamepadButtons;
    std::vector<GamepadButton> positiveGamepadButtons;
    /// A stick or trigger that drives the axis beside its keys (Source::Keys only).
    std::optional<GamepadAxis> gamepadAxis;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;

    /// The smoothed value, -1..1 for key axes.
    float value() const { return value_; }
    /// -1, 0 or 1 for key axes (both directions held cancel out); the unsmoothed value otherwise.
    float rawValue(const InputState& state) const;
    /// One of its keys or buttons is held.
    bool held(const InputState& state) const { return Any(state, Edge::Held); }
    /// One of its keys or buttons went down this frame.
    bool down(const InputState& state) const { return Any(state, Edge::Down); }
    /// One of its keys or buttons went up this frame.
    bool up(const InputState& state) const { return Any(state, Edge::Up); }

    /// Advances the smoothed value by `seconds` towards what `state` holds.
    void Update(const InputState& state, float seconds);

private:
    enum class Edge { Held, Down, Up };
    bool Any(const InputState& state, Edge edge) const;
    float KeyTarget(const InputState& state) const;
    float PadValue(const InputState& state) const;

    /// The keys' glide alone, before the pad axis is weighed against it.
    float keyValue_ = 0.0f;
    float value_ = 0.0f;
};

} // namespace engine
