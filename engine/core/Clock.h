#pragma once

namespace engine {

/// The world's time. Scaled time stops at time scale 0; unscaled time always runs.
struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    /// Longest scaled step a frame may take, so a stall does not run hundreds of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double sceneLoadTime = 0.0;
    double fixedAccumulator = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

/// Read access to the current world's clock, as game code sees it. Inside FixedUpdate the delta
/// is the fixed step and the time is the fixed time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    static long long frameCount();
    static float timeScale();
    /// Negative values are clamped to 0.
    static void SetTimeScale(float scale);
};

} // namespace engine
