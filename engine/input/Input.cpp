/*
 * Gives game code static access to the current world's input. Device readings come from the
 * InputState snapshot, while named axes, named buttons and rumble go to the InputSystem itself. No
 * state is kept here, so each call answers for whichever world is current at that moment.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Looked up on each call and not cached, since a stored reference would keep pointing at the old
// world after a switch.
InputSystem& System() {
    return World::Current().Service<InputSystem>();
}

const InputState& State() {
    return System().state();
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return State().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keyUp(key);
}

bool Input::GetMouseButton(int button) {
    return State().mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().mouseButtonUp(button);
}

float Input::GetAxis(std::string_view name) {
    return System().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return System().GetAxisRaw(name);
}
bool Input::GetButton(std::string_view name) {
    return System().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return System().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return System().GetButtonUp(name);
}

Vector2 Input::mousePosition() {
    return State().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return State().scrollDelta();
}
bool Input::anyKey() {
    return State().anyKey();
}
bool Input::anyKeyDown() {
    return State().anyKeyDown();
}

// Returns a reference into the input state; copy the text if it must be kept.
const std::string& Input::inputString() {
    return State().inputString();
}

int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}

// Returns a copy of the touch. With two touches, indices 0 and 1 are valid, while -1 and 2 throw
// std::out_of_range, so loop up to touchCount().
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches();
    // The size is cast to int to keep the comparison signed.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("touch index " + std::to_string(index) + " is out of range (" +
                                std::to_string(touches.size()) + " touches)");
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return State().touches();
}

bool Input::GetGamepadButton(GamepadButton button) {
    return State().gamepadButton(button);
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return State().gamepadButtonDown(button);
}
bool Input::GetGamepadButtonUp(GamepadButton button) {
    return State().gamepadButtonUp(button);
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    return State().gamepadAxis(axis);
}
bool Input::gamepadConnected() {
    return State().gamepadConnected();
}
InputDevice Input::lastDevice() {
    return State().lastDevice();
}
// Strengths and duration are passed on unchanged; no clamping to 0..1 happens at this level.
void Input::RumbleGamepad(float lowFrequency01, float highFrequency01, float seconds) {
    System().RumbleGamepad(lowFrequency01, highFrequency01, seconds);
}

} // namespace engine
