#pragma once

#include "content/hud/HudBuilder.h"

namespace content {

/// The keys and gamepad buttons of the mission HUD's controls: Space or the right shoulder (or the
/// left mouse button with the pointer captured) the water, H or Y the siren, L or B the flashers, Esc
/// or Start the pause menu and, inside it, resume. The truck and hose buttons answer F/A and G/X
/// themselves.
class HudShortcuts {
public:
    /// Puts a shortcut on each of `hud`'s controls that has a key.
    static void Attach(const Hud& hud);
};

} // namespace content
