#pragma once

#include "engine/core/World.h"

namespace engine {

/// The display the game draws to, in pixels. Headless runs keep a fixed 1280x720 screen; the
/// window updates it when it opens or is resized.
class Screen : public WorldService {
public:
    /// Values for sleepTimeout besides a number of seconds.
    enum SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

    explicit Screen(World&) {}

    static int width();
    static int height();
    static float dpi();
    /// Sets the screen size; sizes below 1 pixel are raised to 1.
    static void SetSize(int width, int height);
    /// Seconds of inactivity before the device may dim the screen, or a SleepTimeout value.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

private:
    static Screen& Get();

    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96.0f;
    int sleepTimeout_ = SystemSetting;
};

} // namespace engine
