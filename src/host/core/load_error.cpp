#include "host/core/load_error.h"

namespace host {

std::string LoadError::ToString() const {
    std::string place;
    if (!object.empty())
        place = "object '" + object + "'";
    if (!field.empty())
        place += (place.empty() ? "" : ", ") + std::string("field '") + field + "'";
    return (file.empty() ? "" : file + ": ") + (place.empty() ? "" : place + ": ") + message;
}

void LoadErrors::Add(std::string object, std::string field, std::string message) {
    errors_.push_back({file_, std::move(object), std::move(field), std::move(message)});
}

std::string LoadErrors::ToString() const {
    std::string text;
    for (const LoadError& error : errors_)
        text += error.ToString() + "\n";
    return text;
}

}  // namespace host
