#pragma once

#include <chrono>

namespace host {

// Where frame times come from. The simulated clock makes every run repeatable,
// so tests, replays and the solver use it; the window uses the real one.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds elapsed since the previous call (the first call returns the first frame's time).
    virtual double NextFrameTime() = 0;
};

// Every frame lasts exactly `frameTime` seconds.
class SimClock final : public IClock {
public:
    explicit SimClock(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}
    double NextFrameTime() override { return frameTime_; }
    void SetFrameTime(double frameTime) { frameTime_ = frameTime; }

private:
    double frameTime_;
};

// Wall-clock frame times, capped so a stall (a debugger, a dragged window)
// does not turn into one enormous frame.
class RealClock final : public IClock {
public:
    explicit RealClock(double maxFrameTime = 0.25) : maxFrameTime_(maxFrameTime) {}
    double NextFrameTime() override;

private:
    using Clock = std::chrono::steady_clock;
    double maxFrameTime_;
    bool started_ = false;
    Clock::time_point last_{};
};

// The time values components read during a frame.
struct Time {
    double deltaTime = 0.0;        // length of the current frame
    double time = 0.0;             // game clock: sum of all frame times so far
    double fixedDeltaTime = 0.02;  // length of one fixed-rate step
    double fixedTime = 0.0;        // game clock at the last fixed step
    long long frameCount = 0;      // frames started so far
};

}  // namespace host
