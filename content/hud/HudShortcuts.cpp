#include "content/hud/HudShortcuts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/ButtonShortcut.h"

namespace content {

namespace {

using engine::GamepadButton;
using engine::KeyCode;

/// `control`'s key and pad button; a control not built has none.
game::ButtonShortcut* Bind(engine::SceneObject* control, KeyCode key, GamepadButton button) {
    if (!control) {
        return nullptr;
    }
    auto* shortcut = control->AddComponent<game::ButtonShortcut>();
    shortcut->key = key;
    shortcut->gamepadButton = button;
    return shortcut;
}

} // namespace

void HudShortcuts::Attach(const Hud& hud) {
    game::UIManager& manager = *hud.manager;
    // With the hose held and the pointer captured, the left button works the water as in a shooter.
    if (game::ButtonShortcut* water =
            Bind(manager.waterImage.Get(), KeyCode::Space, GamepadButton::RightShoulder)) {
        water->capturedMouseButton = 0;
    }
    Bind(manager.sirenImage.Get(), KeyCode::H, GamepadButton::Y);
    Bind(manager.flasherImage.Get(), KeyCode::L, GamepadButton::B);
    Bind(manager.settingsButton.Get(), KeyCode::Escape, GamepadButton::Start);
    engine::Transform* resume = hud.canvas->transform()->Find("Settings Menu/Resume Button");
    Bind(resume ? resume->gameObject() : nullptr, KeyCode::Escape, GamepadButton::Start);
}

} // namespace content
