#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "commands/command.h"
#include "headless/headless_level.h"
#include "input/global_input.h"
#include "level/level_seams.h"
#include "support/level_drawing.h"

namespace annelid::testing {

// A power network whose reactions a test scripts: after the next move it answers
// with the batches queued for it, each holding one command that records when it ran.
class ScriptedNetwork final : public IPowerNetwork {
public:
    struct Wave {
        // Raises a destruction pause when it runs.
        bool destroys = false;
        // Marks this head destroyed while the step stands (cleared on undo).
        Head* destroyHead = nullptr;
    };

    // The waves answered to the next first evaluation of a move.
    void QueueWaves(std::vector<Wave> waves) { queued_ = std::move(waves); }
    // Game-clock times at which the waves ran, in order.
    const std::vector<double>& RunTimes() const { return runTimes_; }
    int Evaluations() const { return evaluations_; }
    int StateRecomputations() const { return stateRecomputations_; }

    std::function<double()> clock;
    World* world = nullptr;

    void Setup(host::GameObject&) override {}
    void Clear() override {}
    std::vector<CommandBatch> UpdateSignals(bool firstIteration) override;
    void UpdateSignalSate(bool) override { ++stateRecomputations_; }

private:
    std::vector<Wave> queued_;
    std::vector<double> runTimes_;
    int evaluations_ = 0;
    int stateRecomputations_ = 0;
};

// A drawn level played frame by frame on the simulated clock, with the input
// written straight into the abstract actions for the frame that follows.
class TurnFixture {
public:
    // `scripted`: the level runs on a ScriptedNetwork instead of the power manager.
    TurnFixture(const std::vector<std::string_view>& rows, bool scripted);

    HeadlessLevel& run() { return *run_; }
    LevelManager& level() { return run_->manager(); }
    ScriptedNetwork& network() { return network_; }
    double Now() { return run_->Now(); }

    // One frame with these action values written by the updaters.
    void Frame(std::initializer_list<std::pair<InputAction, float>> actions = {});
    void Frames(int count, std::initializer_list<std::pair<InputAction, float>> actions = {});
    // Frames until the turn is over (or the level has ended).
    void Settle();

    Head& HeadNamed(std::string_view name);
    // Frame time of the moves the worm's head made, read from its position each frame.
    std::vector<double> FramesWhereHeadMoved(Head& head, int frames,
                                             std::initializer_list<std::pair<InputAction, float>> held);

private:
    host::ObjectTemplate template_;
    ScriptedNetwork network_;
    std::unique_ptr<HeadlessLevel> run_;
};

}  // namespace annelid::testing
