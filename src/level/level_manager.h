#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "commands/command_session.h"
#include "commands/executor.h"
#include "host/core/component.h"
#include "host/core/event_list.h"
#include "host/core/game_object.h"
#include "host/core/int2.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "host/core/routine.h"
#include "input/pointer_pick.h"
#include "level/level_seams.h"
#include "level/power_manager_network.h"
#include "level/turn_step.h"
#include "movement/movement_controller.h"
#include "power/power_manager.h"
#include "world/generator.h"
#include "world/head.h"
#include "world/world.h"
#include "world/world_holder.h"
#include "world/world_listener.h"
#include "world/worm_start.h"

namespace annelid {

// Runs the loaded level, one frame at a time: it plays back the batches of the
// current turn with a pause between them, or, when the turn is over, reads the
// player's move, undo, restart, exit or worm switch. One lives in the game scene
// for the whole run and is handed each level.
//
// A turn is the move (StartTurn) followed by the steps NextTurnStep names. The
// frame loop (Update) waits the pauses between them; PlayTurn plays a whole turn
// at once, for the solver. Both run the same steps in the same order.
class LevelManager : public host::Component, public IWorldListener {
public:
    ILevelCamera* cameraManager = nullptr;
    WormStart* wormSetup = nullptr;
    host::Ref<host::GameObject> winAnimation;
    PowerManager* powerManager = nullptr;
    ILevelFlow* gameManager = nullptr;
    host::Ref<host::GameObject> grid;
    std::vector<InputController*> controllers;
    World* world = nullptr;
    std::vector<Head*> heads;
    int32_t selectedHeadIndex = -1;
    std::vector<Machine*> machines;
    Executor executor;
    bool UpdateNetwork = false;
    bool Simulation = false;
    double delayPerBatch = 0.1;
    double delay = 0.0;
    double completedDelay = 2.0;
    double startCompletAnimation = 2.0;
    double defaultDestructionDelay = 0.5;
    double destructionDelay = 0.0;
    host::GameObject* worldObject = nullptr;
    host::Ref<WorldHolder> handler;
    bool levelLoaded = false;
    bool canPlay = false;
    bool canMove = false;
    bool skipPlay = false;
    bool undo = false;
    bool restart = false;
    bool exitLevel = false;
    int32_t zoomInput = 0;
    int32_t nextSelect = 0;
    double lastMoveTime = 0.0;
    double lastMoveTimeDelay = 0.25;
    double wormDestroyedTimer = 0.5;
    double _wormDestroyerTimer = 0.0;
    host::EventList OnUndo;
    host::EventList OnRestart;
    host::EventList OnSwitch;
    std::vector<ILevelEvents*> listeners;
    host::Int2 lastMove;
    std::unique_ptr<CommandSession> currentSession;

    // Replaces the power manager (tests drive the loop with scripted networks).
    IPowerNetwork* network = nullptr;
    // Finds the object under the pointer for picking a head; none without a camera.
    ScenePicker picker;
    // Receives a line for every batch run, stored, undone or restarted.
    std::function<void(std::string_view)> trace;

    static void Describe(host::ComponentFields<LevelManager>& f);

    void StartLevel(host::GameObject& levelRoot, ILevelFlow* flow);
    void Clear();
    void CanPlay(bool state) { canPlay = state; }

    void MarkUndo() { undo = true; }
    void MarkRestart() { restart = true; }
    void MarkExitLevel() { exitLevel = true; }
    void MarkNextSelect(int direction) { nextSelect = direction; }
    void UpdatePowerGrid();
    void SimulatePowerGrid();
    void AddListener(ILevelEvents& listener) { listeners.push_back(&listener); }
    int32_t HeadCount() const { return static_cast<int32_t>(heads.size()); }

    struct MoveCheck {
        bool accepted = false;
        host::Int2 movement;
    };
    MoveCheck CheckMove();
    void SimulateWorld();
    // The move that opens a turn: its commands are committed at once and the
    // network is asked for its reactions. False when no controller made a command.
    bool StartTurn(host::Int2 movement);
    TurnStep NextTurnStep() const;
    void RunTurnStep(TurnStep step);
    // One whole turn without the clock: the move, then every step until none is
    // left. Empty when the reactions have not settled after `stepLimit` steps.
    std::optional<TurnOutcome> PlayTurn(host::Int2 movement, int stepLimit);
    // Runs the move's batches in the current session. False when no controller
    // made a command: the session is then given back and `currentSession` is empty.
    bool HandleMovement(host::Int2 movement);
    void HandlePowerGrid(bool firstIteration);
    void ExecuteCommandBatch();
    void Undo();
    void Restart();
    void ExitLevel(bool completed);
    bool CheckDestroyed();
    void UpdateSelectedSnake(int32_t newHead);
    void SelectSnake();
    void CheckPlayer();

    // Nothing is playing, pending or waiting: the next input starts a new turn.
    bool TurnOver() const;

    void OnEntityAdded(Entity& e) override;
    void OnEntityRemoved(Entity& e) override;
    void OnPowerUpdate(bool addDelay) override;
    void OnEndTouch() override;

protected:
    void Update() override;

private:
    host::Routine EndRoutine();
    IPowerNetwork* Network();
    void StoreCurrentSession();
    void RunIdleFrame(TurnStep next);
    bool AnyHeadDestroyed() const;
    void Trace(std::string_view text) const;
    void TraceBatch(size_t index) const;

    std::optional<PowerManagerNetwork> powerSeam_;
    PowerManager* powerSeamTarget_ = nullptr;
};

}  // namespace annelid
