/*
 * Turns one frame's latched input into the value of a named axis. A driven value wins over
 * everything else; otherwise keys give a target of -1, 0 or 1 and mouse motion is scaled by
 * sensitivity. Update stores a smoothed copy of that raw value, so it has to run after the state
 * is latched.
 */
#include "engine/input/InputAxis.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

// Looks only at keys and mouse buttons, so driving an axis through an override does not make it
// read as held.
bool InputAxis::Any(const InputState& state, Edge edge) const {
    auto key = [&](KeyCode k) {
        return edge == Edge::Held ? state.key(k) : edge == Edge::Down ? state.keyDown(k) : state.keyUp(k);
    };
    auto button = [&](int b) {
        return edge == Edge::Held   ? state.mouseButton(b)
               : edge == Edge::Down ? state.mouseButtonDown(b)
                                    : state.mouseButtonUp(b);
    };
    return std::any_of(negativeKeys.begin(), negativeKeys.end(), key) ||
           std::any_of(positiveKeys.begin(), positiveKeys.end(), key) ||
           std::any_of(mouseButtons.begin(), mouseButtons.end(), button);
}

float InputAxis::KeyTarget(const InputState& state) const {
    auto held = [&](KeyCode k) { return state.key(k); };
    const bool positive =
        std::any_of(positiveKeys.begin(), positiveKeys.end(), held) ||
        std::any_of(mouseButtons.begin(), mouseButtons.end(), [&](int b) { return state.mouseButton(b); });
    const bool negative = std::any_of(negativeKeys.begin(), negativeKeys.end(), held);
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float InputAxis::rawValue(const InputState& state) const {
    if (const auto driven = state.axisOverride(name)) {
        return *driven;
    }
    switch (source) {
    case Source::Keys:
        return KeyTarget(state);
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
    const float target = rawValue(state);
    // A driven value is stored too, so once it is cleared a key axis glides on from there.
    if (source != Source::Keys || state.axisOverride(name)) {
        value_ = target;
        return;
    }
    if (target == 0.0f) {
        value_ = Mathf::MoveTowards(value_, 0.0f, gravity * seconds);
        return;
    }
    // A negative product means opposite signs: at 0.6 with target -1 the value restarts from 0,
    // and the step below already moves it towards -1 in the same frame.
    if (snap && value_ * target < 0.0f) {
        value_ = 0.0f;
    }
    value_ = Mathf::MoveTowards(value_, target, sensitivity * seconds);
}

} // namespace engine
