/*
 * Owns a world's input sources, latched state and named axes. A hook on the input phase runs
 * Latch, which polls the sources, latches their events and then advances the axes; the getters
 * read that result until the next run. Names that match no axis give 0 or false and are logged
 * once.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {
namespace {

InputAxis KeyAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.negativeKeys = std::move(negative);
    axis.positiveKeys = std::move(positive);
    return axis;
}

/// Buttons read as axes jump straight to 0 or 1.
InputAxis ButtonAxis(std::string name, std::vector<KeyCode> keys, std::vector<int> mouseButtons = {}) {
    InputAxis axis = KeyAxis(std::move(name), {}, std::move(keys));
    axis.mouseButtons = std::move(mouseButtons);
    // At 1000 units per second, a frame of 0.001 seconds or longer covers the whole way between 0
    // and 1.
    axis.sensitivity = 1000.0f;
    axis.gravity = 1000.0f;
    return axis;
}

InputAxis MotionAxis(std::string name, InputAxis::Source source) {
    InputAxis axis;
    axis.name = std::move(name);
    axis.source = source;
    // Here sensitivity is a plain factor: 20 pixels of pointer motion read as 2.
    axis.sensitivity = 0.1f;
    return axis;
}

} // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    DefineAxis(KeyAxis("Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}));
    DefineAxis(KeyAxis("Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}));
    DefineAxis(ButtonAxis("Fire1", {KeyCode::LeftControl}, {0}));
    DefineAxis(ButtonAxis("Fire2", {KeyCode::LeftAlt}, {1}));
    DefineAxis(ButtonAxis("Fire3", {KeyCode::LeftShift}, {2}));
    DefineAxis(ButtonAxis("Jump", {KeyCode::Space}));
    DefineAxis(ButtonAxis("Submit", {KeyCode::Return}));
    DefineAxis(ButtonAxis("Cancel", {KeyCode::Escape}));
    DefineAxis(MotionAxis("Mouse X", InputAxis::Source::MouseX));
    DefineAxis(MotionAxis("Mouse Y", InputAxis::Source::MouseY));
    DefineAxis(MotionAxis("Mouse ScrollWheel", InputAxis::Source::MouseWheel));
    // The callback captures this, so the object must stay at its address until the destructor
    // removes the hook.
    hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Latch(); });
}

InputSystem::~InputSystem() {
    world_.RemovePhaseHook(hook_);
}

InputSource& InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    // AcquireTextInput notifies only when the count goes from 0 to 1, so a source joining later
    // has to be told here.
    if (textInputActive()) {
        source->SetTextInputActive(true);
    }
    sources_.push_back(std::move(source));
    // The reference is to the heap object, so it outlives growth of sources_ and ends with
    // RemoveSource.
    return *sources_.back();
}

void InputSystem::AcquireTextInput() {
    // Users are counted: with two text fields active the sources are told once, and only the
    // second release switches text input off.
    if (++textInputUsers_ == 1) {
        for (auto& source : sources_) {
            source->SetTextInputActive(true);
        }
    }
}

void InputSystem::ReleaseTextInput() {
    // An unmatched release is ignored. Were the count to drop to -1, the next acquire would bring
    // it to 0 and the sources would not be told.
    if (textInputUsers_ > 0 && --textInputUsers_ == 0) {
        for (auto& source : sources_) {
            source->SetTextInputActive(false);
        }
    }
}

void InputSystem::RemoveSource(const InputSource& source) {
    // The cached pointer is cleared before its source is destroyed; the next call to scripted()
    // then adds a new one.
    if (scripted_ == &source) {
        scripted_ = nullptr;
    }
    std::erase_if(sources_,
                  [&](const std::unique_ptr<InputSource>& owned) { return owned.get() == &source; });
}

ScriptedInput& InputSystem::scripted() {
    if (!scripted_) {
        // The downcast holds because AddSource returns the very object it was given.
        scripted_ = &static_cast<ScriptedInput&>(AddSource(std::make_unique<ScriptedInput>()));
    }
    return *scripted_;
}

// Replacing happens in place, so pointers from FindAxis see the new definition, while adding a new
// name may reallocate axes_ and invalidate them.
void InputSystem::DefineAxis(InputAxis axis) {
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
    return found == axes_.end() ? nullptr : &*found;
}

void InputSystem::Latch() {
    std::vector<InputEvent> events;
    for (auto& source : sources_) {
        source->Poll(events);
    }
    // The axes read state_, so it must be latched before they advance, or they would run a frame
    // behind.
    state_.Latch(std::move(events));
    const float seconds = world_.clock().unscaledDeltaTime;
    for (InputAxis& axis : axes_) {
        axis.Update(state_, seconds);
    }
}

const InputAxis* InputSystem::Lookup(std::string_view name) {
    const InputAxis* axis = FindAxis(name);
    // emplace reports true only on first insertion, so a name queried each frame is logged once.
    // An axis defined later under that name is still found, as FindAxis is asked first.
    if (!axis && warned_.emplace(name).second) {
        Log::Warning("Input axis or button '{}' is not set up", name);
    }
    return axis;
}

float InputSystem::GetAxis(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    return axis ? axis->value() : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    const InputAxis* axis = Lookup(name);
    return axis ? axis->rawValue(state_) : 0.0f;
}

// Accepts any axis, and keys of both directions count: with the standard setup, "Horizontal" is
// held while A or D is.
bool InputSystem::GetButton(std::string_view name) {
    const InputAxis* axis = Lookup(name);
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
