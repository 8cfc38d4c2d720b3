#pragma once

#include "game/core/DevShortcuts.h"

namespace testing_support {

/// Turns the developers' shortcuts on for as long as it lives, as `--dev-keys` does for the game.
class DevShortcutsOn {
public:
    DevShortcutsOn() { game::DevShortcuts::SetEnabled(true); }
    ~DevShortcutsOn() { game::DevShortcuts::SetEnabled(false); }
    DevShortcutsOn(const DevShortcutsOn&) = delete;
    DevShortcutsOn& operator=(const DevShortcutsOn&) = delete;
};

} // namespace testing_support
