#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_session.h"

namespace annelid {

// The undo history (finished sessions, most recent last) and the start session
// that puts the level back into its initial state.
class Executor {
public:
    std::vector<std::unique_ptr<CommandSession>> sessions;
    std::unique_ptr<CommandSession> start;

    // The command debugging text: with `debug` set, every stored, undone and
    // reset session is written to `debugOutput` (standard error when empty).
    bool debug = false;
    std::function<void(std::string_view)> debugOutput;

    // An empty session; sessions undone or given back are handed out again, emptied.
    std::unique_ptr<CommandSession> GetNewSession();
    void StoreSession(std::unique_ptr<CommandSession> session);
    // Takes back a session that will not be stored (a move that made nothing):
    // its commands are destroyed and its memory kept for a later new session.
    void GiveBack(std::unique_ptr<CommandSession> session);
    void SetStartSession(std::unique_ptr<CommandSession> session);
    // Empties the history, then runs the start session forward.
    void ResetSessions();
    // Undoes and drops the top session; refuses (false) when fewer than two are
    // stored, because the bottom one is the level's settled start.
    bool UnexecuteLastSession();
    void Clear();

    std::string ToString() const;

private:
    static constexpr size_t kBatchesPerTurn = 4;

    // A solver plays and undoes a turn for every position it tries, and walks
    // back several turns at a time: every undone session, emptied, keeps its
    // memory for a later turn. Never more than the history once held.
    std::vector<std::unique_ptr<CommandSession>> spares_;

    void Log(std::string_view what, const CommandSession& session) const;
};

}  // namespace annelid
