#pragma once

#include "engine/core/Component.h"

namespace traffic {

/// A signal that cycles green, yellow, red on scaled time. Lights of one crossing share durations
/// and differ by `startTime`, so their phases never let crossing lanes through together.
class TrafficLight final : public engine::Component {
public:
    enum class LightState { Green, Yellow, Red };

    /// Seconds of each phase; a phase of 0 or less is skipped.
    float greenTime = 10.0f;
    float yellowTime = 3.0f;
    float redTime = 13.0f;
    /// Seconds into the cycle the light starts at.
    float startTime = 0.0f;

    LightState state() const;
    /// Cars may pass only on green.
    bool letsThrough() const { return state() == LightState::Green; }
    /// Jumps to the start of a phase; the cycle goes on from there.
    void SetState(LightState state);
    /// Seconds of a whole cycle.
    float cycleTime() const;

    void Update() override;

private:
    /// Scaled seconds run since creation, moved by SetState; the cycle position adds `startTime`.
    float clock_ = 0.0f;
};

} // namespace traffic
