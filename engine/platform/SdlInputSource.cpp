/*
 * Drains SDL's event queue into engine InputEvents, translating keys, buttons, coordinates and
 * finger ids on the way. Poll appends to the caller's list in the order SDL delivers, while quit
 * requests go to the current World instead. The held keys, held buttons and finger slots record
 * what has been reported as down, so a release without a recorded press is dropped and losing
 * focus can end whatever is still held. mouse_ keeps the last reported pointer position, from
 * which a press works out a missing move.
 */
#include "engine/platform/SdlInputSource.h"

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

/// Window coordinates to drawable pixels: they differ on high-density screens.
Vector2 PixelRatio(Uint32 windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // Events may carry no window, or one that is already gone; coordinates then pass through
    // unscaled.
    if (!window) {
        return {1.0f, 1.0f};
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // Guards the division below against a window without a size.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) {
        return {1.0f, 1.0f};
    }
    // A window 800 wide with a drawable 1600 wide gives a ratio of 2.
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

// Scales to pixels and flips y to a bottom-left origin. With a height of 600 and ratio 1, y 0
// becomes 599 and y 599 becomes 0.
Vector2 MousePixel(Uint32 windowId, int x, int y) {
    const Vector2 ratio = PixelRatio(windowId);
    const float height = static_cast<float>(Screen::height());
    return {static_cast<float>(x) * ratio.x, height - 1.0f - static_cast<float>(y) * ratio.y};
}

/// Fingers come normalised to the window, top-left origin.
Vector2 FingerPixel(float x, float y) {
    // With a height of 600, a y of 0.25 gives 450.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Right is 1 and middle is 2 here, the reverse of SDL's order. Other buttons give -1, which Poll
// drops.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

SdlInputSource::SdlInputSource() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Desktop SDL composes text from the start; it stays off until a field wants it, as on a phone.
    SDL_StopTextInput();
}

SdlInputSource::~SdlInputSource() {
    // Balances the constructor's init. SDL counts subsystem inits, so another user of events keeps
    // them running.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    SdlLibrary::ReleaseIfUnused();
}

// The three ranges map by offset, so 'c' becomes KeyCode::A + 2. This needs the letters, the
// digits and F1 to F12 to be consecutive in KeyCode. Unlisted keys give None, which Poll skips.
KeyCode SdlInputSource::TranslateKey(std::int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    }
    switch (sdlKey) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

void SdlInputSource::SetTextInputActive(bool active) {
    // Kept beside SDL's own state because Poll checks it before passing text on.
    textInput_ = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Gives a finger a small index that stays the same until it lifts, reusing the lowest free slot.
// Fingers 70 and 71 take 0 and 1; once 70 lifts, 72 takes 0 while 71 keeps 1.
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

// Marks the slot free instead of erasing it, since erasing would shift the indices of fingers
// still down. An unknown finger gives -1.
int SdlInputSource::ReleaseFinger(std::int64_t sdlFinger) {
    const auto known = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (known == fingers_.end()) {
        return -1;
    }
    *known = kFreeSlot;
    return static_cast<int>(known - fingers_.begin());
}

// Emits the releases that may go to another window once focus is lost. Clearing the records also
// means that a late release from SDL finds nothing and is not reported twice.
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
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // The loop carries on after a quit request, so events queued behind it are still
            // delivered.
            World::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                World::Current().RequestQuit();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseEverything(events);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = TranslateKey(event.key.keysym.sym);
            // Repeats are dropped, so holding a key down yields a single KeyDown.
            if (key == KeyCode::None || event.key.repeat) {
                break;
            }
            if (event.type == SDL_KEYDOWN) {
                heldKeys_.insert(key);
                events.push_back(InputEvent::KeyDown(key));
            } else if (heldKeys_.erase(key) > 0) {
                events.push_back(InputEvent::KeyUp(key));
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Desktop SDL may keep composing after SDL_StopTextInput; nobody asked for that text.
            if (textInput_) {
                events.push_back(InputEvent::Text(event.text.text));
            }
            break;
        case SDL_MOUSEMOTION: {
            // Fingers arrive as touches; the mouse SDL makes out of them would press twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const Vector2 position = MousePixel(event.motion.windowID, event.motion.x, event.motion.y);
            const Vector2 ratio = PixelRatio(event.motion.windowID);
            // The delta is scaled like the position but only negated in y, as a difference needs
            // no origin shift. At ratio 2, a relative motion of (3, 2) becomes (6, -4).
            events.push_back(
                InputEvent::MouseMove(position, {static_cast<float>(event.motion.xrel) * ratio.x,
                                                 -static_cast<float>(event.motion.yrel) * ratio.y}));
            mouse_ = position;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MouseButton(event.button.button);
            if (button < 0 || event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // A press before any motion must still land where the pointer is.
            const Vector2 position = MousePixel(event.button.windowID, event.button.x, event.button.y);
            // With mouse_ at (10, 10) and a press at (14, 12), a move by (4, 2) goes out ahead of
            // the button event.
            if (position != mouse_) {
                events.push_back(InputEvent::MouseMove(position, position - mouse_));
                mouse_ = position;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                heldButtons_.insert(button);
                events.push_back(InputEvent::MouseButtonDown(button));
            } else if (heldButtons_.erase(button) > 0) {
                events.push_back(InputEvent::MouseButtonUp(button));
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // SDL marks reversed scrolling as flipped; multiplying by -1 restores the usual
            // direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.push_back(InputEvent::Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
            break;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerSlot(event.tfinger.fingerId);
            events.push_back(InputEvent::TouchBegan(id, FingerPixel(event.tfinger.x, event.tfinger.y)));
            break;
        }
        case SDL_FINGERMOTION: {
            // Looks the finger up without claiming a slot, so one cancelled by a focus loss stays
            // silent until it goes down again.
            const auto known = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
            if (known == fingers_.end()) {
                break;
            }
            const int id = static_cast<int>(known - fingers_.begin());
            events.push_back(InputEvent::TouchMoved(id, FingerPixel(event.tfinger.x, event.tfinger.y)));
            break;
        }
        case SDL_FINGERUP: {
            // The slot is free from here on, though the event still carries its index. A finger
            // already cancelled gives -1 and no second ending.
            const int id = ReleaseFinger(event.tfinger.fingerId);
            if (id >= 0) {
                events.push_back(InputEvent::TouchEnded(id, FingerPixel(event.tfinger.x, event.tfinger.y)));
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace engine
