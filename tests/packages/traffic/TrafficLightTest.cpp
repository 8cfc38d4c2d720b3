/*
 * Checks that a traffic light runs through green, yellow and red over time, both from a start
 * offset and from a state forced on it. The table pairs an offset and a running time with the
 * expected state, and the forced case looks just before and just after the change.
 */
#include "TrafficScene.h"

namespace {

using traffic::TrafficLight;
using traffic_testing::TrafficTest;

struct CycleCase {
    // Offset into the cycle: 13 with 13.5 seconds run gives 26.5, the same moment as offset 0
    // after 26.5 seconds, when the light is green again.
    float startTime;
    float at;
    TrafficLight::LightState expected;
};

class LightCycle : public TrafficTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(LightCycle, RunsGreenYellowRedFromItsStartTime) {
    auto* light = Make("light")->AddComponent<TrafficLight>();
    // Set before the first frame, so the whole run counts from this offset.
    light->startTime = GetParam().startTime;
    Simulate(GetParam().at);
    EXPECT_EQ(light->state(), GetParam().expected);
    EXPECT_EQ(light->letsThrough(), GetParam().expected == TrafficLight::LightState::Green);
}

using State = TrafficLight::LightState;
INSTANTIATE_TEST_SUITE_P(TrafficLight, LightCycle,
                         ::testing::Values(CycleCase{0, 0.5f, State::Green}, CycleCase{0, 9.5f, State::Green},
                                           CycleCase{0, 10.5f, State::Yellow},
                                           CycleCase{0, 14.0f, State::Red}, CycleCase{0, 25.5f, State::Red},
                                           CycleCase{0, 26.5f, State::Green}, CycleCase{13, 0.5f, State::Red},
                                           CycleCase{13, 13.5f, State::Green},
                                           CycleCase{10, 0.5f, State::Yellow}));

TEST_F(TrafficTest, LightGoesOnFromAForcedPhase) {
    TrafficLight* light = MakeLight(TrafficLight::LightState::Red);
    EXPECT_EQ(light->state(), TrafficLight::LightState::Red);
    Simulate(12.5f);
    EXPECT_EQ(light->state(), TrafficLight::LightState::Red);
    // 13.5 seconds after being forced to red in total.
    Simulate(1.0f);
    EXPECT_EQ(light->state(), TrafficLight::LightState::Green);
}

} // namespace
