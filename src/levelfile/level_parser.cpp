#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "host/core/json_reader.h"
#include "input/move_script.h"
#include "levelfile/level_steps.h"
#include "levelfile/object_kinds.h"

namespace annelid {

namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "annelid-level/1";
constexpr int32_t kMaxSide = 256;
// Far beyond any grid, and small enough that adding an offset to a cell never overflows.
constexpr int32_t kMaxCoordinate = 1 << 16;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

enum class WholeNumber { Read, NotWhole, OutOfRange };

// A whole number within [low, high]; one outside it is told apart from one of the wrong shape.
WholeNumber ReadWhole(const json& j, int32_t low, int32_t high, int32_t& out) {
    if (!j.is_number_integer())
        return WholeNumber::NotWhole;
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(high))
            return WholeNumber::OutOfRange;
        out = static_cast<int32_t>(v);
        return WholeNumber::Read;
    }
    const auto v = j.get<int64_t>();
    if (v < low || v > high)
        return WholeNumber::OutOfRange;
    out = static_cast<int32_t>(v);
    return WholeNumber::Read;
}

std::string OutOfRange(const json& j, int32_t low, int32_t high) {
    return j.dump() + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")";
}

// Empty when `j` is a cell [x, y] within the coordinate range; otherwise what is wrong with it.
std::string ReadCell(const json& j, host::Int2& out) {
    const std::string shape = "expected a cell [x, y] of whole numbers";
    if (!j.is_array() || j.size() != 2)
        return shape;
    int32_t* const parts[] = {&out.x, &out.y};
    for (size_t k = 0; k < 2; ++k) {
        switch (ReadWhole(j[k], -kMaxCoordinate, kMaxCoordinate, *parts[k])) {
            case WholeNumber::Read:
                break;
            case WholeNumber::NotWhole:
                return shape;
            case WholeNumber::OutOfRange:
                return (k == 0 ? "the cell's x " : "the cell's y ") +
                       OutOfRange(j[k], -kMaxCoordinate, kMaxCoordinate);
        }
    }
    return "";
}

// Reads one field of an object by its kind's table; the message says what was expected.
std::optional<KindValue> ReadField(const json& j, FieldType type, std::string& message) {
    switch (type) {
        case FieldType::Bool:
            if (j.is_boolean())
                return KindValue(j.get<bool>());
            message = "expected true or false";
            return std::nullopt;
        case FieldType::Integer: {
            constexpr int32_t low = std::numeric_limits<int32_t>::min();
            constexpr int32_t high = std::numeric_limits<int32_t>::max();
            int32_t v = 0;
            const WholeNumber read = ReadWhole(j, low, high, v);
            if (read == WholeNumber::Read)
                return KindValue(v);
            message = read == WholeNumber::OutOfRange ? OutOfRange(j, low, high) : "expected a whole number";
            return std::nullopt;
        }
        case FieldType::Text:
            if (j.is_string())
                return KindValue(j.get<std::string>());
            message = "expected a string";
            return std::nullopt;
        case FieldType::Cell: {
            host::Int2 cell;
            message = ReadCell(j, cell);
            if (message.empty())
                return KindValue(cell);
            return std::nullopt;
        }
        case FieldType::Cells: {
            if (!j.is_array()) {
                message = "expected a list of cells [[x, y], ...]";
                return std::nullopt;
            }
            std::vector<host::Int2> cells;
            std::set<std::pair<int32_t, int32_t>> listed;
            for (size_t k = 0; k < j.size(); ++k) {
                host::Int2 cell;
                if (const std::string problem = ReadCell(j[k], cell); !problem.empty()) {
                    message = "item " + std::to_string(k) + ": " + problem;
                    return std::nullopt;
                }
                if (!listed.emplace(cell.x, cell.y).second) {
                    message = "cell [" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                              "] is listed twice";
                    return std::nullopt;
                }
                cells.push_back(cell);
            }
            return KindValue(std::move(cells));
        }
        case FieldType::Face: {
            if (j.is_string()) {
                const host::Int2 d = kind_parts::FaceDirection(j.get<std::string>());
                if (d != host::Int2::Zero())
                    return KindValue(d);
            }
            message = "expected \"L\", \"R\", \"U\" or \"D\"";
            return std::nullopt;
        }
    }
    message = "unreadable";
    return std::nullopt;
}

bool ValidId(const std::string& id) {
    if (id.empty())
        return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::string KnownKinds() {
    std::string names;
    for (const ObjectKind& kind : ObjectKinds())
        names += (names.empty() ? "" : ", ") + kind.name;
    return names;
}

std::string KnownFields(const ObjectKind& kind) {
    std::string names = "id, kind, at";
    for (const KindField& field : kind.fields)
        names += ", " + field.name;
    return names;
}

// A terrain cell is one byte; a character of several (the parser has checked the UTF-8) would
// count as several cells, so it is refused where it stands, counted in characters.
std::optional<std::string> NonAsciiCell(const std::string& row, size_t r) {
    const auto wide = std::find_if(row.begin(), row.end(), [](char c) { return (c & 0x80) != 0; });
    if (wide == row.end())
        return std::nullopt;
    const auto column = 1 + std::count_if(row.begin(), wide, [](char c) { return (c & 0xC0) != 0x80; });
    const auto end = std::find_if(wide + 1, row.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return "row " + std::to_string(r + 1) + ", column " + std::to_string(column) + ": " +
           Quoted(std::string(wide, end)) + " is not a terrain cell (use '.', '#' or a digit)";
}

// Reads the terrain rows, top row first; false when there is no grid to place objects on.
bool ReadTerrain(const json& j, LevelPlan& level, LevelErrors& errors) {
    auto fail = [&](const std::string& message) {
        errors.Add("", "terrain", message);
        return false;
    };
    if (!j.is_array() || j.empty())
        return fail("expected a list of rows, top row first");
    const auto height = static_cast<int32_t>(j.size());
    if (height < 3 || height > kMaxSide)
        return fail("the grid needs 3 to " + std::to_string(kMaxSide) + " rows, not " +
                    std::to_string(height));
    int32_t width = -1;
    for (size_t r = 0; r < j.size(); ++r) {
        if (!j[r].is_string())
            return fail("row " + std::to_string(r + 1) + ": expected a string");
        const std::string& row = j[r].get_ref<const std::string&>();
        if (const std::optional<std::string> problem = NonAsciiCell(row, r))
            return fail(*problem);
        const auto length = static_cast<int32_t>(row.size());
        if (width < 0)
            width = length;
        if (length != width) {
            return fail("row " + std::to_string(r + 1) + " has " + std::to_string(length) +
                        " cells, row 1 has " + std::to_string(width));
        }
    }
    if (width < 3 || width > kMaxSide)
        return fail("the grid needs 3 to " + std::to_string(kMaxSide) + " columns, not " +
                    std::to_string(width));

    level.width = width;
    level.height = height;
    level.terrain.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    bool ok = true;
    for (int32_t r = 0; r < height; ++r) {
        const std::string& row = j[static_cast<size_t>(r)].get_ref<const std::string&>();
        const int32_t y = height - 1 - r;
        for (int32_t x = 0; x < width; ++x) {
            const char c = row[static_cast<size_t>(x)];
            uint8_t value = 0;
            if (c == '#') {
                value = 1;
            } else if (c >= '0' && c <= '9') {
                value = static_cast<uint8_t>(c - '0');
            } else if (c != '.') {
                errors.Add("", "terrain",
                           "row " + std::to_string(r + 1) + ", column " + std::to_string(x + 1) + ": " +
                               Quoted(std::string(1, c)) +
                               " is not a terrain cell (use '.', '#' or a digit)");
                ok = false;
                continue;
            }
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (border && value == 0) {
                errors.Add("", "terrain",
                           "row " + std::to_string(r + 1) + ", column " + std::to_string(x + 1) +
                               ": the border of the grid must be terrain");
                ok = false;
            }
            level.terrain[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width)] =
                value;
        }
    }
    return ok;
}

void ReadObject(const json& j, size_t index, std::set<std::string>& seen, LevelPlan& level,
                LevelErrors& errors) {
    const std::string place = "objects[" + std::to_string(index) + "]";
    if (!j.is_object()) {
        errors.Add(place, "", "expected an object");
        return;
    }
    PlacedObject object;
    object.index = index;
    if (!j.contains("id") || !j["id"].is_string()) {
        errors.Add(place, "id", "every object needs an id string");
        return;
    }
    object.id = j["id"].get<std::string>();
    auto fail = [&](const std::string& field, const std::string& message) {
        errors.Add(object.id, field, message);
        level.unparsed.insert(object.id);
    };
    if (!ValidId(object.id)) {
        errors.Add(place, "id", Quoted(object.id) + " is not an id (letters, digits, '_' and '-' only)");
        return;
    }
    if (!seen.insert(object.id).second) {
        errors.Add(object.id, "id", "the id is used by an earlier object too (" + place + ")");
        return;
    }
    if (!j.contains("kind") || !j["kind"].is_string())
        return fail("kind", "every object needs a kind (one of " + KnownKinds() + ")");
    object.kind = FindObjectKind(j["kind"].get<std::string>());
    if (!object.kind)
        return fail("kind", "unknown kind " + Quoted(j["kind"].get<std::string>()) + " (one of " +
                                KnownKinds() + ")");
    if (!j.contains("at"))
        return fail("at", "every object needs a cell [x, y]");
    if (const std::string problem = ReadCell(j["at"], object.at); !problem.empty())
        return fail("at", problem);

    bool ok = true;
    for (const KindField& field : object.kind->fields)
        object.values[field.name] = field.fallback;
    for (const auto& [key, value] : j.items()) {
        if (key == "id" || key == "kind" || key == "at")
            continue;
        auto field = std::find_if(object.kind->fields.begin(), object.kind->fields.end(),
                                  [&name = key](const KindField& f) { return f.name == name; });
        if (field == object.kind->fields.end()) {
            fail(key, "a " + object.kind->name + " has no such field (it takes " + KnownFields(*object.kind) +
                          ")");
            ok = false;
            continue;
        }
        std::string message;
        std::optional<KindValue> read = ReadField(value, field->type, message);
        if (!read) {
            fail(key, message);
            ok = false;
            continue;
        }
        object.values[key] = std::move(*read);
        object.given.insert(key);
    }
    if (ok)
        level.objects.push_back(std::move(object));
}

void ReadWorms(const json& j, LevelPlan& level, LevelErrors& errors) {
    if (!j.is_array()) {
        errors.Add("", "worms", "expected a list of worms {\"head\": id, \"body\": [ids]}");
        return;
    }
    for (size_t k = 0; k < j.size(); ++k) {
        const json& w = j[k];
        const std::string place = "worms[" + std::to_string(k) + "]";
        if (!w.is_object() || !w.contains("head") || !w["head"].is_string()) {
            errors.Add(place, "head", "each worm needs the id of its head");
            continue;
        }
        WormPlan worm;
        worm.head = w["head"].get<std::string>();
        bool ok = true;
        for (const auto& [key, value] : w.items()) {
            if (key != "head" && key != "body") {
                errors.Add(worm.head, key, "a worm has no such field (it takes head, body)");
                ok = false;
            }
        }
        if (w.contains("body")) {
            const json& body = w["body"];
            if (!body.is_array() ||
                !std::all_of(body.begin(), body.end(), [](const json& b) { return b.is_string(); })) {
                errors.Add(worm.head, "body", "expected a list of body ids, nearest the head first");
                ok = false;
            } else {
                for (const json& b : body)
                    worm.body.push_back(b.get<std::string>());
            }
        }
        if (ok)
            level.worms.push_back(std::move(worm));
    }
}

// A key into the game's text tables, such as "Level_Corridor".
bool IsTextKey(const std::string& key) {
    if (key.empty() || key.size() > 64 || !std::isalpha(static_cast<unsigned char>(key[0])))
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

}  // namespace

std::optional<LevelPlan> ParseLevelPlan(std::string_view text, const std::string& file, LevelErrors& errors) {
    std::optional<json> document = host::ParseJson(text, file, errors);
    if (!document)
        return std::nullopt;
    const json& root = *document;
    if (!root.is_object()) {
        errors.Add("", "", "a level file holds one JSON object");
        return std::nullopt;
    }

    LevelPlan level;
    level.file = file;
    static const char* const known[] = {"format",  "name",  "title",   "style",   "notes",
                                        "terrain", "worms", "objects", "solution"};
    for (const auto& [key, value] : root.items()) {
        if (std::none_of(std::begin(known), std::end(known),
                         [&name = key](const char* k) { return name == k; })) {
            errors.Add("", key,
                       "a level has no such field (it takes format, name, title, style, notes, terrain, "
                       "worms, objects, "
                       "solution)");
        }
    }
    if (!root.contains("format") || root["format"] != std::string(kFormat))
        errors.Add("", "format", "must be \"" + std::string(kFormat) + "\"");
    auto readText = [&](const char* field, std::string& out) {
        if (!root.contains(field))
            return;
        if (root[field].is_string()) {
            out = root[field].get<std::string>();
        } else {
            errors.Add("", field, "expected a string");
        }
    };
    readText("name", level.name);
    readText("title", level.title);
    if (root.contains("title") && root["title"].is_string() && !IsTextKey(level.title))
        errors.Add("", "title",
                   "'" + level.title +
                       "' is not a text key (a letter, then letters, digits, '_' or '.'; at most 64)");
    level.style = "meadow";
    readText("style", level.style);
    std::string notes;
    readText("notes", notes);
    if (root.contains("solution")) {
        std::string solution;
        readText("solution", solution);
        std::string message;
        if (root["solution"].is_string()) {
            if (ParseMoves(solution, message)) {
                level.solution = solution;
            } else {
                errors.Add("", "solution", message);
            }
        }
    }

    if (!root.contains("terrain")) {
        errors.Add("", "terrain", "a level needs its terrain rows");
        return std::nullopt;
    }
    if (!ReadTerrain(root["terrain"], level, errors))
        return std::nullopt;

    if (!root.contains("objects") || !root["objects"].is_array()) {
        errors.Add("", "objects", "a level needs its list of objects, in scene order");
    } else {
        const json& objects = root["objects"];
        std::set<std::string> seen;
        for (size_t k = 0; k < objects.size(); ++k)
            ReadObject(objects[k], k, seen, level, errors);
    }
    if (root.contains("worms"))
        ReadWorms(root["worms"], level, errors);
    return level;
}

}  // namespace annelid
