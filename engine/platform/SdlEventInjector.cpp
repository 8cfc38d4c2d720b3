/*
 * Turns the engine's InputEvents into SDL input, so that they arrive through SDL's own event
 * queue. Inject sorts each event by kind; keys, mouse, fingers and text become an SDL_Event handed
 * to Push, while pad events change the state of a virtual joystick from which SDL makes its own
 * events. SDL events carry more than a single InputEvent does, so the mouse position, held
 * buttons, rounding remainder and finger positions are remembered between calls. Events must
 * therefore be injected in the order they happened: a click lands where the last mouse move ended.
 */
#include "engine/platform/SdlEventInjector.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SdlTranslation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

/// Stands for the touch screen of the fingers we enter; no real device has this id.
constexpr SDL_TouchID kInjectedTouchId = 0x46464655;

Sint32 Rounded(float value) {
    // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<Sint32>(std::lround(value));
}

/// The length of the longest start of `text` that fits `limit` bytes without cutting a character.
std::size_t WholeCharacters(const std::string& text, std::size_t from, std::size_t limit) {
    // `from` must not lie past the end of `text`, or the unsigned subtraction wraps round.
    std::size_t length = std::min(limit, text.size() - from);
    // Steps back while the first byte left out is a UTF-8 continuation byte (10xxxxxx). For the
    // bytes 61 C3 A9 and a limit of 2, the byte left out is A9, so the length drops to 1 and the
    // two-byte character goes whole into the next piece.
    while (length > 0 && from + length < text.size() &&
           (static_cast<unsigned char>(text[from + length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

} // namespace

SdlEventInjector::SdlEventInjector(std::uint32_t windowId) : windowId_(windowId) {
    // SDL counts the users of each subsystem, so this start is matched by one quit in the
    // destructor and does not disturb other users.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // The pad must reach an unfocused window too (a window under Xvfb may never get the focus).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Remembered so that the destructor quits only what was started. A failure costs only the
    // gamepad; keys, mouse, touch and text still work.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) {
        Log::Warning("No virtual gamepad can be attached: {}", SDL_GetError());
    }
}

SdlEventInjector::~SdlEventInjector() {
    // The joystick must be closed and detached while its subsystem is still running, so this comes
    // before the quits.
    DetachPad();
    if (controllers_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    SdlLibrary::ReleaseIfUnused();
}

void SdlEventInjector::Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    // Only a negative result is a failure; 0 means an event filter dropped the event. The key -1
    // shares `warned_` with the kinds entered by WarnDropped, and the insert succeeds just once,
    // so a repeated failure logs a single line.
    if (SDL_PushEvent(&event) < 0 && warned_.insert(-1).second) {
        Log::Warning("An input event could not be entered: {}", SDL_GetError());
    }
}

void SdlEventInjector::Inject(const InputEvent& event) {
    using K = InputEvent::Kind;
    switch (event.kind) {
    case K::KeyDown:
    case K::KeyUp:
        return InjectKey(event);
    case K::MouseMove:
    case K::MouseButtonDown:
    case K::MouseButtonUp:
    case K::Scroll:
        return InjectMouse(event);
    case K::TouchBegan:
    case K::TouchMoved:
    case K::TouchEnded:
    case K::TouchCanceled:
        return InjectFinger(event);
    case K::Text:
        return InjectText(event);
    case K::GamepadButtonDown:
    case K::GamepadButtonUp:
    case K::GamepadAxisMoved:
    case K::GamepadConnected:
    case K::GamepadDisconnected:
        return InjectPad(event);
    case K::AxisSet:
    case K::AxisCleared:
    case K::CursorReleased:
        return WarnDropped(event);
    }
}

void SdlEventInjector::WarnDropped(const InputEvent& event) {
    if (warned_.insert(static_cast<int>(event.kind)).second) {
        Log::Warning("Input event of kind {} is no device event and is not entered into the window",
                     static_cast<int>(event.kind));
    }
}

void SdlEventInjector::InjectKey(const InputEvent& event) {
    const SDL_Keycode sym = SdlTranslation::SdlKey(event.key);
    // A key without an SDL counterpart is dropped without a log line.
    if (sym == SDLK_UNKNOWN) {
        return;
    }
    // Zeroed, so fields not set below, such as the repeat count and the modifiers, go out as 0.
    SDL_Event sdl{};
    const bool down = event.kind == InputEvent::Kind::KeyDown;
    sdl.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    sdl.key.windowID = windowId_;
    sdl.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    sdl.key.keysym.sym = sym;
    sdl.key.keysym.scancode = static_cast<SDL_Scancode>(SdlTranslation::SdlScancode(event.key));
    Push(sdl);
}

void SdlEventInjector::InjectMouse(const InputEvent& event) {
    using K = InputEvent::Kind;
    SDL_Event sdl{};
    if (event.kind == K::MouseMove) {
        const Vector2 ratio = SdlTranslation::PixelRatio(windowId_);
        const Vector2 window = SdlTranslation::PixelToWindow(windowId_, event.position);
        // Pixels up are window coordinates down.
        motionRemainder_ += Vector2(event.delta.x / ratio.x, -event.delta.y / ratio.y);
        // SDL motion is in whole units, so the rounding error is carried to the next move. With a
        // ratio of 2, two moves of 1 pixel each add 0.5: the first reports 1 and leaves -0.5, the
        // second reports 0, and the total of 1 is right. Rounding each move alone would report 2.
        const Sint32 xrel = Rounded(motionRemainder_.x), yrel = Rounded(motionRemainder_.y);
        motionRemainder_ -= Vector2(static_cast<float>(xrel), static_cast<float>(yrel));
        mouse_ = event.position;
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.windowID = windowId_;
        sdl.motion.state = buttonMask_;
        sdl.motion.x = Rounded(window.x);
        sdl.motion.y = Rounded(window.y);
        sdl.motion.xrel = xrel;
        sdl.motion.yrel = yrel;
        return Push(sdl);
    }
    // Scrolls and buttons take their place from the last mouse move; the position in their own
    // event is not read.
    const Vector2 window = SdlTranslation::PixelToWindow(windowId_, mouse_);
    if (event.kind == K::Scroll) {
        sdl.type = SDL_MOUSEWHEEL;
        sdl.wheel.windowID = windowId_;
        // The whole steps may round to 0 for a small scroll: 0.4 gives 0 here, while preciseX
        // keeps 0.4.
        sdl.wheel.x = Rounded(event.delta.x);
        sdl.wheel.y = Rounded(event.delta.y);
        sdl.wheel.preciseX = event.delta.x;
        sdl.wheel.preciseY = event.delta.y;
        sdl.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        sdl.wheel.mouseX = Rounded(window.x);
        sdl.wheel.mouseY = Rounded(window.y);
        return Push(sdl);
    }
    const Uint8 button = SdlTranslation::SdlMouseButton(event.button);
    // 0 means no SDL button matches. Leaving here also keeps SDL_BUTTON below from shifting by a
    // negative count.
    if (button == 0) {
        return;
    }
    const bool down = event.kind == K::MouseButtonDown;
    if (down) {
        // SDL_BUTTON(n) is the bit 1 << (n - 1), so button 3 sets 4. Later motion events report
        // this mask as the buttons held during a drag.
        buttonMask_ |= SDL_BUTTON(button);
    } else {
        buttonMask_ &= ~SDL_BUTTON(button);
    }
    sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    sdl.button.windowID = windowId_;
    sdl.button.button = button;
    sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    sdl.button.clicks = 1;
    sdl.button.x = Rounded(window.x);
    sdl.button.y = Rounded(window.y);
    Push(sdl);
}

void SdlEventInjector::InjectFinger(const InputEvent& event) {
    using K = InputEvent::Kind;
    SDL_Event sdl{};
    // A cancel keeps the finger where it was; SDL can only lift it.
    const bool lifts = event.kind == K::TouchEnded || event.kind == K::TouchCanceled;
    const auto known = fingers_.find(event.fingerId);
    const Vector2 position = event.kind == K::TouchCanceled
                                 ? (known != fingers_.end() ? known->second : Vector2(0.0f))
                                 : event.position;
    const Vector2 normalised = SdlTranslation::PixelToFinger(position);
    // A finger not seen before has no earlier position, so its delta is 0. A known finger going
    // from 0.25 to 0.40 reports 0.15.
    const Vector2 before =
        known != fingers_.end() ? SdlTranslation::PixelToFinger(known->second) : normalised;
    sdl.type = event.kind == K::TouchBegan ? SDL_FINGERDOWN : lifts ? SDL_FINGERUP : SDL_FINGERMOTION;
    sdl.tfinger.touchId = kInjectedTouchId;
    sdl.tfinger.fingerId = event.fingerId;
    sdl.tfinger.x = normalised.x;
    sdl.tfinger.y = normalised.y;
    sdl.tfinger.dx = normalised.x - before.x;
    sdl.tfinger.dy = normalised.y - before.y;
    sdl.tfinger.pressure = lifts ? 0.0f : 1.0f;
    sdl.tfinger.windowID = windowId_;
    if (lifts) {
        // Erasing invalidates `known`, so the positions above have to be worked out first.
        fingers_.erase(event.fingerId);
    } else {
        fingers_[event.fingerId] = position;
    }
    Push(sdl);
}

void SdlEventInjector::InjectText(const InputEvent& event) {
    // SDL carries text in short pieces; each piece ends on a whole character.
    for (std::size_t from = 0; from < event.text.size();) {
        // One byte is kept for the terminating zero, which the zeroed event supplies. With SDL2's
        // 32-byte field, 40 ASCII characters go out as pieces of 31 and 9.
        const std::size_t length = WholeCharacters(event.text, from, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        // Happens only for malformed UTF-8, a run of continuation bytes longer than a piece.
        // `from` could not advance and the loop would never end, so the rest of the text is
        // dropped.
        if (length == 0) {
            return;
        }
        SDL_Event sdl{};
        sdl.type = SDL_TEXTINPUT;
        sdl.text.windowID = windowId_;
        std::memcpy(sdl.text.text, event.text.data() + from, length);
        Push(sdl);
        from += length;
    }
}

int SdlEventInjector::OnRumble(void* self, std::uint16_t low, std::uint16_t high) {
    // SDL hands back the `userdata` set in AttachPad. Motor strengths 0..65535 become 0..1, and
    // returning 0 tells SDL the rumble succeeded.
    static_cast<SdlEventInjector*>(self)->motors_ =
        Motors{static_cast<float>(low) / 65535.0f, static_cast<float>(high) / 65535.0f};
    return 0;
}

bool SdlEventInjector::AttachPad() {
    // Attaching twice is harmless: an open pad is kept, so callers may ask before each event.
    if (pad_) {
        return true;
    }
    if (!controllers_) {
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kGamepadAxisCount;
    desc.nbuttons = kGamepadButtonCount;
    // Joystick button and axis i are controller button and axis i: the layout SDL gives this mask.
    desc.button_mask = (1u << kGamepadButtonCount) - 1u;
    // One bit per axis, lowest first: six axes would give binary 111111.
    desc.axis_mask = (1u << kGamepadAxisCount) - 1u;
    desc.name = "Virtual gamepad";
    // SDL keeps this raw pointer for the rumble callback, so the injector must stay at the same
    // address until the pad is detached.
    desc.userdata = this;
    desc.Rumble = &SdlEventInjector::OnRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        Log::Warning("The virtual gamepad could not be attached: {}", SDL_GetError());
        return false;
    }
    pad_ = SDL_JoystickOpen(index);
    if (!pad_) {
        Log::Warning("The virtual gamepad could not be opened: {}", SDL_GetError());
        // Undoes the attach so that no unopened device stays behind. `pad_` is still null, so the
        // next pad event tries again.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    // A joystick axis rests at 0, which SDL reads as a half-pulled trigger.
    for (GamepadAxis trigger : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger}) {
        SDL_JoystickSetVirtualAxis(pad_, SdlTranslation::SdlPadAxis(trigger),
                                   SdlTranslation::JoystickAxisValue(trigger, 0.0f));
    }
    SDL_JoystickUpdate();
    return true;
}

void SdlEventInjector::DetachPad() {
    if (!pad_) {
        return;
    }
    // The instance id has to be read before the joystick is closed. Unlike the device index
    // returned on attaching, it does not shift when other devices come or go, so the loop below
    // uses it to find the current index.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
}

void SdlEventInjector::InjectPad(const InputEvent& event) {
    using K = InputEvent::Kind;
    if (event.kind == K::GamepadDisconnected) {
        return DetachPad();
    }
    // A button or axis event attaches the pad by itself if none is there, so a GamepadConnected
    // beforehand is optional; that kind needs nothing beyond the attach.
    if (!AttachPad() || event.kind == K::GamepadConnected) {
        return;
    }
    if (event.kind == K::GamepadAxisMoved) {
        SDL_JoystickSetVirtualAxis(pad_, SdlTranslation::SdlPadAxis(event.gamepadAxis),
                                   SdlTranslation::JoystickAxisValue(event.gamepadAxis, event.value));
    } else {
        SDL_JoystickSetVirtualButton(pad_, SdlTranslation::SdlPadButton(event.gamepadButton),
                                     event.kind == K::GamepadButtonDown ? SDL_PRESSED : SDL_RELEASED);
    }
    // SDL applies a virtual joystick's state at its next update; updating now keeps a press and a
    // release entered before the game's next poll as two events, in order with the others.
    SDL_JoystickUpdate();
}

} // namespace engine
