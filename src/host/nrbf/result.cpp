/*
 * Builds the one-line text of an error, omitting the record part when it is empty.
 */
#include "host/nrbf/result.h"

namespace host::nrbf {

std::string Error::ToString() const {
    std::string text = "offset " + std::to_string(offset) + ": ";
    if (!record.empty()) {
        text += record + ": ";
    }
    return text + message;
}

}  // namespace host::nrbf
