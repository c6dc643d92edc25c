#include "levelfile/level_error.h"

namespace annelid {

std::string LevelError::ToString() const {
    std::string place;
    if (!object.empty())
        place = "object '" + object + "'";
    if (!field.empty())
        place += (place.empty() ? "" : ", ") + std::string("field '") + field + "'";
    return file + ": " + (place.empty() ? "" : place + ": ") + message;
}

void LevelErrors::Add(std::string object, std::string field, std::string message) {
    errors_.push_back({file_, std::move(object), std::move(field), std::move(message)});
}

std::string LevelErrors::ToString() const {
    std::string text;
    for (const LevelError& error : errors_)
        text += error.ToString() + "\n";
    return text;
}

}  // namespace annelid
