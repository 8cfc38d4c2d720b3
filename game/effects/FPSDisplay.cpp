/*
 * Collects one rate sample per frame and, when the interval runs out, derives the current rate,
 * the average and the median in that order, since the median's step depends on the new average.
 */
#include "game/effects/FPSDisplay.h"

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

void FPSDisplay::Start() {
    text_ = GetComponent<engine::TextLabel>();
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    const float delta = engine::Time::deltaTime();
    // A paused frame has no scaled duration and tells nothing about the frame rate.
    if (delta <= 0.0f) {
        return;
    }
    timeleft -= delta;
    // Cancels the time scale: at half speed a 20 ms frame has a delta of 0.01, and 0.5 / 0.01
    // gives 50.
    accum += engine::Time::timeScale() / delta;
    frames += 1;
    if (timeleft > 0.0f) {
        return;
    }
    currentFPS = accum / static_cast<float>(frames);
    average += (std::fabs(currentFPS) - average) * 0.1f;
    const float gap = currentFPS - median;
    // Never steps past the current rate. From zero, a first rate of 60 gives average 6 and median
    // 0.3.
    median += engine::Mathf::Sign(gap) * std::min(average * medianLearnrate, std::fabs(gap));
    const float shown = showMedian ? median : currentFPS;
    char line[64];
    std::snprintf(line, sizeof line, "%.2f FPS (%.1f ms)", static_cast<double>(shown),
                  static_cast<double>(1000.0f / shown));
    text_->text = line;
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

void FPSDisplay::ResetMedianAndAverage() {
    median = 0.0f;
    average = 0.0f;
}

} // namespace game
