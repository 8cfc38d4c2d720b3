#pragma once

#include "engine/core/Component.h"

namespace game {

/// Starts the analytics service when its scene starts.
class AnalyticsInit : public engine::Component {
public:
    /// Logs its object's name, then initialises analytics.
    void Start() override;
};

} // namespace game
