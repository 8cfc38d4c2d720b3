/*
 * Converts between SDL's numbering, units and directions and the engine's, mostly in pairs so that
 * events can be read from SDL and also made for it. Keys go both ways through a single table,
 * which keeps the two directions in agreement. Positions are scaled by the window's pixel ratio
 * and flipped vertically using the Screen height. Nothing is stored between calls: window sizes
 * are asked for afresh each time.
 */
#include "engine/platform/SdlTranslation.h"

#include "engine/app/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Our enumerations follow SDL's order, so a cast is the whole translation.
static_assert(static_cast<int>(GamepadButton::A) == SDL_CONTROLLER_BUTTON_A);
// These checks sample points along each enumeration, so an entry inserted on one side before a
// checked point breaks the build instead of silently shifting buttons.
static_assert(static_cast<int>(GamepadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(GamepadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX);
static_assert(static_cast<int>(GamepadAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY);
static_assert(static_cast<int>(GamepadAxis::LeftTrigger) == SDL_CONTROLLER_AXIS_TRIGGERLEFT);
static_assert(static_cast<int>(GamepadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// The largest positive 16-bit value. The negative side reaches -32768, slightly past -1 after
// division, which is why PadAxisValue clamps.
constexpr float kAxisMax = 32767.0f;

bool IsY(GamepadAxis axis) {
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
}

} // namespace

namespace {

/// SDL's symbol for our key and the scancode of that key on a US layout: the one key table.
struct SdlKeyEntry {
    SDL_Keycode sym = SDLK_UNKNOWN;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
};

// Letters, digits 1 to 9 and F1 to F12 are runs in both numberings, so an offset is enough:
// KeyCode::C has offset 2 and gives SDLK_c with SDL_SCANCODE_C. This relies on KeyCode keeping
// those runs unbroken.
SdlKeyEntry Entry(KeyCode key) {
    const int index = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) {
        const int offset = index - static_cast<int>(KeyCode::A);
        return {SDLK_a + offset, static_cast<SDL_Scancode>(SDL_SCANCODE_A + offset)};
    }
    // Zero stands apart because SDL's symbols put it before 1, while its scancodes put it after 9.
    if (key == KeyCode::Alpha0) {
        return {SDLK_0, SDL_SCANCODE_0};
    }
    if (key >= KeyCode::Alpha1 && key <= KeyCode::Alpha9) {
        const int offset = index - static_cast<int>(KeyCode::Alpha1);
        return {SDLK_1 + offset, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + offset)};
    }
    if (key >= KeyCode::F1 && key <= KeyCode::F12) {
        const int offset = index - static_cast<int>(KeyCode::F1);
        return {SDLK_F1 + offset, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + offset)};
    }
    switch (key) {
    case KeyCode::UpArrow:
        return {SDLK_UP, SDL_SCANCODE_UP};
    case KeyCode::DownArrow:
        return {SDLK_DOWN, SDL_SCANCODE_DOWN};
    case KeyCode::LeftArrow:
        return {SDLK_LEFT, SDL_SCANCODE_LEFT};
    case KeyCode::RightArrow:
        return {SDLK_RIGHT, SDL_SCANCODE_RIGHT};
    case KeyCode::Space:
        return {SDLK_SPACE, SDL_SCANCODE_SPACE};
    case KeyCode::Return:
        return {SDLK_RETURN, SDL_SCANCODE_RETURN};
    case KeyCode::Escape:
        return {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE};
    case KeyCode::Tab:
        return {SDLK_TAB, SDL_SCANCODE_TAB};
    case KeyCode::Backspace:
        return {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE};
    case KeyCode::Delete:
        return {SDLK_DELETE, SDL_SCANCODE_DELETE};
    case KeyCode::LeftShift:
        return {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT};
    case KeyCode::RightShift:
        return {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT};
    case KeyCode::LeftControl:
        return {SDLK_LCTRL, SDL_SCANCODE_LCTRL};
    case KeyCode::RightControl:
        return {SDLK_RCTRL, SDL_SCANCODE_RCTRL};
    case KeyCode::LeftAlt:
        return {SDLK_LALT, SDL_SCANCODE_LALT};
    case KeyCode::RightAlt:
        return {SDLK_RALT, SDL_SCANCODE_RALT};
    default:
        // A key without an entry yields SDL's unknown values, which callers use as the sign that
        // there is no counterpart.
        return {};
    }
}

} // namespace

std::int32_t SdlTranslation::SdlKey(KeyCode key) {
    return Entry(key).sym;
}

std::int32_t SdlTranslation::SdlScancode(KeyCode key) {
    const SdlKeyEntry entry = Entry(key);
    // With a window SDL knows the player's layout; before one, the US layout stands in.
    const SDL_Scancode mapped =
        entry.sym == SDLK_UNKNOWN ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromKey(entry.sym);
    return mapped != SDL_SCANCODE_UNKNOWN ? mapped : entry.scancode;
}

KeyCode SdlTranslation::Key(std::int32_t sdlKey) {
    // The keypad's Enter means what Return means; everything else is the table read backwards.
    if (sdlKey == SDLK_KP_ENTER) {
        return KeyCode::Return;
    }
    if (sdlKey == SDLK_UNKNOWN) {
        return KeyCode::None;
    }
    // A linear search through Entry, so a key added there is found in both directions without a
    // second table. Index 0 is skipped and the first match wins.
    for (int index = 1; index < kKeyCodeCount; ++index) {
        if (SdlKey(static_cast<KeyCode>(index)) == sdlKey) {
            return static_cast<KeyCode>(index);
        }
    }
    return KeyCode::None;
}

// Drawable pixels per window unit: a 1600x900 window with a 3200x1800 drawable gives (2, 2).
// Without a window, or with an empty size, the ratio is 1, so it is always positive and
// PixelToWindow can divide by it.
Vector2 SdlTranslation::PixelRatio(std::uint32_t windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) {
        return {1.0f, 1.0f};
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) {
        return {1.0f, 1.0f};
    }
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

Vector2 SdlTranslation::WindowToPixel(std::uint32_t windowId, Vector2 window) {
    const Vector2 ratio = PixelRatio(windowId);
    const float height = static_cast<float>(Screen::height());
    // The extra 1 maps the top row to the highest pixel index. At height 1800 and ratio 2, window
    // y 0 becomes 1799 and y 10 becomes 1779.
    return {window.x * ratio.x, height - 1.0f - window.y * ratio.y};
}

Vector2 SdlTranslation::PixelToWindow(std::uint32_t windowId, Vector2 pixel) {
    const Vector2 ratio = PixelRatio(windowId);
    const float height = static_cast<float>(Screen::height());
    // Undoes WindowToPixel step by step: pixel y 1779 at height 1800 and ratio 2 gives (1799 -
    // 1779) / 2 = 10.
    return {pixel.x / ratio.x, (height - 1.0f - pixel.y) / ratio.y};
}

Vector2 SdlTranslation::FingerToPixel(float x, float y) {
    // Fractions span the full height, with no 1 subtracted as for the mouse: y 0.25 at height 1000
    // gives 750.
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

Vector2 SdlTranslation::PixelToFinger(Vector2 pixel) {
    // At least 1, so a screen without a size does not cause a division by zero.
    const float width = static_cast<float>(std::max(Screen::width(), 1));
    const float height = static_cast<float>(std::max(Screen::height(), 1));
    return {pixel.x / width, 1.0f - pixel.y / height};
}

// The order differs from SDL's, which counts the middle button before the right one. Others give
// -1, which callers must check.
int SdlTranslation::MouseButton(std::uint8_t sdlButton) {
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

std::uint8_t SdlTranslation::SdlMouseButton(int button) {
    switch (button) {
    case 0:
        return SDL_BUTTON_LEFT;
    case 1:
        return SDL_BUTTON_RIGHT;
    case 2:
        return SDL_BUTTON_MIDDLE;
    default:
        // SDL numbers its buttons from 1, so 0 can stand for no button.
        return 0;
    }
}

std::optional<GamepadButton> SdlTranslation::PadButton(int sdlButton) {
    // The cast is valid only within our enumeration; SDL buttons past its end come back empty.
    if (sdlButton < 0 || sdlButton >= kGamepadButtonCount) {
        return std::nullopt;
    }
    return static_cast<GamepadButton>(sdlButton);
}

int SdlTranslation::SdlPadButton(GamepadButton button) {
    return static_cast<int>(button);
}

std::optional<GamepadAxis> SdlTranslation::PadAxis(int sdlAxis) {
    if (sdlAxis < 0 || sdlAxis >= kGamepadAxisCount) {
        return std::nullopt;
    }
    return static_cast<GamepadAxis>(sdlAxis);
}

int SdlTranslation::SdlPadAxis(GamepadAxis axis) {
    return static_cast<int>(axis);
}

// Sticks end up in -1..1 with up positive, so a raw LeftY of 32767, fully down, gives -1. Triggers
// keep only the positive half.
float SdlTranslation::PadAxisValue(GamepadAxis axis, std::int16_t sdlValue) {
    const float value = std::clamp(static_cast<float>(sdlValue) / kAxisMax, -1.0f, 1.0f);
    if (IsGamepadTrigger(axis)) {
        return std::max(value, 0.0f);
    }
    return IsY(axis) ? -value : value;
}

std::int16_t SdlTranslation::JoystickAxisValue(GamepadAxis axis, float value) {
    // NaN would pass through clamp unchanged, and lround has no defined result for it.
    if (std::isnan(value)) {
        value = 0.0f;
    }
    if (IsGamepadTrigger(axis)) {
        const float pulled = std::clamp(value, 0.0f, 1.0f);
        // A trigger spans the joystick axis's whole range, with rest at the bottom: 0 gives
        // -32768, 0.5 gives -1 and 1 gives 32767. PadAxisValue reads the controller's range
        // instead, so it does not undo this.
        return static_cast<std::int16_t>(std::lround(-32768.0f + pulled * 65535.0f));
    }
    // Y is negated before scaling, as SDL counts down as positive: LeftY at 1 gives -32767.
    const float stick = std::clamp(IsY(axis) ? -value : value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(stick * kAxisMax));
}

} // namespace engine
