/*
 * Turns the system clock into seconds since local midnight each frame and converts that single
 * number into three hand angles. ShowTimeOfDay does not read the clock itself, so it can also be
 * called with a chosen time.
 */
#include "game/effects/QA_Clock.h"

#include "engine/core/SceneObject.h"
#include "engine/math/QuaternionMath.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace game {

namespace {

/// Seconds since local midnight, with the fraction of the current second.
double LocalSecondsOfDay() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // Measured against the same whole second that was split into fields, so the sum stays right
    // even if the conversion rounds.
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

/// Large angles lose precision in float; whole turns change nothing, so they are dropped first.
void TurnHand(const engine::Ref<engine::SceneObject>& hand, double degrees) {
    const float angle = static_cast<float>(std::fmod(degrees, 360.0));
    hand->transform()->SetLocalRotation(engine::QuaternionMath::Euler(0.0f, 0.0f, angle));
}

} // namespace

void QA_Clock::Update() {
    ShowTimeOfDay(LocalSecondsOfDay());
}

void QA_Clock::ShowTimeOfDay(double secondsOfDay) {
    if (analog) {
        // At 06:30 (23400 s) this gives 6.5 × 30 = 195 degrees, halfway between two hour marks.
        TurnHand(hours, secondsOfDay / 3600.0 * hoursToDegrees);
        TurnHand(minutes, secondsOfDay / 60.0 * minutesToDegrees);
        TurnHand(seconds, secondsOfDay * secondsToDegrees);
        return;
    }
    // Dropping the fraction first makes the hands jump: at 06:30 the hour hand stays at 6 × 30 =
    // 180 degrees.
    const long long whole = static_cast<long long>(std::floor(secondsOfDay));
    TurnHand(hours, static_cast<double>(whole / 3600) * hoursToDegrees);
    TurnHand(minutes, static_cast<double>(whole / 60 % 60) * minutesToDegrees);
    TurnHand(seconds, static_cast<double>(whole % 60) * secondsToDegrees);
}

} // namespace game
