#pragma once

#include "engine/core/Component.h"

namespace game {

/// Reports to the attribution service, under the game's API key from the services settings, that the
/// game was opened: at start and whenever it comes back from a pause.
class AttributionInit : public engine::Component {
public:
    void Start() override;
    /// Connects again on resume; pausing does nothing.
    void OnApplicationPause(bool paused) override;

    /// Gets the attribution service for the API key and connects it.
    void AttributionConnect();
};

} // namespace game
