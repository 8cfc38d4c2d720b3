#pragma once

#include "autoplay/player/AutoplayHands.h"
#include "engine/input/KeyCode.h"

#include <set>

namespace engine {
class ScriptedInput;
}

namespace content {

/// The built-in player's own mix (`--input any`): fingers for taps and the stick, the mouse button
/// with the "Mouse X"/"Mouse Y" axes set directly for the view, keys for the truck, through the
/// world's scripted input and at machine speed. The view's drag leaves the stick up, since the
/// camera ignores the mouse while any finger is down.
class AutoplayScriptedHands final : public AutoplayHands {
public:
    /// Finger ids; a tap uses its own so it never lifts the stick.
    static constexpr int kStickFinger = 1;
    static constexpr int kTapFinger = 3;

    explicit AutoplayScriptedHands(engine::ScriptedInput& input) : input_(input) {}

    bool Press(const engine::Ref<engine::SceneObject>& widget) override;
    /// Leaving the truck is the F key.
    bool Act(Action action, const engine::Ref<engine::SceneObject>& button) override;
    void Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) override;
    void ReleaseStick() override;
    void Drag(float mouseX, float mouseY = 0.0f) override;
    void ReleaseDrag() override;
    void Drive(const AutoplayDriver::Keys& keys) override;
    void LetGo() override;

private:
    /// Keeps `key` held (or released) from next frame on.
    void Hold(engine::KeyCode key, bool held);

    engine::ScriptedInput& input_;
    bool stickDown_ = false;
    engine::Vector2 stickAt_{0.0f, 0.0f};
    bool mouseDown_ = false;
    std::set<engine::KeyCode> held_;
};

} // namespace content
