/*
 * Turns SDL's event queue into the game's own input events, appended in queue order to the list
 * the caller hands to Poll. Translate routes each SDL event to a handler, which asks
 * SdlTranslation for key, button, axis and position conversions. The handlers share a record of
 * what is held: keys, mouse buttons, finger slots, open pads and the last pointer place. That
 * record lets a release without a known press be dropped, and lets a focus loss undo what is still
 * down.
 */
#include "engine/platform/SdlInputSource.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SdlTranslation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// SDL reports whole window units with y growing downwards; the result is in drawable pixels with y
// growing upwards, so it suits high-density windows too.
Vector2 MousePixel(Uint32 windowId, int x, int y) {
    return SdlTranslation::WindowToPixel(windowId, {static_cast<float>(x), static_cast<float>(y)});
}

// Finger coordinates come as fractions of the window, so unlike the mouse they need no window id
// or pixel ratio.
Vector2 FingerPixel(float x, float y) {
    return SdlTranslation::FingerToPixel(x, y);
}

/// A device's name as one printable line.
std::string PrintableName(const char* name) {
    std::string line = name ? name : "";
    // The cast to unsigned char matters: bytes of a UTF-8 name at 0x80 and above would count as
    // negative where char is signed, and would be replaced by spaces too.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return line.empty() ? std::string("unnamed pad") : line;
}

/// Notes a press or release in `held`; whether to report it: every press, but a release only of
/// what was held (its press may have gone to another program).
template <typename T> bool Reported(std::set<T>& held, const T& control, bool press) {
    // A repeated press is reported again although the set holds the control only once, so callers
    // must filter key repeat themselves.
    if (press) {
        held.insert(control);
        return true;
    }
    // erase returns how many elements it removed, 0 or 1, so one call both forgets the control and
    // tells whether it was held.
    return held.erase(control) > 0;
}

} // namespace

SdlInputSource::SdlInputSource() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Desktop SDL composes text from the start; it stays off until a field wants it, as on a phone.
    SDL_StopTextInput();
    // Set before the controller subsystem starts, so pads report in the background from the
    // beginning.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The result is kept because both the first scan in Poll and the matching quit in the
    // destructor depend on it.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) {
        Log::Warning("Gamepads are not available: {}", SDL_GetError());
    }
}

SdlInputSource::~SdlInputSource() {
    // Controllers are closed while their subsystem still runs; the subsystems stop afterwards, and
    // the check for a full shutdown comes last, once this object's own shares are given back.
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    if (captured_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    if (controllers_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    SdlLibrary::ReleaseIfUnused();
}

KeyCode SdlInputSource::TranslateKey(std::int32_t sdlKey) {
    return SdlTranslation::Key(sdlKey);
}

// The flag records what was asked for, even if SDL refuses. A refusal is logged only while the
// video subsystem runs, since without it there is no pointer to capture.
void SdlInputSource::SetMouseCaptured(bool captured) {
    if (captured == captured_) {
        return;
    }
    captured_ = captured;
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Warning("The mouse could not be {}: {}", captured ? "captured" : "released", SDL_GetError());
    }
}

void SdlInputSource::Rumble(float lowFrequency01, float highFrequency01, float seconds) {
    // Maps 0..1 onto SDL's 16-bit motor range, so 0.5 gives 32768 and 1 gives 65535. Nothing is
    // clamped here: callers must keep strengths within 0..1.
    const auto motor = [](float strength) { return static_cast<Uint16>(std::lround(strength * 65535.0f)); };
    // The cap of an hour keeps a huge duration within the integer range: 0.25 seconds gives 250
    // ms, and anything above 3600 seconds gives 3600000 ms.
    const auto ms = static_cast<Uint32>(std::lround(std::min(seconds, 3600.0f) * 1000.0f));
    for (auto& [id, pad] : pads_) {
        if (SDL_GameControllerHasRumble(pad.controller)) {
            SDL_GameControllerRumble(pad.controller, motor(lowFrequency01), motor(highFrequency01), ms);
        }
    }
}

void SdlInputSource::OpenPad(int deviceIndex, std::vector<InputEvent>& events) {
    // A device index shifts as pads come and go, while the instance id stays with one connection,
    // so the id is the key for everything that follows.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.contains(id) || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("A gamepad could not be opened: {}", SDL_GetError());
        return;
    }
    Pad& pad = pads_[id];
    pad.controller = controller;
    pad.name = PrintableName(SDL_GameControllerName(controller));
    Log::Info("Gamepad connected: {}", pad.name);
    // The connection is reported before the pad's buttons and axes, so a reader knows the pad by
    // the time its state arrives.
    events.push_back(InputEvent::GamepadConnected(id));
    // What it holds already sends no event of its own: the press came before we listened.
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b))) {
            events.push_back(InputEvent::GamepadButtonDown(static_cast<GamepadButton>(b), id));
        }
    }
    for (int a = 0; a < kGamepadAxisCount; ++a) {
        const auto axis = static_cast<GamepadAxis>(a);
        const float value = SdlTranslation::PadAxisValue(
            axis, SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a)));
        if (value != 0.0f) {
            events.push_back(InputEvent::GamepadAxisMoved(axis, value, id));
        }
    }
}

// Takes an instance id, not a device index. Pads that were never opened are ignored, and no button
// releases are sent: the disconnect event alone tells the game the pad's state is gone.
void SdlInputSource::ClosePad(std::int32_t instanceId, std::vector<InputEvent>& events) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) {
        return;
    }
    Log::Info("Gamepad disconnected: {}", found->second.name);
    SDL_GameControllerClose(found->second.controller);
    pads_.erase(found);
    events.push_back(InputEvent::GamepadDisconnected(instanceId));
}

void SdlInputSource::SetTextInputActive(bool active) {
    textInput_ = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Finds the finger's slot or gives it the lowest free one. With fingers 100 and 200 in slots 0 and
// 1, lifting 100 frees slot 0, and a new finger 300 takes it while 200 keeps 1. The list grows
// only when no slot is free.
int SdlInputSource::FingerSlot(std::int64_t sdlFinger) {
    const auto known = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (known != fingers_.end()) {
        return static_cast<int>(known - fingers_.begin());
    }
    const auto free = std::find(fingers_.begin(), fingers_.end(), kFreeSlot);
    if (free != fingers_.end()) {
        *free = sdlFinger;
        return static_cast<int>(free - fingers_.begin());
    }
    fingers_.push_back(sdlFinger);
    return static_cast<int>(fingers_.size()) - 1;
}

// Frees the slot but leaves it in the list, because erasing it would renumber the fingers after
// it. Returns -1 for a finger without a slot.
int SdlInputSource::ReleaseFinger(std::int64_t sdlFinger) {
    const auto known = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (known == fingers_.end()) {
        return -1;
    }
    *known = kFreeSlot;
    return static_cast<int>(known - fingers_.begin());
}

// Clearing the records along with sending the releases means that the real releases, should they
// arrive later, are dropped instead of reported twice. Fingers end as canceled, not as lifted.
// Pads are left alone, as they work without the focus.
void SdlInputSource::ReleaseEverything(std::vector<InputEvent>& events) {
    for (KeyCode key : heldKeys_) {
        events.push_back(InputEvent::KeyUp(key));
    }
    heldKeys_.clear();
    for (int button : heldButtons_) {
        events.push_back(InputEvent::MouseButtonUp(button));
    }
    heldButtons_.clear();
    for (std::size_t id = 0; id < fingers_.size(); ++id) {
        if (fingers_[id] != kFreeSlot) {
            events.push_back(InputEvent::TouchCanceled(static_cast<int>(id)));
            fingers_[id] = kFreeSlot;
        }
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& events) {
    if (controllers_ && !scanned_) {
        // Pads plugged in before we started may have announced themselves to someone else.
        scanned_ = true;
        // The scan runs before the queue is drained, so a pad is known before its queued events
        // are translated. If its added event is also waiting, OpenPad sees the known id and does
        // nothing.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            OpenPad(index, events);
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Translate(event, events);
    }
}

void SdlInputSource::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
    case SDL_QUIT:
        World::Current().RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        OnWindow(event, events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event, events);
        break;
    case SDL_TEXTINPUT:
        // Desktop SDL may keep composing after SDL_StopTextInput; nobody asked for that text.
        if (textInput_) {
            events.push_back(InputEvent::Text(event.text.text));
        }
        break;
    case SDL_MOUSEMOTION:
        OnMouseMotion(event, events);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event, events);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // A flipped wheel reports motion with the opposite sign, so a preciseY of 1 becomes -1
            // here.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.push_back(InputEvent::Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        OnFinger(event, events);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL puts the device index in this field; for a removed one, below,
        // the same field holds the instance id.
        OpenPad(event.cdevice.which, events);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(event.cdevice.which, events);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        OnPad(event, events);
        break;
    default:
        break;
    }
}

void SdlInputSource::OnWindow(const SDL_Event& event, std::vector<InputEvent>& events) {
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        World::Current().RequestQuit();
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseEverything(events);
        if (captured_) {
            // This clears captured_, so CursorReleased is sent once per capture, however often the
            // focus is lost.
            SetMouseCaptured(false);
            events.push_back(InputEvent::CursorReleased());
        }
    }
}

void SdlInputSource::OnKey(const SDL_Event& event, std::vector<InputEvent>& events) {
    const KeyCode key = TranslateKey(event.key.keysym.sym);
    // Repeats must stop here, because Reported lets every press through and a held key would look
    // like many presses.
    if (key == KeyCode::None || event.key.repeat) {
        return;
    }
    const bool press = event.type == SDL_KEYDOWN;
    if (Reported(heldKeys_, key, press)) {
        events.push_back(press ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
    }
}

void SdlInputSource::OnMouseMotion(const SDL_Event& event, std::vector<InputEvent>& events) {
    // Fingers arrive as touches; the mouse SDL makes out of them would press twice.
    if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // A captured pointer only moves; its place stays where it was let go.
    const Vector2 position =
        captured_ ? mouse_ : MousePixel(event.motion.windowID, event.motion.x, event.motion.y);
    const Vector2 ratio = SdlTranslation::PixelRatio(event.motion.windowID);
    // SDL's y grows downwards, so the vertical motion is negated. With a pixel ratio of 2, a
    // motion of (3, 5) becomes (6, -10).
    events.push_back(InputEvent::MouseMove(position, {static_cast<float>(event.motion.xrel) * ratio.x,
                                                      -static_cast<float>(event.motion.yrel) * ratio.y}));
    mouse_ = position;
}

void SdlInputSource::OnMouseButton(const SDL_Event& event, std::vector<InputEvent>& events) {
    const int button = SdlTranslation::MouseButton(event.button.button);
    if (button < 0 || event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // A press before any motion must still land where the pointer is.
    const Vector2 position = MousePixel(event.button.windowID, event.button.x, event.button.y);
    // The move goes out ahead of the press or release, so the game handles the button at the new
    // place. While captured, the pointer's place is frozen and this is skipped.
    if (!captured_ && position != mouse_) {
        events.push_back(InputEvent::MouseMove(position, position - mouse_));
        mouse_ = position;
    }
    const bool press = event.type == SDL_MOUSEBUTTONDOWN;
    if (Reported(heldButtons_, button, press)) {
        events.push_back(press ? InputEvent::MouseButtonDown(button) : InputEvent::MouseButtonUp(button));
    }
}

void SdlInputSource::OnFinger(const SDL_Event& event, std::vector<InputEvent>& events) {
    const Vector2 position = FingerPixel(event.tfinger.x, event.tfinger.y);
    if (event.type == SDL_FINGERDOWN) {
        events.push_back(InputEvent::TouchBegan(FingerSlot(event.tfinger.fingerId), position));
    } else if (event.type == SDL_FINGERMOTION) {
        // Searches directly because FingerSlot would hand a slot to an unknown finger. After a
        // focus loss a finger still on the screen therefore stays silent until it touches down
        // anew.
        const auto known = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
        if (known != fingers_.end()) {
            events.push_back(InputEvent::TouchMoved(static_cast<int>(known - fingers_.begin()), position));
        }
    } else if (const int id = ReleaseFinger(event.tfinger.fingerId); id >= 0) {
        events.push_back(InputEvent::TouchEnded(id, position));
    }
}

void SdlInputSource::OnPad(const SDL_Event& event, std::vector<InputEvent>& events) {
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        const auto axis = SdlTranslation::PadAxis(event.caxis.axis);
        // Two filters apply: axes beyond our enumeration yield no value, and pads not open here
        // are unknown to the game.
        if (axis && pads_.contains(event.caxis.which)) {
            events.push_back(InputEvent::GamepadAxisMoved(
                *axis, SdlTranslation::PadAxisValue(*axis, event.caxis.value), event.caxis.which));
        }
        return;
    }
    const auto button = SdlTranslation::PadButton(event.cbutton.button);
    if (button && pads_.contains(event.cbutton.which)) {
        events.push_back(event.type == SDL_CONTROLLERBUTTONDOWN
                             ? InputEvent::GamepadButtonDown(*button, event.cbutton.which)
                             : InputEvent::GamepadButtonUp(*button, event.cbutton.which));
    }
}

} // namespace engine
