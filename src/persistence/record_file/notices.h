#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace annelid {

// Things the player must hear about (a damaged save put aside, a save that
// could not be written): each goes to the log at once and waits in a queue
// until the screen shows it.
class Notices {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Report(std::string message);
    // The notices not yet shown, oldest first; the queue is emptied.
    static std::vector<std::string> Take();
    // Where log lines go; standard error when none is set.
    static void SetLogSink(Sink sink);
    static void Log(std::string_view line);
};

}  // namespace annelid
