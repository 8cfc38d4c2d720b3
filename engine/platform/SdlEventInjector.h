#pragma once

#include "engine/input/InputInjector.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>

struct _SDL_Joystick;
union SDL_Event;

namespace engine {

/// Enters device events into SDL's own event queue, in the name of the game's window, so the game's
/// SdlInputSource reads them back as if a person had used the devices: keys (symbol and scancode),
/// mouse motion (window coordinates, relative motion), buttons and wheel, fingers of a stand-in touch
/// screen, and a gamepad. The gamepad is an SDL virtual joystick with the standard controller layout,
/// attached on its first event (or GamepadConnected) and detached on GamepadDisconnected; its buttons
/// and axes are set on the joystick and SDL itself makes the controller events. Enter GamepadConnected
/// a frame before the pad is used: SDL reads a trigger as released until it first moves after the
/// game opened the pad, so a trigger pulled in the frame of the attach is not seen. Events that no device
/// makes (axis overrides, CursorReleased) are dropped with one warning per kind. A finger cancel
/// arrives as a lift, as SDL has no cancel of its own.
class SdlEventInjector final : public InputInjector {
public:
    /// Motor strengths the game last set on the virtual pad, 0..1 (both 0 once a rumble ran out).
    struct Motors {
        float lowFrequency = 0.0f;
        float highFrequency = 0.0f;
    };

    /// `windowId` is SDL's id of the game's window (Window::id()); 0 for none (tests without one).
    /// Starts SDL's event and game controller subsystems (counted by SDL).
    explicit SdlEventInjector(std::uint32_t windowId = 0);
    /// Detaches the virtual pad (the game sees it disconnect) and stops what it started.
    ~SdlEventInjector() override;
    SdlEventInjector(const SdlEventInjector&) = delete;
    SdlEventInjector& operator=(const SdlEventInjector&) = delete;

    void Inject(const InputEvent& event) override;

    /// Whether the virtual pad is attached.
    bool gamepadAttached() const { return pad_ != nullptr; }
    /// The rumble last asked of the virtual pad; none before the first.
    const std::optional<Motors>& motors() const { return motors_; }

private:
    void Push(SDL_Event& event);
    void InjectKey(const InputEvent& event);
    void InjectMouse(const InputEvent& event);
    void InjectFinger(const InputEvent& event);
    void InjectText(const InputEvent& event);
    void InjectPad(const InputEvent& event);
    bool AttachPad();
    void DetachPad();
    void WarnDropped(const InputEvent& event);
    static int OnRumble(void* self, std::uint16_t low, std::uint16_t high);

    std::uint32_t windowId_ = 0;
    bool controllers_ = false;
    Vector2 mouse_{0.0f, 0.0f};
    /// Window coordinates of motion not yet sent: SDL's relative motion is whole units.
    Vector2 motionRemainder_{0.0f, 0.0f};
    std::uint32_t buttonMask_ = 0;
    std::map<int, Vector2> fingers_;
    _SDL_Joystick* pad_ = nullptr;
    std::optional<Motors> motors_;
    std::set<int> warned_;
};

} // namespace engine
