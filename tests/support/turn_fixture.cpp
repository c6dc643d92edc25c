#include "support/turn_fixture.h"

#include <gtest/gtest.h>

#include "commands/action_command.h"
#include "world/world_holder.h"

namespace annelid::testing {

std::vector<CommandBatch> ScriptedNetwork::UpdateSignals(bool firstIteration) {
    ++evaluations_;
    std::vector<CommandBatch> batches;
    if (!firstIteration)
        return batches;
    for (const Wave& wave : queued_) {
        CommandBatch batch;
        batch.AddCommand(std::make_unique<ActionCommand>(
            [this, wave] {
                runTimes_.push_back(clock());
                if (wave.destroys && world)
                    world->UpdatePower(true);
                if (wave.destroyHead)
                    wave.destroyHead->destroyed = true;
            },
            [wave] {
                if (wave.destroyHead)
                    wave.destroyHead->destroyed = false;
            }));
        batches.push_back(std::move(batch));
    }
    queued_.clear();
    return batches;
}

TurnFixture::TurnFixture(const std::vector<std::string_view>& rows, bool scripted)
    : template_(DrawnLevelTemplate(rows, LevelRegistry())) {
    run_ = std::make_unique<HeadlessLevel>(template_, LevelRegistry(), scripted ? &network_ : nullptr);
    network_.clock = [this] { return Now(); };
    network_.world = &run_->root().GetComponent<WorldHolder>()->world;
    Settle();
}

void TurnFixture::Frame(std::initializer_list<std::pair<InputAction, float>> actions) {
    for (const auto& [action, value] : actions)
        GlobalInput::GetActionState(action).Pressing = value;
    run_->Frame();
}

void TurnFixture::Frames(int count, std::initializer_list<std::pair<InputAction, float>> actions) {
    for (int k = 0; k < count; ++k)
        Frame(actions);
}

void TurnFixture::Settle() {
    ASSERT_TRUE(run_->RunUntilTurnOver(10.0)) << "the turn never ended";
}

Head& TurnFixture::HeadNamed(std::string_view name) {
    for (Head* head : level().heads) {
        if (head->gameObject().Name() == name)
            return *head;
    }
    ADD_FAILURE() << "no head " << name;
    return *level().heads.front();
}

std::vector<double> TurnFixture::FramesWhereHeadMoved(
    Head& head, int frames, std::initializer_list<std::pair<InputAction, float>> held) {
    std::vector<double> times;
    host::Int2 last = head.position;
    for (int k = 0; k < frames; ++k) {
        Frame(held);
        if (head.position != last)
            times.push_back(Now());
        last = head.position;
    }
    return times;
}

}  // namespace annelid::testing
