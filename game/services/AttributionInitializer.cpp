/*
 * Connects to the attribution service at start and again when a pause ends; the pause callback
 * receives false on resume, and true is ignored.
 */
#include "game/services/AttributionInitializer.h"

#include "game/services/ServicesSettings.h"
#include "packages/attribution/Attribution.h"

namespace game {

void AttributionInitializer::Start() {
    AttributionConnect();
}

void AttributionInitializer::OnApplicationPause(bool paused) {
    if (!paused) {
        AttributionConnect();
    }
}

void AttributionInitializer::AttributionConnect() {
    attribution::Attribution::GetInstance(ServicesSettings::Current().attributionApiKey).Connect();
}

} // namespace game
