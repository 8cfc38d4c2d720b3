/*
 * Reduces the keys, buttons, pad axis or mouse motion bound to one named axis to a single number
 * and to held, down and up answers. Update is the only stateful step: it moves keyValue_, then
 * weighs it against the pad axis to give value_, so each call must get just the time since the
 * last one. An axis override outranks every source in both values but leaves the button answers
 * alone.
 */
#include "engine/input/InputAxis.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Each control is tested by itself: with one bound key held, pressing a second still answers Down,
// and releasing it answers Up.
bool InputAxis::Any(const InputState& state, Edge edge) const {
    auto key = [&](KeyCode k) {
        return edge == Edge::Held ? state.key(k) : edge == Edge::Down ? state.keyDown(k) : state.keyUp(k);
    };
    auto button = [&](int b) {
        return edge == Edge::Held   ? state.mouseButton(b)
               : edge == Edge::Down ? state.mouseButtonDown(b)
                                    : state.mouseButtonUp(b);
    };
    auto padButton = [&](GamepadButton b) {
        return edge == Edge::Held   ? state.gamepadButton(b)
               : edge == Edge::Down ? state.gamepadButtonDown(b)
                                    : state.gamepadButtonUp(b);
    };
    return std::any_of(negativeKeys.begin(), negativeKeys.end(), key) ||
           std::any_of(positiveKeys.begin(), positiveKeys.end(), key) ||
           std::any_of(mouseButtons.begin(), mouseButtons.end(), button) ||
           std::any_of(negativeGamepadButtons.begin(), negativeGamepadButtons.end(), padButton) ||
           std::any_of(positiveGamepadButtons.begin(), positiveGamepadButtons.end(), padButton);
}

namespace {

/// Of two readings of one control, the one pushed further from rest.
float Stronger(float a, float b) {
    // A tie keeps a; callers pass the keys first, so keys at -1 against a stick at 1 give -1.
    return std::abs(b) > std::abs(a) ? b : a;
}

} // namespace

float InputAxis::PadValue(const InputState& state) const {
    return gamepadAxis ? state.gamepadAxis(*gamepadAxis) : 0.0f;
}

float InputAxis::KeyTarget(const InputState& state) const {
    auto held = [&](KeyCode k) { return state.key(k); };
    auto padHeld = [&](GamepadButton b) { return state.gamepadButton(b); };
    const bool positive =
        std::any_of(positiveKeys.begin(), positiveKeys.end(), held) ||
        std::any_of(mouseButtons.begin(), mouseButtons.end(), [&](int b) { return state.mouseButton(b); }) ||
        std::any_of(positiveGamepadButtons.begin(), positiveGamepadButtons.end(), padHeld);
    const bool negative = std::any_of(negativeKeys.begin(), negativeKeys.end(), held) ||
                          std::any_of(negativeGamepadButtons.begin(), negativeGamepadButtons.end(), padHeld);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float InputAxis::rawValue(const InputState& state) const {
    // Tested for presence, not value, so an override of 0 still pins the axis to 0.
    if (const auto driven = state.axisOverride(name)) {
        return *driven;
    }
    switch (source) {
    case Source::Keys:
        return Stronger(KeyTarget(state), PadValue(state));
    case Source::MouseX:
        return state.mouseDelta().x * sensitivity;
    case Source::MouseY:
        return state.mouseDelta().y * sensitivity;
    case Source::MouseWheel:
        return state.scrollDelta().y * sensitivity;
    }
    return 0.0f;
}

void InputAxis::Update(const InputState& state, float seconds) {
    if (source != Source::Keys || state.axisOverride(name)) {
        // Both fields take the value so that, once an override is cleared, a key axis glides on
        // from where it was driven.
        value_ = keyValue_ = rawValue(state);
        return;
    }
    const float target = KeyTarget(state);
    if (target == 0.0f) {
        keyValue_ = Mathf::MoveTowards(keyValue_, 0.0f, gravity * seconds);
    } else {
        // At 0.6 with the opposite key held, sensitivity 3 and a 0.1 s step, snapping gives -0.3;
        // without it the value would only fall to 0.3.
        if (snap && keyValue_ * target < 0.0f) {
            keyValue_ = 0.0f;
        }
        keyValue_ = Mathf::MoveTowards(keyValue_, target, sensitivity * seconds);
    }
    value_ = Stronger(keyValue_, PadValue(state));
}

} // namespace engine
