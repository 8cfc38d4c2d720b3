/*
 * Counts and logs app opens for a client whose key was accepted; otherwise Connect does nothing.
 */
#include "packages/attribution/AttributionClient.h"

#include "engine/core/Log.h"

namespace attribution {

void AttributionClient::Connect() {
    if (!keyAccepted_) {
        return;
    }
    ++opensReported_;
    engine::Log::Debug("Attribution: app open reported ({} this run)", opensReported_);
}

} // namespace attribution
