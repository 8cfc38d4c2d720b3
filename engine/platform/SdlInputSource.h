#pragma once

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct _SDL_GameController;
union SDL_Event;

namespace engine {

/// The window's keyboard, mouse, wheel, fingers and game controllers. Poll drains SDL's event queue
/// and translates (see SdlTranslation): positions to pixels with (0, 0) at the bottom-left (y
/// flipped with Screen::height), SDL's finger ids to the smallest free non-negative numbers, wheel
/// motion to notches, pad sticks to -1..1 with y up and triggers to 0..1. Pads are opened as they
/// are plugged in (and those present at the first Poll), each logging one line, and a pad that
/// holds a button or a deflected stick when it is opened reports it (a trigger only once it moves:
/// SDL trusts no trigger reading before that). Closing the window asks the
/// current world to quit. Losing the focus releases every held key, button and finger, so nothing
/// stays pressed while the player is in another program, and lets a captured mouse go. Text the
/// keyboard composes arrives as text events while text input is active (SDL_StartTextInput; phones
/// show their keyboard then). Pad events arrive even without the focus, so a pad driven by a test
/// or a tool works in an unfocused window.
class SdlInputSource : public InputSource {
public:
    /// Starts SDL's event and game controller subsystems (shared with the window, counted by SDL);
    /// without controller support it logs one line and reads no pads.
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(std::vector<InputEvent>& events) override;
    void SetTextInputActive(bool active) override;
    /// Relative mouse mode: SDL hides the pointer and reports motion only.
    void SetMouseCaptured(bool captured) override;
    /// Every open pad with motors rumbles (SDL_GameControllerRumble).
    void Rumble(float lowFrequency01, float highFrequency01, float seconds) override;

    /// Our key for an SDL key symbol (SDL_Keycode); KeyCode::None for keys the game does not read.
    static KeyCode TranslateKey(std::int32_t sdlKey);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::string name;
    };

    /// Appends what one SDL event means to the game, if anything.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void OnWindow(const SDL_Event& event, std::vector<InputEvent>& events);
    /// Key presses and releases; a release of a key we never saw pressed is dropped.
    void OnKey(const SDL_Event& event, std::vector<InputEvent>& events);
    void OnMouseMotion(const SDL_Event& event, std::vector<InputEvent>& events);
    void OnMouseButton(const SDL_Event& event, std::vector<InputEvent>& events);
    /// Finger down, motion and up; motion and up of a finger without a slot are dropped.
    void OnFinger(const SDL_Event& event, std::vector<InputEvent>& events);
    /// Pad buttons and axes, from pads we have open only.
    void OnPad(const SDL_Event& event, std::vector<InputEvent>& events);
    int FingerSlot(std::int64_t sdlFinger);
    int ReleaseFinger(std::int64_t sdlFinger);
    void ReleaseEverything(std::vector<InputEvent>& events);
    /// Opens the controller at SDL's device index unless it is open already.
    void OpenPad(int deviceIndex, std::vector<InputEvent>& events);
    void ClosePad(std::int32_t instanceId, std::vector<InputEvent>& events);

    static constexpr std::int64_t kFreeSlot = -1;
    /// Position = our finger id, value = SDL's id or kFreeSlot.
    std::vector<std::int64_t> fingers_;
    std::set<KeyCode> heldKeys_;
    std::set<int> heldButtons_;
    Vector2 mouse_{0.0f, 0.0f};
    bool textInput_ = false;
    bool captured_ = false;
    bool controllers_ = false;
    bool scanned_ = false;
    /// By SDL's instance id, which is also the pad's gamepadId in our events.
    std::map<std::int32_t, Pad> pads_;
};

} // namespace engine
