#pragma once

#include <chrono>
#include <cstdint>

namespace tamsolo {

/// The clock state of one world. Game time is scaled by timeScale; unscaled time is not.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// A long stall (a breakpoint, a slow load) advances game time by at most this much.
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    double fixedAccumulator = 0;
};

/// Game time of the current world, in seconds.
class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float timeScale();
    /// 0 freezes scaled waits, physics steps and scaled tweens; 1 is normal speed.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int frameCount();
    /// Seconds since the process started, from the real clock.
    static float realtimeSinceStartup();
};

/// Where a frame loop gets each frame's length.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Seconds since the previous call (the first call gives 0).
    virtual float NextDelta() = 0;
};

/// Real elapsed time, for the app.
class RealClock final : public FrameClock {
public:
    float NextDelta() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

/// The same step every frame, for tests and scripted runs.
class FixedStepClock final : public FrameClock {
public:
    explicit FixedStepClock(float step) : step_(step) {}
    float NextDelta() override { return step_; }

private:
    float step_;
};

}  // namespace tamsolo
