#pragma once

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <set>
#include <vector>

namespace engine {

/// The window's keyboard, mouse, wheel and fingers. Poll drains SDL's event queue and translates:
/// positions to pixels with (0, 0) at the bottom-left (y flipped with Screen::height), SDL's finger ids
/// to the smallest free non-negative numbers, wheel motion to notches. Closing the window asks the
/// current world to quit. Losing the focus releases every held key, button and finger, so nothing
/// stays pressed while the player is in another program. Text the keyboard composes arrives as text
/// events while text input is active (SDL_StartTextInput; phones show their keyboard then).
class SdlInputSource : public InputSource {
public:
    /// Starts SDL's event subsystem (shared with the window, counted by SDL).
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(std::vector<InputEvent>& events) override;
    void SetTextInputActive(bool active) override;

    /// Our key for an SDL key symbol (SDL_Keycode); KeyCode::None for keys the game does not read.
    static KeyCode TranslateKey(std::int32_t sdlKey);

private:
    int FingerSlot(std::int64_t sdlFinger);
    int ReleaseFinger(std::int64_t sdlFinger);
    void ReleaseEverything(std::vector<InputEvent>& events);

    static constexpr std::int64_t kFreeSlot = -1;
    /// Position = our finger id, value = SDL's id or kFreeSlot.
    std::vector<std::int64_t> fingers_;
    std::set<KeyCode> heldKeys_;
    std::set<int> heldButtons_;
    Vector2 mouse_{0.0f, 0.0f};
    bool textInput_ = false;
};

} // namespace engine
