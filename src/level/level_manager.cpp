#include "level/level_manager.h"

#include <cmath>
#include <string>

#include "commands/action_command.h"
#include "commands/start_session.h"
#include "host/core/registry.h"
#include "host/core/transform.h"
#include "input/global_input.h"
#include "level/world_handler.h"
#include "power/power_transmitter.h"
#include "power/wireless_transmission.h"
#include "power/wireless_transmissions.h"
#include "world/entity_hooks.h"

namespace annelid {

namespace {

// The victory object's animation player is found by the method it offers to
// authored events, so the loop needs nothing from the animation code.
void PlayVictoryClip(host::GameObject& animation) {
    // The first component whose type offers PlayClip is called and the search stops. Components
    // without a type are passed over, and if none offers the method nothing happens.
    for (const auto& component : animation.Components()) {
        const host::ComponentType* type = component->Type();
        if (const host::ComponentMethod* play = type ? type->FindMethod("PlayClip") : nullptr) {
            (*play)(*component, host::FieldValue());
            return;
        }
    }
}

}  // namespace

// Methods are looked up by these strings, as PlayVictoryClip does with PlayClip, so a changed
// string breaks its lookups even though the code still compiles.
void LevelManager::Describe(host::ComponentFields<LevelManager>& f) {
    f.Field("winAnimation", &LevelManager::winAnimation)
        .Field("powerManager", &LevelManager::powerManager)
        .Field("grid", &LevelManager::grid)
        .Field("delayPerBatch", &LevelManager::delayPerBatch)
        .Field("completedDelay", &LevelManager::completedDelay)
        .Field("startCompletAnimation", &LevelManager::startCompletAnimation)
        .Field("defaultDestructionDelay", &LevelManager::defaultDestructionDelay)
        .Field("lastMoveTimeDelay", &LevelManager::lastMoveTimeDelay)
        .Field("wormDestroyedTimer", &LevelManager::wormDestroyedTimer)
        .Field("OnUndo", &LevelManager::OnUndo)
        .Field("OnRestart", &LevelManager::OnRestart)
        .Field("OnSwitch", &LevelManager::OnSwitch)
        .Method("MarkUndo", &LevelManager::MarkUndo)
        .Method("MarkRestart", &LevelManager::MarkRestart)
        .Method("MarkExitLevel", &LevelManager::MarkExitLevel)
        .Method("MarkNextSelect", &LevelManager::MarkNextSelect)
        .Method("UpdatePowerGrid", &LevelManager::UpdatePowerGrid)
        .Method("SimulatePowerGrid", &LevelManager::SimulatePowerGrid)
        .Method("CanPlay", &LevelManager::CanPlay);
}

void LevelManager::StartLevel(host::GameObject& levelRoot, ILevelFlow* flow) {
    // Clear has to come first: handler still refers to the previous level's world here, and that
    // world must drop this listener before handler is replaced below.
    Clear();
    gameManager = flow;
    executor.Clear();
    worldObject = &levelRoot;
    // What a previous level left half done must not leak into this one.
    currentSession.reset();
    UpdateNetwork = false;
    Simulation = false;
    skipPlay = false;
    delay = 0.0;
    destructionDelay = 0.0;
    nextSelect = 0;
    _wormDestroyerTimer = 0.0;

    WorldHolder* holder = levelRoot.GetComponentInChildren<WorldHolder>();
    handler = host::Ref<WorldHolder>(holder);
    world = holder ? &holder->world : nullptr;
    // Clear has set levelLoaded to false, so a level root without a WorldHolder leaves Update
    // idle.
    if (!world)
        return;

    heads = levelRoot.GetComponentsInChildren<Head>();
    const std::vector<Worm*> segments = levelRoot.GetComponentsInChildren<Worm>();
    machines = levelRoot.GetComponentsInChildren<Machine>();
    controllers = levelRoot.GetComponentsInChildren<InputController>();
    const std::vector<IGenerator*> generators = levelRoot.GetComponentsInChildren<IGenerator>();
    WirelessTransmissions::Set(levelRoot.GetComponentsInChildren<WirelessTransmission>());
    wormSetup = levelRoot.GetComponent<WormStart>();

    // A destructible rebuilds its own mesh whenever it is cut, so it is not built here.
    for (IGenerator* generator : generators) {
        if (!dynamic_cast<IDestructibleState*>(generator))
            generator->Generate();
    }

    if (host::GameObject* overlay = grid.Get()) {
        const auto w = static_cast<float>(world->width);
        const auto h = static_cast<float>(world->height);
        // Cell centres lie on whole numbers. For a width of 10 the overlay is centred at 4.5,
        // midway between cells 0 and 9, and its scale of 8 leaves out the border cell on each
        // side.
        overlay->transform().SetPosition(host::Vec3(w * 0.5f - 0.5f, 0.01f, h * 0.5f - 0.5f));
        overlay->transform().SetLocalScale(host::Vec3(w - 2.0f, h - 2.0f, 0.0f));
    }

    // With -1, UpdateSelectedSnake(0) neither takes head 0 for already selected nor deselects a
    // head by an index left from the previous level.
    selectedHeadIndex = -1;
    if (cameraManager) {
        cameraManager->SetWorldBounds(world->width, world->height);
        cameraManager->ResetCameras();
    }
    if (!heads.empty())
        UpdateSelectedSnake(0);

    for (Worm* segment : segments)
        world->AddEntity(*segment);
    if (wormSetup)
        wormSetup->Setup();
    for (Machine* machine : machines)
        world->AddEntity(*machine);

    BuildStartSession(levelRoot, *world, executor);

    if (IPowerNetwork* power = Network())
        power->Setup(levelRoot);
    // Registered only now, so whatever the world reports while it is being filled does not reach
    // this listener.
    world->AddListener(*this);

    // Also does the level's first power pass. levelLoaded is still false, so OnRestart is not
    // raised, just as OnSwitch was not raised by the selection above.
    Restart();

    canMove = true;
    levelLoaded = true;
    for (ILevelEvents* listener : listeners)
        listener->OnLevelLoaded();
}

// Leaves currentSession alone: a winning batch gets here from inside that session's own
// ExecuteFirstRemaingBatch, and a reset would destroy the object whose method is still running.
// StartLevel drops it instead.
void LevelManager::Clear() {
    WirelessTransmissions::Clear();
    if (host::GameObject* animation = winAnimation.Get())
        animation->SetActive(false);
    executor.Clear();
    if (IPowerNetwork* power = Network())
        power->Clear();
    // Events raised by the rest of a winning batch must not reach a level that has ended.
    if (WorldHolder* holder = handler.Get())
        holder->world.RemoveListener(*this);
    restart = false;
    exitLevel = false;
    undo = false;
    levelLoaded = false;
}

// Opens a turn without a move. With Simulation set, changes in the world can ask for further
// passes until the turn is stored.
void LevelManager::UpdatePowerGrid() {
    Simulation = true;
    HandlePowerGrid(true);
}

// Uses up a pending request and runs a follow-up pass, the same two steps an idle frame takes.
void LevelManager::SimulatePowerGrid() {
    UpdateNetwork = false;
    HandlePowerGrid(false);
}

void LevelManager::Update() {
    if (!levelLoaded || !canPlay)
        return;
    const double frameTime = time().deltaTime;
    const TurnStep next = NextTurnStep();

    if (next == TurnStep::DestructionPause) {
        delay += frameTime;
        if (destructionDelay - delay < 0.0)
            RunTurnStep(next);
        return;
    }

    if (next == TurnStep::Batch) {
        // The player wants to go on: the rest plays without pauses, and this
        // input is not a move of its own.
        if (CheckMove().accepted)
            skipPlay = true;
        delay += frameTime;
        if (delay >= delayPerBatch || skipPlay)
            RunTurnStep(next);
        return;
    }

    RunIdleFrame(next);
}

void LevelManager::RunIdleFrame(TurnStep next) {
    if (GlobalInput::GetAction(InputAction::Select) && GlobalInput::mouse)
        CheckPlayer();
    if (GlobalInput::GetAction(InputAction::Back))
        undo = true;
    if (GlobalInput::GetAction(InputAction::Restart))
        restart = true;
    if (GlobalInput::GetAction(InputAction::Return))
        exitLevel = true;

    // A held switch selects once; it must come back to rest before it selects again.
    const float s = GlobalInput::GetActionAxis(InputAction::Switch) * 100.0f;
    const int32_t z = std::abs(s) < 1e-5f ? 0 : (s > 0.0f ? 1 : -1);
    if (z != zoomInput) {
        zoomInput = z;
        if (z != 0)
            nextSelect = z;
    }

    // The automatic undo waits out its countdown and then goes with the
    // player's own requests below, so a Back pressed in the same frame does
    // not undo a second step.
    if (next == TurnStep::Evaluation) {
        RunTurnStep(next);
    } else if (next == TurnStep::AutomaticUndo) {
        CheckDestroyed();
    } else {
        SimulateWorld();
    }
    if (UpdateNetwork)
        return;

    if (undo)
        Undo();
    if (restart)
        Restart();
    if (exitLevel)
        ExitLevel(false);
    if (nextSelect != 0)
        SelectSnake();
}

// Turns the axes into a grid step and decides whether it starts a move. A new direction is
// accepted at once, a held one again each time lastMoveTimeDelay has passed. Letting go stores a
// zero lastMove, so tapping the same direction again does not have to wait.
LevelManager::MoveCheck LevelManager::CheckMove() {
    float x = GlobalInput::GetActionAxis(InputAction::Horizontal);
    float y = GlobalInput::GetActionAxis(InputAction::Vertical);
    const float length = std::sqrt(x * x + y * y);
    // Scaling to length 1 makes a slight push count in full and lets the stronger axis win: (1,
    // 0.3) becomes about (0.96, 0.29) and rounds to (1, 0), while (1, 1) becomes (0.71, 0.71) and
    // stays diagonal.
    if (length > 0.0f) {
        x /= length;
        y /= length;
    }
    MoveCheck check;
    check.movement = host::Int2(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    const double now = time().time;

    // The direction is recorded even while moves are barred, so one still held when canMove turns
    // true has to wait out the delay first.
    if (!canMove) {
        lastMoveTime = now + lastMoveTimeDelay;
        lastMove = check.movement;
        return check;
    }
    if (check.movement == lastMove && now < lastMoveTime)
        return check;
    if (check.movement.x == 0 || check.movement.y == 0) {
        lastMoveTime = now + lastMoveTimeDelay;
        lastMove = check.movement;
        check.accepted = check.movement != host::Int2::Zero();
        return check;
    }
    // A diagonal is no move. It leaves lastMove and lastMoveTime as they were, so rolling through
    // it back to the old direction does not cut the delay short.
    check.movement = host::Int2::Zero();
    return check;
}

void LevelManager::SimulateWorld() {
    skipPlay = false;
    const MoveCheck check = CheckMove();
    if (check.accepted && StartTurn(check.movement)) {
        for (ILevelEvents* listener : listeners)
            listener->OnPlayerMove();
    }
}

bool LevelManager::StartTurn(host::Int2 movement) {
    currentSession = executor.GetNewSession();
    if (!HandleMovement(movement)) {
        currentSession.reset();
        return false;
    }
    Simulation = true;
    HandlePowerGrid(true);
    return true;
}

TurnStep LevelManager::NextTurnStep() const {
    if (!levelLoaded)
        return TurnStep::None;
    if (destructionDelay > 0.0)
        return TurnStep::DestructionPause;
    if (currentSession && currentSession->Count() > 0 && !currentSession->DoneExecuting())
        return TurnStep::Batch;
    // A batch that raised a power update left the session open for this evaluation,
    // which may append more batches to it.
    if (UpdateNetwork)
        return TurnStep::Evaluation;
    // Only a settled turn is taken back: its session is stored by now.
    if (AnyHeadDestroyed())
        return TurnStep::AutomaticUndo;
    return TurnStep::None;
}

void LevelManager::RunTurnStep(TurnStep step) {
    switch (step) {
        case TurnStep::None:
            return;
        case TurnStep::DestructionPause:
            destructionDelay = 0.0;
            delay = 0.0;
            return;
        case TurnStep::Batch:
            delay = 0.0;
            ExecuteCommandBatch();
            return;
        case TurnStep::Evaluation:
            UpdateNetwork = false;
            HandlePowerGrid(false);
            return;
        case TurnStep::AutomaticUndo:
            Undo();
            return;
    }
}

std::optional<TurnOutcome> LevelManager::PlayTurn(host::Int2 movement, int stepLimit) {
    if (!levelLoaded)
        return TurnOutcome::NoMove;
    skipPlay = false;
    if (!StartTurn(movement))
        return TurnOutcome::NoMove;
    for (int k = 0; k < stepLimit; ++k) {
        const TurnStep next = NextTurnStep();
        if (next == TurnStep::None) {
            if (!levelLoaded)
                return TurnOutcome::Won;
            // What the idle frame after the turn does: a worm that finished
            // hands the selection on.
            if (nextSelect != 0)
                SelectSnake();
            return TurnOutcome::Moved;
        }
        RunTurnStep(next);
        if (next == TurnStep::AutomaticUndo)
            return TurnOutcome::Refused;
    }
    return std::nullopt;
}

// Each controller that answers the move gets a batch of its own, committed before the next
// controller is asked.
bool LevelManager::HandleMovement(host::Int2 movement) {
    bool moved = false;
    for (InputController* controller : controllers) {
        if (!controller->canControl)
            continue;
        CommandList commands = controller->Move(*world, movement);
        if (commands.empty())
            continue;
        currentSession->AddCommandsToNewBatch(std::move(commands));
        currentSession->CommitLastBatch();
        TraceBatch(currentSession->Count() - 1);
        moved = true;
    }
    if (!moved) {
        // Every caller drops the session of a move that made nothing; a solver
        // tries many such moves, so its memory goes back to the executor.
        executor.GiveBack(std::move(currentSession));
        return false;
    }
    // Captured by value, so the command goes back to the head selected at the time of the move,
    // whatever is selected when it runs.
    const int32_t selectedBefore = selectedHeadIndex;
    currentSession->AddCommandToNewBatch(std::make_unique<ActionCommand>(
        nullptr, [this, selectedBefore] { UpdateSelectedSnake(selectedBefore); }));
    currentSession->CommitLastBatch();
    TraceBatch(currentSession->Count() - 1);
    return true;
}

// Makes one pass of the power network. Batches it returns join the open session for Update to
// play; if there are none and no further pass is wanted, the turn is complete and gets stored.
// Without a network the pass counts as empty.
void LevelManager::HandlePowerGrid(bool firstIteration) {
    IPowerNetwork* power = Network();
    std::vector<CommandBatch> batches;
    if (power)
        batches = power->UpdateSignals(firstIteration);
    if (!batches.empty()) {
        // A pass started by UpdatePowerGrid or SimulatePowerGrid can come between turns, when
        // there is no session to add to.
        if (!currentSession)
            currentSession = executor.GetNewSession();
        currentSession->AddBatches(std::move(batches));
        return;
    }
    // If another pass has been requested, the session stays open and the next idle frame runs that
    // pass.
    if (!UpdateNetwork)
        StoreCurrentSession();
}

void LevelManager::ExecuteCommandBatch() {
    if (!currentSession)
        return;
    const auto index = static_cast<size_t>(currentSession->i);
    currentSession->ExecuteFirstRemaingBatch();
    TraceBatch(index);
    // A winning batch ends the level inside the call above; its session is then
    // no longer this level's to store.
    if (currentSession && currentSession->DoneExecuting() && !UpdateNetwork && levelLoaded)
        StoreCurrentSession();
}

// Closes the turn. Clearing Simulation matters even without a session: until then TurnOver stays
// false and world changes go on requesting power passes.
void LevelManager::StoreCurrentSession() {
    if (currentSession) {
        // Every turn the solver plays ends here: the line is built only for a listener.
        if (trace)
            Trace("stored: " + std::to_string(currentSession->Count()) + " batches");
        executor.StoreSession(std::move(currentSession));
    }
    currentSession.reset();
    Simulation = false;
}

// Only objects with a PowerTransmitter matter to the network, and only while a turn is open;
// otherwise the change is ignored.
void LevelManager::OnEntityAdded(Entity& e) {
    if (Simulation && e.gameObject().GetComponent<PowerTransmitter>())
        UpdateNetwork = true;
}

void LevelManager::OnEntityRemoved(Entity& e) {
    if (Simulation && e.gameObject().GetComponent<PowerTransmitter>())
        UpdateNetwork = true;
}

// The delay makes Update wait before it plays the next batch or reads input.
void LevelManager::OnPowerUpdate(bool addDelay) {
    if (addDelay)
        destructionDelay = defaultDestructionDelay;
    if (Simulation)
        UpdateNetwork = true;
}

void LevelManager::OnEndTouch() {
    UpdateNetwork = true;
    bool allCompleted = true;
    for (Head* head : heads)
        allCompleted = allCompleted && head->completed;
    if (allCompleted) {
        ExitLevel(true);
        return;
    }
    // The selected worm is finished but others are not. The switch is only requested here; the end
    // of an idle frame carries it out, not the batch now running.
    if (selectedHeadIndex >= 0 && selectedHeadIndex < HeadCount() &&
        heads[static_cast<size_t>(selectedHeadIndex)]->completed) {
        nextSelect = 1;
    }
}

// OnUndo is raised even when there is nothing to take back; the signals are refreshed only after a
// session was undone.
void LevelManager::Undo() {
    OnUndo.Invoke();
    undo = false;
    if (executor.UnexecuteLastSession()) {
        Trace("undone");
        if (IPowerNetwork* power = Network())
            power->UpdateSignalSate(true);
    }
}

void LevelManager::Restart() {
    if (levelLoaded)
        OnRestart.Invoke();
    restart = false;
    if (world)
        world->ClearSpawnedEntities();
    executor.ResetSessions();
    Trace("restart");
    // The power pass after a reset gets a fresh session, so its batches play like those of a turn.
    currentSession = executor.GetNewSession();
    Simulation = true;
    HandlePowerGrid(true);
}

// Update stops here, as canPlay stays false until it is set again from outside. A won level is
// unloaded by EndRoutine after its animation; one that was left is unloaded at once.
void LevelManager::ExitLevel(bool completed) {
    canPlay = false;
    exitLevel = false;
    Clear();
    if (completed) {
        StartRoutine(EndRoutine());
    } else if (gameManager) {
        gameManager->UnloadLevel(false);
    }
}

// With the default times the animation starts 2 seconds after the win and the level is unloaded 2
// seconds later.
host::Routine LevelManager::EndRoutine() {
    co_await host::WaitSeconds{startCompletAnimation};
    if (host::GameObject* animation = winAnimation.Get()) {
        animation->SetActive(true);
        PlayVictoryClip(*animation);
    }
    co_await host::WaitSeconds{completedDelay};
    if (gameManager)
        gameManager->UnloadLevel(true);
}

bool LevelManager::AnyHeadDestroyed() const {
    for (const Head* head : heads) {
        if (head->destroyed)
            return true;
    }
    return false;
}

bool LevelManager::CheckDestroyed() {
    if (!AnyHeadDestroyed())
        return false;
    if (_wormDestroyerTimer <= 0.0)
        _wormDestroyerTimer = wormDestroyedTimer;
    _wormDestroyerTimer -= time().deltaTime;
    if (_wormDestroyerTimer < 0.0)
        undo = true;
    return true;
}

// Ignores the head already selected and any index outside the list, so callers may pass either.
void LevelManager::UpdateSelectedSnake(int32_t newHead) {
    if (newHead == selectedHeadIndex || newHead < 0 || newHead >= HeadCount())
        return;
    if (levelLoaded)
        OnSwitch.Invoke();
    Head& head = *heads[static_cast<size_t>(newHead)];
    if (cameraManager)
        cameraManager->FollowObject(&head.gameObject());
    if (selectedHeadIndex >= 0 && selectedHeadIndex < HeadCount())
        heads[static_cast<size_t>(selectedHeadIndex)]->Deselect();
    selectedHeadIndex = newHead;
    head.Select();
}

void LevelManager::SelectSnake() {
    const int32_t n = HeadCount();
    const int32_t step = nextSelect;
    nextSelect = 0;
    if (n == 0)
        return;
    // Adding n and taking the remainder twice keeps the index in range for negative steps too.
    // With 3 heads and head 0 selected, a step of -1 gives 2; a step of -5 gives a = -2 and index
    // 1.
    int32_t a = selectedHeadIndex + n + step;
    int32_t index = ((a % n) + n) % n;
    // The level ends with its last worm, so an unfinished head is always there;
    // the bound only guards a level that breaks that rule.
    for (int32_t tries = 0; tries < n && heads[static_cast<size_t>(index)]->completed; ++tries) {
        a += step;
        index = ((a % n) + n) % n;
    }
    UpdateSelectedSnake(index);
}

void LevelManager::CheckPlayer() {
    host::GameObject* hit = PickAtPointer(scene(), picker);
    if (!hit)
        return;
    Head* head = hit->GetComponent<Head>();
    if (!head)
        return;
    int32_t index = 0;
    for (size_t k = 0; k < heads.size(); ++k) {
        if (heads[k] == head)
            index = static_cast<int32_t>(k);
    }
    UpdateSelectedSnake(index);
}

bool LevelManager::TurnOver() const {
    if (!levelLoaded || Simulation || UpdateNetwork || destructionDelay > 0.0)
        return false;
    if (undo || restart || exitLevel || nextSelect != 0)
        return false;
    return !AnyHeadDestroyed();
}

// A network set from outside wins. Otherwise the adapter around powerManager is built on first use
// and rebuilt when powerManager points elsewhere, so don't keep the returned pointer beyond such a
// change.
IPowerNetwork* LevelManager::Network() {
    if (network)
        return network;
    if (!powerManager)
        return nullptr;
    if (powerSeamTarget_ != powerManager || !powerSeam_) {
        powerSeam_.emplace(*powerManager);
        powerSeamTarget_ = powerManager;
    }
    return &*powerSeam_;
}

void LevelManager::Trace(std::string_view text) const {
    if (trace)
        trace(text);
}

void LevelManager::TraceBatch(size_t index) const {
    if (!trace || !currentSession || index >= currentSession->batches.size())
        return;
    trace("batch " + std::to_string(index) + ": " + currentSession->batches[index].ToString());
}

}  // namespace annelid
