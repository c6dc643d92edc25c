#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/scene.h"
#include "tween/tween_container.h"
#include "tween/tween_step.h"

namespace annelid::testing {

// A scene for chains, stepped in frames of a quarter second (exact in binary,
// so the schedule's sums never drift). Frame n ends at clock start + n/4.
struct TweenRig {
    static constexpr double kFrame = 0.25;

    host::Scene scene;
    host::GameObject& target = scene.NewObject("target");
    std::vector<std::string> log;

    long long Frame() const { return scene.time().frameCount; }
    void Run(int frames, double frameTime = kFrame) {
        for (int i = 0; i < frames; ++i)
            scene.Step(frameTime);
    }
};

// A step that writes each call into the rig's log as "name op@frame".
class ProbeStep : public tween::ITweenStep {
public:
    ProbeStep(TweenRig& rig, std::string name, float duration)
        : rig_(rig), name_(std::move(name)), duration_(duration) {}

    void Update(float t) override {
        std::ostringstream text;
        text << name_ << " update " << t << "@" << rig_.Frame();
        rig_.log.push_back(text.str());
    }
    void Start() override { Write("start"); }
    void End() override { Write("end"); }
    float GetDuration() override { return duration_; }

private:
    void Write(const char* op) { rig_.log.push_back(name_ + " " + op + "@" + std::to_string(rig_.Frame())); }
    TweenRig& rig_;
    std::string name_;
    float duration_;
};

inline void AddProbe(tween::TweenContainer& chain, TweenRig& rig, std::string name, float duration) {
    chain.AddTween(std::make_unique<ProbeStep>(rig, std::move(name), duration));
}

// The log lines of `log` that contain `op` (" start", " end", " update").
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& op) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        if (line.find(op) != std::string::npos)
            out.push_back(line);
    }
    return out;
}

}  // namespace annelid::testing
