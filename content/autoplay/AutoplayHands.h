#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <set>

namespace engine {
class ScriptedInput;
}

namespace content {

/// The built-in player's fingers and keys. Everything goes through the world's scripted input, so
/// the game sees touches, taps and key presses exactly as from a person: a widget is pressed by a
/// tap on its screen rectangle, so a hidden or covered one cannot be pressed; the stick is dragged
/// by a finger; the view is turned by dragging the mouse (the camera ignores the mouse while any
/// finger is down, so the stick must be up meanwhile).
class AutoplayHands {
public:
    /// Finger ids; a tap uses its own so it never lifts the stick or the look finger.
    static constexpr int kStickFinger = 1;
    static constexpr int kTapFinger = 3;

    explicit AutoplayHands(engine::ScriptedInput& input) : input_(input) {}

    /// Taps the centre of `widget`'s screen rectangle when the widget is active and topmost there;
    /// false (nothing tapped) otherwise.
    bool Press(const engine::Ref<engine::SceneObject>& widget);
    /// True when a tap at the centre of `widget` would reach it.
    static bool CanPress(const engine::Ref<engine::SceneObject>& widget);

    /// Holds the stick of `stick` (the joystick's base) deflected by `deflection` (x right, y up,
    /// length at most 1, in halves of the base's width), putting the finger down first when it is up.
    void Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection);
    /// Lifts the stick finger, if down.
    void ReleaseStick();

    /// Drags the view with the mouse: button 0 held at the screen's look spot, "Mouse X" set to
    /// `mouseX` (positive turns right) and "Mouse Y" to `mouseY` (positive tilts up) for this frame.
    void Drag(float mouseX, float mouseY = 0.0f);
    /// Lets the mouse button go, if held.
    void ReleaseDrag();
    /// Presses `key` for one frame.
    void TapKey(engine::KeyCode key);

    /// Keeps `key` held (or released) from next frame on.
    void Hold(engine::KeyCode key, bool held);
    /// Releases every key, the stick and the mouse.
    void LetGo();

private:
    engine::ScriptedInput& input_;
    bool stickDown_ = false;
    engine::Vector2 stickAt_{0.0f, 0.0f};
    bool mouseDown_ = false;
    std::set<engine::KeyCode> held_;
};

} // namespace content
