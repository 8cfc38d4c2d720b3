/*
 * Turns the player's wishes into touch events handed to the pacer. New touches and moves are sent
 * only while the pacer is idle and are otherwise dropped, so callers repeat a request frame after
 * frame until it takes effect. The down flags, last positions and held widgets record what has
 * been sent, which lets each release end exactly the touch that was begun. ReleaseStick,
 * ReleaseDrag and LetGo do not wait for the pacer. Advance supplies the frame length that limits
 * how far Drag may move.
 */
#include "autoplay/player/AutoplayTouchHands.h"

#include "engine/app/Screen.h"
#include "engine/scene/Find.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/firefighter/LimitCameraRotation.h"
#include "game/truck/PedalButton.h"
#include "game/truck/TruckPedals.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace content {

namespace {

using engine::InputEvent;
using engine::Vector2;

/// Spots tried for the swipe, as shares of the screen: above the middle first, clear of the HUD.
constexpr std::array<Vector2, 4> kLookSpots{{{0.5f, 0.7f}, {0.5f, 0.55f}, {0.35f, 0.7f}, {0.65f, 0.7f}}};
/// How far from where it went down the swipe may go before the finger is lifted and put back,
/// as shares of the screen.
constexpr Vector2 kLookReach{0.25f, 0.15f};

// Converts shares to pixels: (0.5, 0.7) on a 1920 by 1080 screen is (960, 756).
Vector2 ScreenShare(Vector2 share) {
    return {share.x * static_cast<float>(engine::Screen::width()),
            share.y * static_cast<float>(engine::Screen::height())};
}

} // namespace

bool AutoplayTouchHands::LookSpot(Vector2& spot) {
    for (const Vector2 share : kLookSpots) {
        const Vector2 at = ScreenShare(share);
        const auto hits = engine::EventSystem::current().RaycastAll(at);
        // Only the topmost hit counts, so a spot where another widget covers the camera area is
        // passed over. When no spot fits, `spot` is left as it was.
        if (!hits.empty() && hits.front().tag == "CameraControl") {
            spot = at;
            return true;
        }
    }
    return false;
}

bool AutoplayTouchHands::Press(const engine::Ref<engine::SceneObject>& widget) {
    Vector2 centre;
    // All conditions are checked before the first event, so a refused tap leaves no finger down
    // and can simply be tried again.
    if (!pacer_.idle() || !CanPress(widget) || !Centre(widget, centre)) {
        return false;
    }
    pacer_.Change(InputEvent::TouchBegan(kTapFinger, centre));
    pacer_.Change(InputEvent::TouchEnded(kTapFinger, centre));
    return true;
}

void AutoplayTouchHands::Stick(const engine::Ref<engine::SceneObject>& stick, Vector2 deflection) {
    Vector2 centre;
    // A stick that has no centre to be found can't be followed, so its finger is lifted, even
    // while the pacer is busy.
    if (!Centre(stick, centre)) {
        ReleaseStick();
        return;
    }
    if (!pacer_.idle()) {
        return;
    }
    if (!stickDown_) {
        // A finger put down while something covers the stick (the loading screen) would drag nothing
        // for as long as it stays down.
        if (!CanPress(stick)) {
            return;
        }
        // Down at the centre, so the move to the deflection is a drag the stick follows.
        pacer_.Change(InputEvent::TouchBegan(kStickFinger, centre));
        stickDown_ = true;
        stickAt_ = centre;
        return;
    }
    const engine::Rect rect = stick->GetComponent<engine::RectTransform>()->screenRect();
    // Full deflection is half the stick's width: on a 200 pixel stick, (0.5, 0) puts the finger 50
    // pixels right of the centre.
    const Vector2 at = centre + deflection * rect.width * 0.5f;
    // Moves of half a pixel or less are skipped, so a steady deflection does not keep the pacer
    // busy.
    if (glm::length(at - stickAt_) > 0.5f) {
        pacer_.FingerTo(kStickFinger, at);
        stickAt_ = at;
    }
}

void AutoplayTouchHands::ReleaseStick() {
    if (stickDown_) {
        pacer_.Change(InputEvent::TouchEnded(kStickFinger, stickAt_));
        stickDown_ = false;
    }
}

void AutoplayTouchHands::Drag(float mouseX, float mouseY) {
    if (!pacer_.idle()) {
        return;
    }
    // The call that puts the finger down turns nothing; its mouse amounts are dropped and turning
    // starts with a later call.
    if (!lookDown_) {
        if (!LookSpot(lookFrom_)) {
            return;
        }
        pacer_.Change(InputEvent::TouchBegan(kLookFinger, lookFrom_));
        lookDown_ = true;
        lookAt_ = lookFrom_;
        return;
    }
    // The view takes "Mouse X" as that many finger pixels times this.
    Vector2 move = Vector2(mouseX, mouseY) * game::LimitCameraRotation::kMouseToFinger;
    // Caps the move at 90% of the human pointer speed for one frame; a limit of 3000 pixels a
    // second would allow 45 pixels in 1/60 s. Longer moves keep their direction, and the rest is
    // not carried over.
    const float most = HumanLimits{}.pointerSpeed_px_s * 0.9f * frame_s_;
    if (glm::length(move) > most) {
        move *= most / glm::length(move);
    }
    const Vector2 to = lookAt_ + move;
    const Vector2 reach = ScreenShare(kLookReach);
    // Reach is measured from where the finger went down, separately for each axis: 480 pixels
    // across and 162 up or down at 1920 by 1080. The move that would cross it is not sent.
    if (std::abs(to.x - lookFrom_.x) > reach.x || std::abs(to.y - lookFrom_.y) > reach.y) {
        // At the edge of its reach: lift, and the next frame puts it down again.
        ReleaseDrag();
        return;
    }
    if (glm::length(move) > 0.0f) {
        pacer_.FingerTo(kLookFinger, to);
        lookAt_ = to;
    }
}

void AutoplayTouchHands::ReleaseDrag() {
    if (lookDown_) {
        pacer_.Change(InputEvent::TouchEnded(kLookFinger, lookAt_));
        lookDown_ = false;
    }
}

void AutoplayTouchHands::HoldOn(Held& held, const engine::Ref<engine::SceneObject>& widget) {
    // Equal also covers no widget wanted and none held.
    if (held.on == widget || !pacer_.idle()) {
        return;
    }
    // Changing widgets takes two calls: going from accelerator to brake lifts the finger now, and
    // a later call with an idle pacer presses the brake.
    if (held.on) {
        pacer_.Change(InputEvent::TouchEnded(held.fingerId, Vector2(0.0f)));
        held.on = nullptr;
        return;
    }
    Vector2 centre;
    if (widget && CanPress(widget) && Centre(widget, centre)) {
        pacer_.Change(InputEvent::TouchBegan(held.fingerId, centre));
        held.on = widget;
    }
}

void AutoplayTouchHands::Drive(const AutoplayDriver::Keys& keys) {
    const game::TruckPedals* pedals = engine::Find::ObjectOfType<game::TruckPedals>();
    if (!pedals || !pedals->accelerate || !pedals->brake || !pedals->steerLeft || !pedals->steerRight) {
        // Missing buttons are reported only when a key asks for them, so standing idle without the
        // HUD is no failure.
        if (keys.forward || keys.back || keys.left || keys.right) {
            missing_ =
                "the driving HUD shows no pedal and steering buttons (game::TruckPedals) to drive by touch";
        }
        return;
    }
    const auto widget = [](const engine::Ref<game::PedalButton>& button) {
        return engine::Ref<engine::SceneObject>(button->gameObject());
    };
    // Forward wins over back, and left over right, because each finger can hold only one button.
    const engine::Ref<engine::SceneObject> pedal = keys.forward ? widget(pedals->accelerate)
                                                   : keys.back  ? widget(pedals->brake)
                                                                : nullptr;
    const engine::Ref<engine::SceneObject> steer = keys.left    ? widget(pedals->steerLeft)
                                                   : keys.right ? widget(pedals->steerRight)
                                                                : nullptr;
    // Both fingers share the pacer, so if the pedal change leaves it busy, the steering change
    // waits for a later call.
    HoldOn(pedal_, pedal);
    HoldOn(steer_, steer);
}

void AutoplayTouchHands::LetGo() {
    ReleaseStick();
    ReleaseDrag();
    // The tap finger needs no lifting here, since Press sends its down and up together.
    for (Held* held : {&pedal_, &steer_}) {
        if (held->on) {
            pacer_.Change(InputEvent::TouchEnded(held->fingerId, Vector2(0.0f)));
            held->on = nullptr;
        }
    }
}

void AutoplayTouchHands::Advance(float seconds) {
    // A frame of zero length keeps the previous value; otherwise Drag's cap would be zero and the
    // view could not turn.
    if (seconds > 0.0f) {
        frame_s_ = seconds;
    }
    pacer_.Advance(seconds);
}

} // namespace content
