#pragma once

#include "autoplay/player/AutoplayHands.h"
#include "autoplay/player/AutoplayPacer.h"

#include <string>

namespace content {

/// Hands on a touch screen: taps on widgets, the on-screen joystick dragged by a finger, the view
/// turned by a swipe that starts on the "CameraControl" area (lifted and put down again near the
/// edge of its reach), the truck driven by holding the HUD's pedal and steering buttons. Everything
/// goes through the pacer.
class AutoplayTouchHands final : public AutoplayHands {
public:
    /// One finger per job, so a tap never lifts the stick, the swipe or a pedal.
    static constexpr int kStickFinger = 1;
    static constexpr int kLookFinger = 2;
    static constexpr int kTapFinger = 3;
    static constexpr int kPedalFinger = 4;
    static constexpr int kSteerFinger = 5;

    explicit AutoplayTouchHands(AutoplayPacer& pacer) : pacer_(pacer) {}

    bool Press(const engine::Ref<engine::SceneObject>& widget) override;
    void Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) override;
    void ReleaseStick() override;
    void Drag(float mouseX, float mouseY = 0.0f) override;
    void ReleaseDrag() override;
    void Drive(const AutoplayDriver::Keys& keys) override;
    void LetGo() override;
    void Advance(float seconds) override;
    std::string missing() const override { return missing_; }

private:
    /// A finger held on one widget (a pedal, a steering button), or lifted.
    struct Held {
        int fingerId = 0;
        engine::Ref<engine::SceneObject> on;
    };
    /// Moves `held` onto `widget` (or lifts it for none), one change at a time.
    void HoldOn(Held& held, const engine::Ref<engine::SceneObject>& widget);
    /// A spot on the screen where the topmost widget is tagged "CameraControl", if any.
    static bool LookSpot(engine::Vector2& spot);

    AutoplayPacer& pacer_;
    bool stickDown_ = false;
    engine::Vector2 stickAt_{0.0f, 0.0f};
    bool lookDown_ = false;
    engine::Vector2 lookFrom_{0.0f, 0.0f};
    engine::Vector2 lookAt_{0.0f, 0.0f};
    Held pedal_{kPedalFinger, nullptr};
    Held steer_{kSteerFinger, nullptr};
    float frame_s_ = 1.0f / 60.0f;
    std::string missing_;
};

} // namespace content
