#pragma once

#include "engine/input/KeyCode.h"

namespace game {

/// The developers' keyboard shortcuts: reload the scene (R), force a fail or a win (Y, P), add
/// experience (P), money and levels (M, N), replay or stop the site fly-over (K, O) and the debug
/// actions on L. They are off unless a developer turns them on (`--dev-keys`): on a desktop the same
/// keys are player controls (R back on the road, L flashers), and the cheats are no part of a
/// player's game.
class DevShortcuts {
public:
    /// Whether the shortcuts answer; off by default.
    static bool Enabled();
    static void SetEnabled(bool enabled);
    /// `key` went down this frame and the shortcuts are on.
    static bool KeyDown(engine::KeyCode key);
    /// `key` is held and the shortcuts are on.
    static bool Key(engine::KeyCode key);
};

} // namespace game
