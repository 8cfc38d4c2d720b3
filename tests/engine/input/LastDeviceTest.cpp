/*
 * Checks which device the input state names as last used, feeding event lists straight into Latch
 * without a world or frames. Each parameterised case starts with a pad in hand, applies its own
 * events and compares the result; a separate test covers the state before any event. Where several
 * devices act in one list, the later one counts.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct DeviceCase {
    const char* name;
    std::vector<InputEvent> events;
    InputDevice expected;
};

class LastDeviceTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(LastDeviceTest, FollowsTheLatestHandOnADevice) {
    InputState state;
    // Each case starts from a pad in hand, so a case that keeps the pad proves nothing moved it.
    state.Latch(
        {InputEvent::GamepadButtonDown(GamepadButton::A), InputEvent::GamepadButtonUp(GamepadButton::A)});
    // An empty latch stands for a frame without input. It lets a release held back from the press
    // frame come through, and it must not change the device.
    state.Latch({});
    ASSERT_EQ(state.lastDevice(), InputDevice::Gamepad);
    state.Latch(GetParam().events);
    state.Latch({});
    EXPECT_EQ(state.lastDevice(), GetParam().expected);
}

// Noise does not count as use: a stick at 0.1 lies inside the dead zone, while 0.8 takes over from
// the finger. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, LastDeviceTest,
    testing::Values(
        DeviceCase{"key", {InputEvent::KeyDown(KeyCode::W)}, InputDevice::KeyboardMouse},
        DeviceCase{"mouse_motion", {InputEvent::MouseMove({10, 10}, {3, 0})}, InputDevice::KeyboardMouse},
        DeviceCase{"wheel", {InputEvent::Scroll({0, 1})}, InputDevice::KeyboardMouse},
        DeviceCase{"finger", {InputEvent::TouchBegan(1, {50, 50})}, InputDevice::Touch},
        DeviceCase{
            "stick_drift", {InputEvent::GamepadAxisMoved(GamepadAxis::LeftX, 0.1f)}, InputDevice::Gamepad},
        DeviceCase{
            "finger_then_stick",
            {InputEvent::TouchBegan(1, {50, 50}), InputEvent::GamepadAxisMoved(GamepadAxis::RightX, 0.8f)},
            InputDevice::Gamepad},
        DeviceCase{"key_then_finger",
                   {InputEvent::KeyDown(KeyCode::G), InputEvent::TouchBegan(2, {5, 5})},
                   InputDevice::Touch},
        DeviceCase{"scripted_axis", {InputEvent::AxisSet("Horizontal", 1.0f)}, InputDevice::Gamepad}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

TEST(LastDevice, IsTheKeyboardAndMouseBeforeAnyEvent) {
    EXPECT_EQ(InputState().lastDevice(), InputDevice::KeyboardMouse);
}

} // namespace
