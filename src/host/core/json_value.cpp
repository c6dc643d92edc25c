/*
 * Converts between parsed JSON trees and FieldValue trees, and turns a byte offset in a text into
 * a readable position. Both conversions recurse through lists and records, one switching on the
 * JSON type and the other visiting the variant's storage. Object links are the one special shape:
 * they travel as a single-key object holding a path.
 */
#include "host/core/json_value.h"

namespace host {

FieldValue FieldValueFromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null:
            return {};
        case nlohmann::json::value_t::boolean:
            return json.get<bool>();
        case nlohmann::json::value_t::number_integer:
            return json.get<int64_t>();
        case nlohmann::json::value_t::number_unsigned: {
            uint64_t u = json.get<uint64_t>();
            // Values above INT64_MAX do not fit the integer alternative, so they fall back to
            // double and may lose low digits: 9223372036854775809 becomes 9223372036854775808.
            if (u > static_cast<uint64_t>(INT64_MAX))
                return static_cast<double>(u);
            return static_cast<int64_t>(u);
        }
        case nlohmann::json::value_t::number_float:
            return json.get<double>();
        case nlohmann::json::value_t::string:
            return json.get<std::string>();
        case nlohmann::json::value_t::array: {
            FieldValue::List list;
            list.reserve(json.size());
            for (const auto& item : json)
                list.push_back(FieldValueFromJson(item));
            return list;
        }
        case nlohmann::json::value_t::object: {
            // Only an object whose sole key is "$ref" with a string value is a link; an extra key
            // or a non-string value leaves it an ordinary record.
            if (json.size() == 1 && json.contains("$ref") && json["$ref"].is_string()) {
                return ObjectLink{json["$ref"].get<std::string>(), nullptr, ""};
            }
            FieldValue::Record record;
            for (const auto& [key, item] : json.items())
                record[key] = FieldValueFromJson(item);
            return record;
        }
        // Binary and discarded values have no counterpart here and become the empty value, like
        // null.
        default:
            return {};
    }
}

nlohmann::json FieldValueToJson(const FieldValue& value) {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool v) const { return v; }
        nlohmann::json operator()(int64_t v) const { return v; }
        nlohmann::json operator()(double v) const { return v; }
        nlohmann::json operator()(const std::string& v) const { return v; }
        nlohmann::json operator()(const FieldValue::List& v) const {
            // Starting from an explicit array makes an empty list come out as [] instead of null;
            // the record case does the same for {}.
            nlohmann::json out = nlohmann::json::array();
            for (const auto& item : v)
                out.push_back(FieldValueToJson(item));
            return out;
        }
        nlohmann::json operator()(const FieldValue::Record& v) const {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [key, item] : v)
                out[key] = FieldValueToJson(item);
            return out;
        }
        // Only the path is written, so whatever else the link holds is lost in a round trip.
        nlohmann::json operator()(const ObjectLink& v) const { return {{"$ref", v.path}}; }
    };
    return std::visit(Visitor{}, value.storage());
}

std::string TextPosition(std::string_view text, size_t byteOffset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace host
