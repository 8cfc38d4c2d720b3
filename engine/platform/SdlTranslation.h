#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <optional>

namespace engine {

/// SDL's device values and ours, both ways: the source reads SDL's events through it and the
/// injector writes them, so the two share one table of keys, buttons and axes and one idea of where
/// a point is. Our points are drawable pixels with (0, 0) at the bottom-left of the current Screen;
/// SDL's are window coordinates from the top-left (fewer than pixels on high-density screens).
class SdlTranslation {
public:
    /// Our key for an SDL key symbol (SDL_Keycode); KeyCode::None for keys the game does not read.
    static KeyCode Key(std::int32_t sdlKey);
    /// The SDL key symbol for our key; SDLK_UNKNOWN (0) for KeyCode::None or a value out of range.
    static std::int32_t SdlKey(KeyCode key);
    /// The SDL_Scancode of that key: where the window's keyboard layout puts it, or on a US layout
    /// when SDL knows no layout yet; SDL_SCANCODE_UNKNOWN (0) for KeyCode::None.
    static std::int32_t SdlScancode(KeyCode key);

    /// Drawable pixels per window coordinate of that SDL window; (1, 1) without one.
    static Vector2 PixelRatio(std::uint32_t windowId);
    /// A window point (top-left origin) as our pixel.
    static Vector2 WindowToPixel(std::uint32_t windowId, Vector2 window);
    /// Our pixel as a window point (top-left origin); the inverse of WindowToPixel.
    static Vector2 PixelToWindow(std::uint32_t windowId, Vector2 pixel);
    /// A finger's point normalised to the window (0..1, top-left origin) as our pixel.
    static Vector2 FingerToPixel(float x, float y);
    /// Our pixel as a normalised finger point; the inverse of FingerToPixel.
    static Vector2 PixelToFinger(Vector2 pixel);

    /// 0 left, 1 right, 2 middle for SDL's button number; -1 for the others.
    static int MouseButton(std::uint8_t sdlButton);
    /// SDL's button number for ours (0..2); 0 (no button) otherwise.
    static std::uint8_t SdlMouseButton(int button);

    /// Our button for an SDL_GameControllerButton; none for those the game does not read.
    static std::optional<GamepadButton> PadButton(int sdlButton);
    /// The SDL_GameControllerButton for ours.
    static int SdlPadButton(GamepadButton button);
    /// Our axis for an SDL_GameControllerAxis; none for an unknown one.
    static std::optional<GamepadAxis> PadAxis(int sdlAxis);
    /// The SDL_GameControllerAxis for ours.
    static int SdlPadAxis(GamepadAxis axis);
    /// A game controller's axis reading (sticks -32768..32767 with y down, triggers 0..32767) as
    /// ours: sticks -1..1 with y up, triggers 0..1.
    static float PadAxisValue(GamepadAxis axis, std::int16_t sdlValue);
    /// Ours as the raw value of a joystick axis that SDL maps straight to that controller axis: sticks
    /// with y down, triggers spread over the whole range (rest at -32768), as SDL reads a trigger.
    static std::int16_t JoystickAxisValue(GamepadAxis axis, float value);
};

} // namespace engine
