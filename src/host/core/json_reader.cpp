#include "host/core/json_reader.h"

#include <iterator>
#include <set>
#include <vector>

#include "host/core/json_value.h"

namespace host {

namespace {

using nlohmann::json;

// Hands the text to the parser and keeps how far it has read, so that a refusal
// made inside the parser's callback can say where in the text it is.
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

// Thrown by the callback to stop the parser where it is.
struct Refusal {
    std::size_t offset;
    std::string message;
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

// Watches the parse: nesting depth, the number of values, and the keys of each
// open object.
class Watch {
public:
    Watch(std::string_view text, const char** read, const JsonLimits& limits)
        : text_(text), read_(read), limits_(limits) {}

    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                Enter();
                keys_.emplace_back();
                break;
            case json::parse_event_t::array_start:
                Enter();
                break;
            case json::parse_event_t::object_end:
                keys_.pop_back();
                --depth_;
                break;
            case json::parse_event_t::array_end:
                --depth_;
                break;
            case json::parse_event_t::key:
                Key(parsed.get_ref<const std::string&>());
                break;
            case json::parse_event_t::value:
                Count();
                break;
        }
        return true;
    }

private:
    std::size_t Offset() const { return static_cast<std::size_t>(*read_ - text_.data()); }

    void Enter() {
        Count();
        if (++depth_ > limits_.maxDepth)
            throw Refusal{Offset() - 1, "arrays and objects are nested deeper than the limit of " +
                                            std::to_string(limits_.maxDepth)};
    }

    void Count() {
        if (++values_ > limits_.maxValues)
            throw Refusal{Offset() - 1, "the file holds more values than the limit of " +
                                            std::to_string(limits_.maxValues)};
    }

    void Key(const std::string& key) {
        if (!keys_.back().insert(key).second)
            throw Refusal{StringStart(text_, Offset()),
                          "the key \"" + key + "\" is given twice in one object"};
    }

    std::string_view text_;
    const char** read_;
    const JsonLimits& limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    std::vector<std::set<std::string, std::less<>>> keys_;
};

}  // namespace

std::optional<json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors,
                              const JsonLimits& limits) {
    auto fail = [&](std::string message) {
        errors.Add({file, "", "", std::move(message)});
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes)
        return fail("the file holds " + std::to_string(text.size()) + " bytes, more than the limit of " +
                    std::to_string(limits.maxBytes) + " bytes");
    const char* read = text.data();
    const TrackedChars begin(text.data(), &read);
    const TrackedChars end(text.data() + text.size(), &read);
    try {
        return json::parse(begin, end, Watch(text, &read, limits));
    } catch (const Refusal& refusal) {
        return fail(TextPosition(text, refusal.offset) + ": " + refusal.message);
    } catch (const json::parse_error& e) {
        return fail(TextPosition(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON");
    } catch (const json::exception& e) {
        // A number beyond a double (1e400) is refused without a position.
        const std::string what = e.what();
        return fail(what.substr(what.find("] ") + 2) + ": not valid JSON");
    }
}

std::optional<json> ReadJsonFile(const std::filesystem::path& path, LoadErrors& errors,
                                 const JsonLimits& limits) {
    std::optional<std::string> text = ReadWholeFile(path, errors, limits.maxBytes);
    if (!text)
        return std::nullopt;
    return ParseJson(*text, path.string(), errors, limits);
}

}  // namespace host
