#pragma once

#include "engine/core/Ref.h"
#include "game/missions/FiredObject.h"

namespace game {

/// One mission: how many burning objects must be put out at which site.
struct Quest {
    /// Burning objects to put out to win.
    int iterations = 0;
    /// The mission's site, filled in when the mission starts.
    engine::Ref<FiredObject> firedObject;
};

} // namespace game
