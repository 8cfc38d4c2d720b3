/*
 * Connects to the attribution service through one helper shared by Start and resuming, reading the
 * API key from the settings at each call.
 */
#include "game/services/AttributionInit.h"

#include "game/services/ServicesSettings.h"
#include "packages/attribution/Attribution.h"

namespace game {

void AttributionInit::Start() {
    AttributionConnect();
}

void AttributionInit::OnApplicationPause(bool paused) {
    if (!paused) {
        AttributionConnect();
    }
}

void AttributionInit::AttributionConnect() {
    attribution::Attribution::GetInstance(ServicesSettings::Current().attributionApiKey).Connect();
}

} // namespace game
