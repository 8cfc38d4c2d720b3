/*
 * Answers game code's time queries from the current world's clock, which is looked up again on
 * each call. The clock's fixed-step flag decides whether the general queries report frame or fixed
 * values.
 */
#include "engine/core/Clock.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {
Clock& Now() {
    return World::Current().clock();
}
} // namespace

float Time::deltaTime() {
    const Clock& clock = Now();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Now().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Now().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the fixed step above zero.
    Now().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::time() {
    const Clock& clock = Now();
    // Times accumulate in double and are narrowed only on return.
    return static_cast<float>(clock.inFixedStep ? clock.fixedTime : clock.time);
}
float Time::unscaledTime() {
    return static_cast<float>(Now().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(Now().fixedTime);
}
float Time::timeSinceLevelLoad() {
    const Clock& clock = Now();
    // Uses frame time even inside a fixed step, unlike time().
    return static_cast<float>(clock.time - clock.sceneLoadTime);
}
long long Time::frameCount() {
    return Now().frameCount;
}
float Time::timeScale() {
    return Now().timeScale;
}
void Time::SetTimeScale(float scale) {
    Now().timeScale = std::max(scale, 0.0f);
}

} // namespace engine
