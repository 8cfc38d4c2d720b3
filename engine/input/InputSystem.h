#pragma once

#include "engine/core/World.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptedInput;

/// The world's input: polls its sources at the start of every frame (before fixed steps and
/// updates), latches the result for the whole frame and advances the named axes. Axes glide on
/// unscaled time, so a paused game (time scale 0) still reads its controls. Game code reads it
/// through the static Input facade.
class InputSystem : public WorldService {
public:
    /// Registers the frame-start hook and the standard axes and buttons (see DefineAxis).
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Adds a device; it is polled from the next frame on, after the sources added before it.
    InputSource& AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(const InputSource& source);
    /// The scripted source, added on first use.
    ScriptedInput& scripted();

    /// Adds or replaces the axis or button of that name. Standard ones: "Horizontal" (A/D, arrows,
    /// left stick x), "Vertical" (S/W, arrows, left stick y), the stronger of keys and stick winning;
    /// "Fire1" (left mouse, left Ctrl), "Fire2" (right mouse, left Alt), "Fire3" (middle mouse, left
    /// Shift), "Jump" (Space), "Submit" (Return, pad A), "Cancel" (Escape, pad B), "Mouse X" /
    /// "Mouse Y" (pointer motion × 0.1), "Mouse ScrollWheel" (notches × 0.1), "Look X" / "Look Y"
    /// (right stick), "Throttle" (right trigger, 0..1), "Brake" (left trigger, 0..1), "Navigate X" /
    /// "Navigate Y" (D-pad and left stick without glide, for moving a menu's focus). Pad axes are read
    /// past their dead zones, y up positive.
    void DefineAxis(InputAxis axis);
    /// The axis of that name; null when there is none (nothing is logged).
    const InputAxis* FindAxis(std::string_view name) const;

    /// A widget starts wanting typed text (a focused text field). While at least one does, every
    /// source is told so, and sources added later are told as they arrive.
    void AcquireTextInput();
    /// Ends one AcquireTextInput; the sources hear when the last one ends.
    void ReleaseTextInput();
    /// Some widget wants typed text.
    bool textInputActive() const { return textInputUsers_ > 0; }

    /// Captures the mouse (hidden, motion only) or lets it go; every source hears of a change, and
    /// sources added later are told as they arrive. A source may end the capture itself (focus lost).
    void SetMouseCaptured(bool captured);
    bool mouseCaptured() const { return state_.mouseCaptured(); }
    /// Passes a rumble request (strengths clamped to 0..1, seconds at least 0) to every source.
    void RumbleGamepad(float lowFrequency01, float highFrequency01, float seconds);

    /// This frame's latched devices.
    const InputState& state() const { return state_; }

    /// Smoothed axis value; 0 with one warning per unknown name.
    float GetAxis(std::string_view name);
    /// Unsmoothed axis value; 0 with one warning per unknown name.
    float GetAxisRaw(std::string_view name);
    /// Button held / pressed this frame / released this frame; false with one warning per unknown name.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);

private:
    void Latch();
    const InputAxis* Lookup(std::string_view name);

    World& world_;
    World::HookId hook_ = 0;
    std::vector<std::unique_ptr<InputSource>> sources_;
    ScriptedInput* scripted_ = nullptr;
    std::vector<InputAxis> axes_;
    InputState state_;
    int textInputUsers_ = 0;
    std::set<std::string, std::less<>> warned_;
};

} // namespace engine
