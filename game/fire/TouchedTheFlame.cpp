/*
 * Provides a parameterless handler that only writes a debug message.
 */
#include "game/fire/TouchedTheFlame.h"

#include "engine/core/Log.h"

namespace Cindral {

void TouchedTheFlame::TouchedTheFlameOuch() {
    engine::Log::Debug("Ouch, object touched the flame");
}

} // namespace Cindral
