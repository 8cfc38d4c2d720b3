#pragma once

#include "autoplay/player/AutoplayHands.h"
#include "autoplay/player/AutoplayPacer.h"
#include "engine/input/KeyCode.h"

#include <set>

namespace content {

/// Hands on a keyboard and a mouse: menus and HUD buttons by moving the pointer onto them and
/// clicking, walking and driving with W A S D, the view turned by holding the left button on the 3D
/// view and moving the mouse (lifted and put back when the pointer nears the edge of that area), F
/// for the truck, G for the hose and Space for the water. Everything goes through the pacer.
class AutoplayKeyboardMouseHands final : public AutoplayHands {
public:
    explicit AutoplayKeyboardMouseHands(AutoplayPacer& pacer) : pacer_(pacer) {}

    bool Press(const engine::Ref<engine::SceneObject>& widget) override;
    bool Act(Action action, const engine::Ref<engine::SceneObject>& button) override;
    void Stick(const engine::Ref<engine::SceneObject>& stick, engine::Vector2 deflection) override;
    void ReleaseStick() override;
    void Drag(float mouseX, float mouseY = 0.0f) override;
    void ReleaseDrag() override;
    void Drive(const AutoplayDriver::Keys& keys) override;
    void LetGo() override;
    void Advance(float seconds) override;

private:
    /// Moves the keys held toward `wanted`, one change at a time so the latest wish is what goes next.
    void HoldOnly(const std::set<engine::KeyCode>& wanted);
    void TapKey(engine::KeyCode key);

    AutoplayPacer& pacer_;
    std::set<engine::KeyCode> held_;
    bool buttonDown_ = false;
    float frame_s_ = 1.0f / 60.0f;
};

} // namespace content
