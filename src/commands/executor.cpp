/*
 * Keeps finished sessions for undo, newest at the back, and a start session that can be replayed.
 * A session is owned by one place at a time: the caller, the history, the start slot or the
 * spares. Undone sessions are emptied and go to the spares, which new requests draw on first.
 */
#include "commands/executor.h"

#include <iostream>

namespace annelid {

std::unique_ptr<CommandSession> Executor::GetNewSession() {
    if (!spares_.empty()) {
        std::unique_ptr<CommandSession> session = std::move(spares_.back());
        spares_.pop_back();
        return session;
    }
    auto session = std::make_unique<CommandSession>();
    // A move adds its own batch and the selection's at once, reactions a few
    // more: room for them up front saves the regrowth on every turn.
    session->batches.reserve(kBatchesPerTurn);
    return session;
}

void Executor::GiveBack(std::unique_ptr<CommandSession> session) {
    if (!session)
        return;
    session->Recycle();
    spares_.push_back(std::move(session));
}

void Executor::StoreSession(std::unique_ptr<CommandSession> session) {
    if (!session)
        return;
    Log("Stored", *session);
    sessions.push_back(std::move(session));
}

void Executor::SetStartSession(std::unique_ptr<CommandSession> session) {
    start = std::move(session);
}

void Executor::ResetSessions() {
    // The history is destroyed here rather than recycled; the start session stays for the next
    // reset.
    sessions.clear();
    if (!start)
        return;
    start->Prepare();
    start->Execute();
    start->Done();
    Log("Reset", *start);
}

bool Executor::UnexecuteLastSession() {
    if (sessions.size() < 2)
        return false;
    std::unique_ptr<CommandSession> session = std::move(sessions.back());
    sessions.pop_back();
    // Prepare must come first: it takes entities out of the cell table at their present cells,
    // before Unexecute changes them and UnDone puts them back.
    session->Prepare();
    session->Unexecute();
    session->UnDone();
    Log("Undone", *session);
    GiveBack(std::move(session));
    return true;
}

void Executor::Clear() {
    start.reset();
    sessions.clear();
}

std::string Executor::ToString() const {
    if (sessions.empty())
        return "empty";
    std::string text;
    for (size_t k = 0; k < sessions.size(); ++k) {
        // Session 0 in the text is the newest: with three stored, k = 0 reads index 2.
        const CommandSession& session = *sessions[sessions.size() - 1 - k];
        text += "Session " + std::to_string(k) + ":\n" + session.ToString() + "\n";
    }
    return text;
}

void Executor::Log(std::string_view what, const CommandSession& session) const {
    if (!debug)
        return;
    const std::string text = std::string(what) + ": " + session.ToString() + "\n";
    if (debugOutput) {
        debugOutput(text);
    } else {
        std::cerr << text;
    }
}

}  // namespace annelid
