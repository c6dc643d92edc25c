#pragma once

#include <cstdint>
#include <vector>

#include "commands/command_batch.h"
#include "host/core/game_object.h"

namespace annelid {

// The power network as the level loop drives it: set up for a level, asked for
// the next waves of reactions, and asked to recompute its states after an undo.
// The game plugs in the power manager; tests plug in scripted networks.
class IPowerNetwork {
public:
    virtual ~IPowerNetwork() = default;
    virtual void Setup(host::GameObject& worldObject) = 0;
    virtual void Clear() = 0;
    // One batch per wave of reactions, to be played one by one; none when no
    // action made a command.
    virtual std::vector<CommandBatch> UpdateSignals(bool firstIteration) = 0;
    virtual void UpdateSignalSate(bool firstIteration) = 0;
};

// Whoever loaded the level and takes it back when play ends.
class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;
    virtual void UnloadLevel(bool completed) = 0;
};

// The follow camera of level play.
class ILevelCamera {
public:
    virtual ~ILevelCamera() = default;
    virtual void SetWorldBounds(int32_t width, int32_t height) = 0;
    virtual void ResetCameras() = 0;
    virtual void FollowObject(host::GameObject* target) = 0;
};

// Told when a level has been loaded and is ready to play, and of every move
// the player makes in it (undo and restart are not moves).
class ILevelEvents {
public:
    virtual ~ILevelEvents() = default;
    virtual void OnLevelLoaded() = 0;
    virtual void OnPlayerMove() {}
};

}  // namespace annelid
