#include "content/hud/HudShortcuts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/ButtonShortcut.h"

namespace content {

namespace {

using engine::KeyCode;

void Bind(engine::SceneObject* control, KeyCode key) {
    if (control) {
        control->AddComponent<game::ButtonShortcut>()->key = key;
    }
}

engine::SceneObject* ChildNamed(engine::SceneObject* parent, const char* name) {
    if (!parent) {
        return nullptr;
    }
    for (engine::Transform* child : parent->transform()->children()) {
        if (child->gameObject()->name() == name) {
            return child->gameObject();
        }
    }
    return nullptr;
}

} // namespace

void HudShortcuts::Attach(const Hud& hud) {
    game::UIManager& manager = *hud.manager;
    Bind(manager.waterImage.Get(), KeyCode::Space);
    Bind(manager.sirenImage.Get(), KeyCode::H);
    Bind(manager.flasherImage.Get(), KeyCode::L);
    Bind(manager.settingsButton.Get(), KeyCode::Escape);
    engine::SceneObject* pauseMenu = ChildNamed(hud.canvas->gameObject(), "Settings Menu");
    Bind(ChildNamed(pauseMenu, "Resume Button"), KeyCode::Escape);
}

} // namespace content
