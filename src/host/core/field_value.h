#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace host {

class GameObject;

// A reference from an authored field to a scene object (and optionally one of
// its components). In a template it is a path from the template root
// ("" for the root, "Body/Tail" below it); in a live copy it is the object itself.
struct ObjectLink {
    std::string path;
    GameObject* object = nullptr;
    std::string component;  // registered type name; empty for the object itself
    bool operator==(const ObjectLink&) const = default;
};

// One authored value, as a template file or a live component holds it. Lists
// and records nest; numbers keep whether they were written as integers.
class FieldValue {
public:
    using List = std::vector<FieldValue>;
    using Record = std::map<std::string, FieldValue, std::less<>>;
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, std::string, List, Record, ObjectLink>;

    FieldValue() = default;
    FieldValue(bool v) : value_(v) {}
    FieldValue(int v) : value_(static_cast<int64_t>(v)) {}
    FieldValue(int64_t v) : value_(v) {}
    FieldValue(double v) : value_(v) {}
    FieldValue(float v) : value_(static_cast<double>(v)) {}
    FieldValue(const char* v) : value_(std::string(v)) {}
    FieldValue(std::string v) : value_(std::move(v)) {}
    FieldValue(List v) : value_(std::move(v)) {}
    FieldValue(Record v) : value_(std::move(v)) {}
    FieldValue(ObjectLink v) : value_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(value_); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsList() const { return std::holds_alternative<List>(value_); }
    bool IsRecord() const { return std::holds_alternative<Record>(value_); }
    bool IsLink() const { return std::holds_alternative<ObjectLink>(value_); }

    bool AsBool() const { return std::get<bool>(value_); }
    int64_t AsInteger() const { return std::get<int64_t>(value_); }
    double AsNumber() const {
        return IsInteger() ? static_cast<double>(std::get<int64_t>(value_)) : std::get<double>(value_);
    }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    const List& AsList() const { return std::get<List>(value_); }
    List& AsList() { return std::get<List>(value_); }
    const Record& AsRecord() const { return std::get<Record>(value_); }
    Record& AsRecord() { return std::get<Record>(value_); }
    const ObjectLink& AsLink() const { return std::get<ObjectLink>(value_); }

    // A short name of the kind held, for error messages ("a number", "a list").
    const char* KindName() const;
    const Storage& storage() const { return value_; }
    bool operator==(const FieldValue&) const = default;

private:
    Storage value_;
};

}  // namespace host
