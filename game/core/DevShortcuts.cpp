/*
 * Gates keyboard queries behind one process-wide flag; while it is off, both key checks return
 * false without asking the input system.
 */
#include "game/core/DevShortcuts.h"

#include "engine/input/Input.h"

namespace game {

namespace {

bool enabled = false;

} // namespace

bool DevShortcuts::Enabled() {
    return enabled;
}

void DevShortcuts::SetEnabled(bool value) {
    enabled = value;
}

bool DevShortcuts::KeyDown(engine::KeyCode key) {
    return enabled && engine::Input::GetKeyDown(key);
}

bool DevShortcuts::Key(engine::KeyCode key) {
    return enabled && engine::Input::GetKey(key);
}

} // namespace game
