/*
 * Ties analytics start-up to a component's Start, logging the object's name first.
 */
#include "game/services/AnalyticsInit.h"

#include "engine/core/Log.h"
#include "packages/analytics/Analytics.h"

namespace game {

void AnalyticsInit::Start() {
    engine::Log::Info(name());
    analytics::Analytics::Initialize();
}

} // namespace game
