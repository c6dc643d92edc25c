/*
 * Sends each line to the log at once and queues the reported ones in a single function-local
 * state, which Take hands over and empties.
 */
#include "persistence/record_file/notices.h"

#include <cstdio>
#include <utility>

namespace annelid {

namespace {

struct NoticeState {
    std::vector<std::string> pending;
    Notices::Sink sink;
};

NoticeState& State() {
    static NoticeState state;
    return state;
}

}  // namespace

void Notices::Report(std::string message) {
    Log(message);
    State().pending.push_back(std::move(message));
}

std::vector<std::string> Notices::Take() {
    return std::exchange(State().pending, {});
}

void Notices::SetLogSink(Sink sink) {
    State().sink = std::move(sink);
}

void Notices::Log(std::string_view line) {
    if (State().sink) {
        State().sink(line);
        return;
    }
    // The precision limits the print to the view's length, since a string_view need not end in a
    // null byte.
    std::fprintf(stderr, "annelid: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace annelid
