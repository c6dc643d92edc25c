#pragma once

#include <functional>
#include <memory>

#include "host/core/clock.h"
#include "host/core/scene.h"

namespace host {

// A scene driven by a clock: the real loop of the game and the simulated one
// of tests, replays and the headless player are the same code.
class Engine {
public:
    explicit Engine(std::unique_ptr<IClock> clock, const ComponentRegistry* registry = nullptr)
        : clock_(std::move(clock)), scene_(registry) {}

    Scene& scene() { return scene_; }
    IClock& clock() { return *clock_; }

    void Frame() { scene_.Step(clock_->NextFrameTime()); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames && !quit_; ++i)
            Frame();
    }
    // Frames until `done` holds (checked after each frame) or `maxFrames` ran; true if `done` held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !quit_; ++i) {
            Frame();
            if (done())
                return true;
        }
        return false;
    }

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    std::unique_ptr<IClock> clock_;
    Scene scene_;
    bool quit_ = false;
};

}  // namespace host
