#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "host/core/field_value.h"

namespace host {

// Authored values in JSON files: numbers keep whether they were integers, and
// {"$ref": "path"} becomes an object link. Only loaders include this header.
FieldValue FieldValueFromJson(const nlohmann::json& json);
nlohmann::json FieldValueToJson(const FieldValue& value);

// "line 3, column 14" for a byte offset into `text` (nlohmann reports offsets).
std::string TextPosition(std::string_view text, size_t byteOffset);

}  // namespace host
