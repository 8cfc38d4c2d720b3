/*
 * Logs the object's name, then initialises the analytics service when its scene starts.
 */
#include "game/services/AnalyticsInit.h"

#include "engine/core/Log.h"
#include "packages/analytics/Analytics.h"

namespace game {

void AnalyticsInit::Start() {
    engine::Log::Debug(name());
    analytics::Analytics::Initialize();
}

} // namespace game
