#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}

namespace game {

/// Frame-rate read-out: averages the frame rate over `updateInterval` seconds and shows it (or its
/// running median) with the matching frame time in the object's text label.
class FPSDisplay : public engine::Component {
public:
    /// Seconds of scaled time per read-out.
    float updateInterval = 0.5f;
    /// Show the running median instead of the last interval's rate.
    bool showMedian = false;
    /// Share of the running average the median may move per read-out.
    float medianLearnrate = 0.05f;

    void Start() override;
    void Update() override;

    /// Frames per second over the last interval.
    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    /// Forgets the running median and average.
    void ResetMedianAndAverage();

private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    float currentFPS = 0.0f;
    float median = 0.0f;
    float average = 0.0f;
    engine::Ref<engine::TextLabel> text_;
};

} // namespace game
