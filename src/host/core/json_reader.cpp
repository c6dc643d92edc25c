#include "host/core/json_reader.h"

#include <iterator>
#include <utility>
#include <vector>

#include "host/core/json_value.h"

namespace host {

namespace {

using nlohmann::json;

// Hands the text to the parser and keeps how far it has read, so that a refusal
// made while parsing can say where in the text it is.
class TrackedChars {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars() = default;
    TrackedChars(const char* at, const char** read) : at_(at), read_(read) {}

    reference operator*() const { return *at_; }
    TrackedChars& operator++() {
        ++at_;
        *read_ = at_;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChars& other) const { return at_ == other.at_; }

private:
    const char* at_ = nullptr;
    const char** read_ = nullptr;
};

// The opening quote of the string whose closing quote is the last character
// read; inside a JSON string every quote is escaped, so the first one back that
// is not is it.
std::size_t StringStart(std::string_view text, std::size_t end) {
    std::size_t at = end > 0 ? end - 1 : 0;
    while (at > 0) {
        --at;
        if (text[at] != '"')
            continue;
        std::size_t slashes = 0;
        while (at > slashes && text[at - 1 - slashes] == '\\')
            ++slashes;
        if (slashes % 2 == 0)
            return at;
    }
    return at;
}

// Builds the document from the parser's events, checking as it goes: the
// nesting depth, the number of values, and that no object gives a key twice.
// The parser's own builder with a callback would check as well, but after each
// value it closes it scans the whole container around it, which is quadratic in
// a level's list of objects.
class Builder {
public:
    Builder(std::string_view text, const char** read, const JsonLimits& limits)
        : text_(text), read_(read), limits_(limits) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
        return Put(value) != nullptr;
    }
    bool string(json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t /*elements*/) { return Open(json::object()); }
    bool start_array(std::size_t /*elements*/) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& name) {
        json::object_t& object = open_.back()->get_ref<json::object_t&>();
        const auto [slot, added] = object.try_emplace(std::move(name));
        if (!added) {
            return Refuse(StringStart(text_, Offset()),
                          "the key \"" + slot->first + "\" is given twice in one object");
        }
        slot_ = &slot->second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& /*token*/, const json::exception& failure) {
        if (failure.id >= 400) {
            // A number beyond a double (1e400) is refused without a position.
            const std::string what = failure.what();
            message_ = what.substr(what.find("] ") + 2) + ": not valid JSON";
        } else {
            message_ = TextPosition(text_, position > 0 ? position - 1 : 0) + ": not valid JSON";
        }
        return false;
    }

    json& Document() { return document_; }
    const std::string& Message() const { return message_; }

private:
    std::size_t Offset() const { return static_cast<std::size_t>(*read_ - text_.data()); }

    bool Refuse(std::size_t offset, const std::string& message) {
        message_ = TextPosition(text_, offset) + ": " + message;
        return false;
    }

    // Places the value in the document, at the end of the open array, or in the
    // slot of the open object's last key; nothing once the count is passed.
    template <typename Value>
    json* Put(Value&& value) {
        if (++values_ > limits_.maxValues) {
            Refuse(Offset() - 1,
                   "the file holds more values than the limit of " + std::to_string(limits_.maxValues));
            return nullptr;
        }
        if (open_.empty()) {
            document_ = json(std::forward<Value>(value));
            return &document_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            json::array_t& array = container.get_ref<json::array_t&>();
            array.emplace_back(std::forward<Value>(value));
            return &array.back();
        }
        *slot_ = json(std::forward<Value>(value));
        return slot_;
    }

    // Nothing is added to the containers around an open one until it closes,
    // so the pointers kept to them stay valid.
    bool Open(json container) {
        json* placed = Put(std::move(container));
        if (!placed)
            return false;
        if (open_.size() + 1 > limits_.maxDepth) {
            return Refuse(Offset() - 1, "arrays and objects are nested deeper than the limit of " +
                                            std::to_string(limits_.maxDepth));
        }
        open_.push_back(placed);
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    const char** read_;
    const JsonLimits& limits_;
    json document_;
    std::vector<json*> open_;
    json* slot_ = nullptr;
    std::size_t values_ = 0;
    std::string message_;
};

}  // namespace

std::optional<json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors,
                              const JsonLimits& limits) {
    auto fail = [&](std::string message) {
        errors.Add({file, "", "", std::move(message)});
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) {
        return fail("the file holds " + std::to_string(text.size()) + " bytes, more than the limit of " +
                    std::to_string(limits.maxBytes) + " bytes");
    }
    const char* read = text.data();
    const TrackedChars begin(text.data(), &read);
    const TrackedChars end(text.data() + text.size(), &read);
    Builder builder(text, &read, limits);
    if (!json::sax_parse(begin, end, &builder))
        return fail(builder.Message());
    return std::move(builder.Document());
}

std::optional<json> ReadJsonFile(const std::filesystem::path& path, LoadErrors& errors,
                                 const JsonLimits& limits) {
    std::optional<std::string> text = ReadWholeFile(path, errors, limits.maxBytes);
    if (!text)
        return std::nullopt;
    return ParseJson(*text, path.string(), errors, limits);
}

}  // namespace host
