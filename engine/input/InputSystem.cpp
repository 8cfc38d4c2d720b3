/*
 * Sets up the named axes and runs the per-frame input step. In the world's Input phase the sources
 * are polled into one event list, the state latches that list, and then the axes advance from the
 * fresh state. Game code reads axes and buttons by name through a shared lookup that warns once
 * about an unknown name. Text input and mouse capture are kept here as shared conditions: changes
 * are broadcast to the sources, and a source added late is brought up to date on arrival.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sensitivity and gravity keep the InputAxis defaults, so an axis built only from this glides;
// ButtonAxis overrides both for an immediate response.
InputAxis KeyAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.negativeKeys = std::move(negative);
    axis.positiveKeys = std::move(positive);
    return axis;
}

/// Buttons read as axes jump straight to 0 or 1.
InputAxis ButtonAxis(std::string name, std::vector<KeyCode> keys, std::vector<int> mouseButtons = {},
                     std::vector<GamepadButton> padButtons = {}) {
    InputAxis axis = KeyAxis(std::move(name), {}, std::move(keys));
    axis.mouseButtons = std::move(mouseButtons);
    axis.positiveGamepadButtons = std::move(padButtons);
    axis.sensitivity = 1000.0f;
    axis.gravity = 1000.0f;
    return axis;
}

InputAxis PadAxis(std::string name, GamepadAxis padAxis) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.gamepadAxis = padAxis;
    return axis;
}

/// Menu focus moves: the D-pad as buttons and the stick, with no glide so a move reads at once.
InputAxis NavigateAxis(std::string name, GamepadButton negative, GamepadButton positive, GamepadAxis stick) {
    InputAxis axis = PadAxis(std::move(name), stick);
    axis.negativeGamepadButtons = {negative};
    axis.positiveGamepadButtons = {positive};
    axis.sensitivity = 1000.0f;
    axis.gravity = 1000.0f;
    return axis;
}

// The 0.1 scales device motion: 30 pixels of pointer motion in a frame reads as 3.
InputAxis MotionAxis(std::string name, InputAxis::Source source) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.source = source;
    axis.sensitivity = 0.1f;
    return axis;
}

} // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    // The stick is added to the key axis before it is handed over, because DefineAxis takes the
    // finished axis by value and later changes to the local would not reach the table.
    InputAxis horizontal =
        KeyAxis("Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow});
    horizontal.gamepadAxis = GamepadAxis::LeftX;
    DefineAxis(std::move(horizontal));
    InputAxis vertical =
        KeyAxis("Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow});
    vertical.gamepadAxis = GamepadAxis::LeftY;
    DefineAxis(std::move(vertical));
    DefineAxis(ButtonAxis("Fire1", {KeyCode::LeftControl}, {0}));
    DefineAxis(ButtonAxis("Fire2", {KeyCode::LeftAlt}, {1}));
    DefineAxis(ButtonAxis("Fire3", {KeyCode::LeftShift}, {2}));
    DefineAxis(ButtonAxis("Jump", {KeyCode::Space}));
    DefineAxis(ButtonAxis("Submit", {KeyCode::Return}, {}, {GamepadButton::A}));
    DefineAxis(ButtonAxis("Cancel", {KeyCode::Escape}, {}, {GamepadButton::B}));
    DefineAxis(MotionAxis("Mouse X", InputAxis::Source::MouseX));
    DefineAxis(MotionAxis("Mouse Y", InputAxis::Source::MouseY));
    DefineAxis(MotionAxis("Mouse ScrollWheel", InputAxis::Source::MouseWheel));
    DefineAxis(PadAxis("Look X", GamepadAxis::RightX));
    DefineAxis(PadAxis("Look Y", GamepadAxis::RightY));
    DefineAxis(PadAxis("Throttle", GamepadAxis::RightTrigger));
    DefineAxis(PadAxis("Brake", GamepadAxis::LeftTrigger));
    DefineAxis(
        NavigateAxis("Navigate X", GamepadButton::DPadLeft, GamepadButton::DPadRight, GamepadAxis::LeftX));
    DefineAxis(
        NavigateAxis("Navigate Y", GamepadButton::DPadDown, GamepadButton::DPadUp, GamepadAxis::LeftY));
    // The lambda holds this object's address, so the hook must be removed before the object dies;
    // the id is kept for the destructor. The axes are already in place when the hook is
    // registered.
    hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Latch(); });
}

InputSystem::~InputSystem() {
    // Uses the world reference, so the world has to outlive this object.
    world_.RemovePhaseHook(hook_);
}

InputSource& InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    // The setters below broadcast only when something changes, so a source arriving while text
    // input or capture is already on would not hear of it without these two calls.
    if (textInputActive()) {
        source->SetTextInputActive(true);
    }
    if (mouseCaptured()) {
        source->SetMouseCaptured(true);
    }
    sources_.push_back(std::move(source));
    // The reference is to the heap object, not the vector slot, so it survives later additions and
    // stays valid until RemoveSource drops that source.
    return *sources_.back();
}

void InputSystem::AcquireTextInput() {
    // Counts users so that overlapping text fields share one request: a second acquire raises the
    // count to 2 and tells the sources nothing.
    if (++textInputUsers_ == 1) {
        for (auto& source : sources_) {
            source->SetTextInputActive(true);
        }
    }
}

void InputSystem::ReleaseTextInput() {
    // A release without a matching acquire is ignored; the first test keeps the count from going
    // below 0, which would swallow a later acquire.
    if (textInputUsers_ > 0 && --textInputUsers_ == 0) {
        for (auto& source : sources_) {
            source->SetTextInputActive(false);
        }
    }
}

void InputSystem::SetMouseCaptured(bool captured) {
    if (state_.mouseCaptured() == captured) {
        return;
    }
    state_.SetMouseCaptured(captured);
    for (auto& source : sources_) {
        source->SetMouseCaptured(captured);
    }
}

void InputSystem::RumbleGamepad(float lowFrequency01, float highFrequency01, float seconds) {
    // NaN needs its own case because std::clamp would hand it back unchanged. A strength of 1.5
    // becomes 1, and -0.2 becomes 0.
    const auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    const float time = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
    for (auto& source : sources_) {
        source->Rumble(unit(lowFrequency01), unit(highFrequency01), time);
    }
}

void InputSystem::RemoveSource(const InputSource& source) {
    // The borrowed pointer is cleared before its owner is erased, so the next call to scripted()
    // creates a new source instead of using a destroyed one.
    if (scripted_ == &source) {
        scripted_ = nullptr;
    }
    std::erase_if(sources_,
                  [&](const std::unique_ptr<InputSource>& owned) { return owned.get() == &source; });
}

ScriptedInput& InputSystem::scripted() {
    if (!scripted_) {
        // The cast is valid because AddSource returns the very object just created. The source
        // list owns it; scripted_ only points to it.
        scripted_ = &static_cast<ScriptedInput&>(AddSource(std::make_unique<ScriptedInput>()));
    }
    return *scripted_;
}

void InputSystem::DefineAxis(InputAxis axis) {
    // Names stay unique in the table: redefining "Jump" overwrites its entry in place and keeps
    // its position, while a new name is appended.
    auto existing = std::find_if(axes_.begin(), axes_.end(),
                                 [&](const InputAxis& defined) { return defined.name == axis.name; });
    if (existing != axes_.end()) {
        *existing = std::move(axis);
    } else {
        axes_.push_back(std::move(axis));
    }
}

const InputAxis* InputSystem::FindAxis(std::string_view name) const {
    auto found =
        std::find_if(axes_.begin(), axes_.end(), [&](const InputAxis& axis) { return axis.name == name; });
    // Points into the axis vector, so a later DefineAxis that appends can invalidate it; don't
    // keep it across definitions.
    return found == axes_.end() ? nullptr : &*found;
}

void InputSystem::Latch() {
    std::vector<InputEvent> events;
    for (auto& source : sources_) {
        source->Poll(events);
    }
    // Read before latching, since a CursorReleased event among the polled ones can end the capture
    // inside the state.
    const bool wasCaptured = state_.mouseCaptured();
    state_.Latch(std::move(events));
    // A device that gave the capture back (focus lost) leaves the others to follow.
    if (wasCaptured && !state_.mouseCaptured()) {
        for (auto& source : sources_) {
            source->SetMouseCaptured(false);
        }
    }
    // Axes advance after the state has latched, so they respond to this frame's events rather than
    // the previous frame's.
    const float seconds = world_.clock().unscaledDeltaTime;
    for (InputAxis& axis : axes_) {
        axis.Update(state_, seconds);
    }
}

const InputAxis* InputSystem::Lookup(std::string_view name) {
    const InputAxis* axis = FindAxis(name);
    // The name is recorded only when the lookup fails, and emplace reports true only for its first
    // insertion, which limits the log to one line per name even if it is asked for every frame.
    if (!axis && warned_.emplace(name).second) {
        Log::Warning("Input axis or button '{}' is not set up", name);
    }
    return axis;
}

float InputSystem::GetAxis(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    // Returns what the last latch computed, so repeated reads within a frame agree; GetAxisRaw
    // instead works from the latched state at the call.
    return axis ? axis->value() : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    return axis ? axis->rawValue(state_) : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    // Buttons and axes share one table, so any defined axis name can be asked for as a button.
    return axis && axis->held(state_);
}

bool InputSystem::GetButtonDown(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    return axis && axis->down(state_);
}

bool InputSystem::GetButtonUp(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    return axis && axis->up(state_);
}

} // namespace engine
