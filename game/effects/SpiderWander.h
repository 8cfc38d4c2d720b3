#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace game {

class SpiderController;

/// A creature's own driver for the spider on the same object: it ambles ahead, drifting to one side
/// or the other for a few seconds at a time, and turns back towards where it started once it has
/// strayed too far. It takes the controller off the keyboard at start.
class SpiderWander : public engine::Component {
public:
    /// Ahead axis while walking, 0..1 (the controller's speed is per axis unit).
    float pace = 0.3f;
    /// Largest sideways axis of a drift, 0..1; it turns the walk into a curve.
    float drift = 0.1f;
    /// Seconds between new drifts.
    float driftInterval_s = 4.0f;
    /// Metres from its start beyond which it heads back.
    float homeRadius = 6.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<SpiderController> controller_;
    engine::Vector3 home_{0.0f};
    float side_ = 0.0f;
    float untilDrift_s_ = 0.0f;
};

} // namespace game
