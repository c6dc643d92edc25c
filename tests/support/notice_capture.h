#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "persistence/record_file/notices.h"

namespace annelid::testing {

// Keeps the log lines of a test out of the test output, and starts and ends
// with an empty notice queue.
class NoticeCapture {
public:
    NoticeCapture() {
        Notices::Take();
        Notices::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    NoticeCapture(const NoticeCapture&) = delete;
    NoticeCapture& operator=(const NoticeCapture&) = delete;
    ~NoticeCapture() {
        Notices::SetLogSink({});
        Notices::Take();
    }

    std::vector<std::string> log;
};

}  // namespace annelid::testing
