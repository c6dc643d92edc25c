/*
 * Runs a level as a series of stored sessions. Start has to come before any move, since it
 * registers the entities and fills the lists of heads and controllers that the other methods use.
 * Move gathers commands from the controllers, wraps them in a session and hands it to the
 * executor, which Undo and Restart then work on. The selected head is kept here, outside the
 * world.
 */
#include "movement/puzzle_play.h"

#include "commands/action_command.h"
#include "commands/start_session.h"
#include "world/world_holder.h"
#include "world/worm_start.h"

namespace annelid {

PuzzlePlay::PuzzlePlay(host::GameObject& levelRoot) : root_(&levelRoot), world_(&noWorld_) {
    if (auto* holder = levelRoot.GetComponent<WorldHolder>())
        world_ = &holder->world;
}

void PuzzlePlay::Start() {
    for (Entity* e : root_->GetComponentsInChildren<Entity>()) {
        // Entities of other kinds are not entered into the world here.
        if (dynamic_cast<Worm*>(e) || dynamic_cast<Machine*>(e))
            world_->AddEntity(*e);
    }
    if (auto* wormStart = root_->GetComponent<WormStart>())
        wormStart->Setup();
    heads_ = root_->GetComponentsInChildren<Head>();
    controllers_ = root_->GetComponentsInChildren<InputController>();
    BuildStartSession(*root_, *world_, executor_);
    executor_.StoreSession(executor_.GetNewSession());
    SelectFirst();
}

CommandList PuzzlePlay::StepCommands(host::Int2 direction) {
    CommandList commands;
    for (InputController* controller : controllers_) {
        if (!controller->canControl)
            continue;
        // Commands are only collected here, so each controller decides on the board as it stood
        // before the step, whatever the earlier ones answered.
        for (auto& command : controller->Move(*world_, direction))
            commands.push_back(std::move(command));
    }
    return commands;
}

bool PuzzlePlay::Move(host::Int2 direction) {
    CommandList commands = StepCommands(direction);
    if (commands.empty())
        return false;
    auto session = executor_.GetNewSession();
    session->AddCommandsToNewBatch(std::move(commands));
    session->CommitLastBatch();
    Head* selectedBefore = selected_;
    CommandList restoreSelection;
    // The head is captured by value because selected_ may point to another worm by the time the
    // undo runs. The first argument is null: this command has nothing to do going forward.
    restoreSelection.push_back(std::make_unique<ActionCommand>(nullptr, [this, selectedBefore] {
        if (selectedBefore)
            Select(*selectedBefore);
    }));
    session->AddCommandsToNewBatch(std::move(restoreSelection));
    session->CommitLastBatch();
    executor_.StoreSession(std::move(session));
    return true;
}

bool PuzzlePlay::Undo() {
    return executor_.UnexecuteLastSession();
}

void PuzzlePlay::Restart() {
    world_->ClearSpawnedEntities();
    executor_.ResetSessions();
    // The history was just emptied, so a bottom session is stored again, as in Start.
    executor_.StoreSession(executor_.GetNewSession());
    SelectFirst();
}

bool PuzzlePlay::SwitchWorm() {
    if (heads_.empty())
        return false;
    size_t current = 0;
    while (current < heads_.size() && heads_[current] != selected_)
        ++current;
    for (size_t step = 1; step <= heads_.size(); ++step) {
        // With three heads and the last one selected (current 2), the steps try 0, then 1, then 2
        // itself, which is skipped as already selected.
        Head* candidate = heads_[(current + step) % heads_.size()];
        if (candidate == selected_ || candidate->completed || candidate->destroyed)
            continue;
        Select(*candidate);
        return true;
    }
    return false;
}

void PuzzlePlay::Select(Head& head) {
    // Selecting the same head again does nothing, so it gets no Deselect and Select pair.
    if (selected_ == &head)
        return;
    if (selected_)
        selected_->Deselect();
    selected_ = &head;
    head.Select();
}

void PuzzlePlay::SelectFirst() {
    if (!heads_.empty())
        Select(*heads_.front());
}

}  // namespace annelid
