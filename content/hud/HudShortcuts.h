#pragma once

#include "content/hud/HudBuilder.h"

namespace content {

/// The keys of the mission HUD's controls: Space the water, H the siren, L the flashers, Esc the
/// pause menu and, inside it, resume. The truck and hose buttons answer F and G themselves.
class HudShortcuts {
public:
    /// Puts a shortcut on each of `hud`'s controls that has a key.
    static void Attach(const Hud& hud);
};

} // namespace content
