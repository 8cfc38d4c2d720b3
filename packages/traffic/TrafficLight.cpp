/*
 * Derives the light's phase from a running clock instead of storing it, so durations and startTime
 * can change at any time and state() follows.
 */
#include "packages/traffic/TrafficLight.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace traffic {

namespace {
float Phase(float seconds) {
    return std::max(seconds, 0.0f);
}
} // namespace

float TrafficLight::cycleTime() const {
    return Phase(greenTime) + Phase(yellowTime) + Phase(redTime);
}

// With phases of 10, 3 and 13 seconds, t = 11 is yellow and t = 13 is red. A cycle without any
// length stays red, which holds cars.
TrafficLight::LightState TrafficLight::state() const {
    const float cycle = cycleTime();
    if (cycle <= 0.0f) {
        return LightState::Red;
    }
    const float t = engine::Mathf::Repeat(clock_ + startTime, cycle);
    if (t < Phase(greenTime)) {
        return LightState::Green;
    }
    if (t < Phase(greenTime) + Phase(yellowTime)) {
        return LightState::Yellow;
    }
    return LightState::Red;
}

void TrafficLight::SetState(LightState state) {
    float phaseStart = 0.0f;
    if (state != LightState::Green) {
        phaseStart += Phase(greenTime);
    }
    if (state == LightState::Red) {
        phaseStart += Phase(yellowTime);
    }
    // state() adds startTime back, so it is subtracted here; a negative clock is wrapped there.
    clock_ = phaseStart - startTime;
}

void TrafficLight::Update() {
    const float cycle = cycleTime();
    if (cycle > 0.0f) {
        clock_ = engine::Mathf::Repeat(clock_ + engine::Time::deltaTime(), cycle);
    }
}

} // namespace traffic
