#pragma once

#include "autoplay/player/AutoplayDriver.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

#include <string>

namespace content {

/// The built-in player's hands: what it wants done, said in the game's terms (press this widget,
/// push the stick this way, turn the view, these pedals), done by one device's events. Each device
/// has its own hands; none calls into the game to act, so a widget that is hidden or covered
/// cannot be pressed and the game sees only what a person's device would send.
class AutoplayHands {
public:
    /// The HUD's actions that a device may do by a key or a pad button instead of a tap: getting in
    /// the truck, out of it, taking the hose, water on or off.
    enum class Action { Truck, Leave, Hose, Water };

    virtual ~AutoplayHands() = default;

    /// Presses the menu or HUD widget at the centre of its screen rectangle; false (nothing done)
    /// when a press there would not reach it.
    virtual bool Press(const engine::Ref<engine::SceneObject>& widget) = 0;
    /// Does `action`, whose HUD button is `button`; false when it cannot be done now.
    virtual bool Act(Action /*action*/, const engine::Ref<engine::SceneObject>& button) {
        return Press(button);
    }

    /// Walks: `stick` (the joystick's base) deflected by `deflection` (x right, y up, length at most
    /// 1, in halves of the base's width), or the device's own way of walking that way.
    virtual void Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) = 0;
    /// Stops walking.
    virtual void ReleaseStick() = 0;

    /// Turns the view for this frame by what "Mouse X" `mouseX` (positive turns right) and "Mouse Y"
    /// `mouseY` (positive tilts up) would turn it while the view is held.
    virtual void Drag(float mouseX, float mouseY = 0.0f) = 0;
    /// Stops turning the view.
    virtual void ReleaseDrag() = 0;

    /// Holds the truck's throttle, brake and steering as `keys` says from now on.
    virtual void Drive(const AutoplayDriver::Keys& keys) = 0;

    /// Releases everything held.
    virtual void LetGo() = 0;
    /// One frame of `seconds` has passed; paced hands hand over what is due.
    virtual void Advance(float /*seconds*/) {}

    /// What the game lacks for these hands to play (a control the HUD does not show); empty when
    /// nothing is missing.
    virtual std::string missing() const { return {}; }

    /// True when a press at the centre of `widget` would reach it.
    static bool CanPress(const engine::Ref<engine::SceneObject>& widget);
    /// The centre of `widget`'s screen rectangle, when it is shown.
    static bool Centre(const engine::Ref<engine::SceneObject>& widget, engine::Vector2& centre);
};

} // namespace content
