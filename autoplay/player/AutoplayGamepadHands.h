#pragma once

#include "autoplay/player/AutoplayHands.h"
#include "autoplay/player/AutoplayPacer.h"
#include "engine/input/Gamepad.h"

#include <string>

namespace content {

/// Hands on a gamepad: menus by moving the focus with the D-pad to the control and pressing A,
/// walking and steering with the left stick, the view turned by the right stick, the right trigger
/// for throttle and the left one for brake and reverse, A for the truck, X for the hose and the right
/// shoulder for the water. Sticks and triggers go to a target and stay there until the wish changes
/// enough to be worth a new one. Everything goes through the pacer, the pad's arrival first.
class AutoplayGamepadHands final : public AutoplayHands {
public:
    explicit AutoplayGamepadHands(AutoplayPacer& pacer);

    bool Press(const engine::Ref<engine::SceneObject>& widget) override;
    bool Act(Action action, const engine::Ref<engine::SceneObject>& button) override;
    void Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) override;
    void ReleaseStick() override;
    void Drag(float mouseX, float mouseY = 0.0f) override;
    void ReleaseDrag() override;
    void Drive(const AutoplayDriver::Keys& keys) override;
    void LetGo() override;
    void Advance(float seconds) override;
    std::string missing() const override { return missing_; }

private:
    /// A stick's or trigger's raw position as last sent.
    struct Stick2 {
        engine::GamepadAxis x;
        engine::GamepadAxis y;
        engine::Vector2 at{0.0f, 0.0f};
    };

    void Tap(engine::GamepadButton button);
    /// Sends `stick` to `target` (raw values) as one change, unless it is there already.
    void MoveStick(Stick2& stick, engine::Vector2 target);
    void MoveTrigger(engine::GamepadAxis trigger, float& at, float target);

    AutoplayPacer& pacer_;
    Stick2 left_{engine::GamepadAxis::LeftX, engine::GamepadAxis::LeftY};
    Stick2 right_{engine::GamepadAxis::RightX, engine::GamepadAxis::RightY};
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    float frame_s_ = 1.0f / 60.0f;
    std::string missing_;
};

} // namespace content
