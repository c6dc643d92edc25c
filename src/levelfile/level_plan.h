#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "host/core/int2.h"

namespace annelid {

struct ObjectKind;

// A field value of a placed object, already checked against its kind's table.
// Nothing (monostate) stands for a default the loader derives from the level.
using KindValue =
    std::variant<std::monostate, bool, int32_t, std::string, host::Int2, std::vector<host::Int2>>;

// One entry of a level file's object list, parsed but not yet built.
struct PlacedObject {
    std::string id;
    const ObjectKind* kind = nullptr;
    size_t index = 0;  // place in the file's object list, which is the scene order
    host::Int2 at;
    // Every field of the kind: the value given, or the kind's default.
    std::map<std::string, KindValue, std::less<>> values;
    std::set<std::string, std::less<>> given;

    bool Given(std::string_view field) const { return given.find(field) != given.end(); }
    bool Bool(std::string_view field) const;
    int32_t Integer(std::string_view field) const;
    const std::string& Text(std::string_view field) const;
    // A cell or a direction; nothing when the field was left to be derived.
    std::optional<host::Int2> Cell(std::string_view field) const;
    const std::vector<host::Int2>& Cells(std::string_view field) const;
};

// One worm of the file's worm list: a head and the bodies linked behind it.
struct WormPlan {
    std::string head;
    std::vector<std::string> body;
};

// A whole level file in a side structure: everything is checked here before
// any scene object exists.
struct LevelPlan {
    std::string file;
    std::string name;
    // The text key the game shows the level's title by; empty when the file gives none.
    std::string title;
    std::string style;
    int32_t width = 0;
    int32_t height = 0;
    // Row-major with x fastest, row 0 at the bottom (y = 0).
    std::vector<uint8_t> terrain;
    std::vector<WormPlan> worms;
    std::vector<PlacedObject> objects;
    std::optional<std::string> solution;
    // Starts the names of the templates the loader builds for the level's spawners.
    std::string templatePrefix;
    // Ids of objects that had errors of their own; rules about them are not checked again.
    std::set<std::string, std::less<>> unparsed;

    const PlacedObject* Find(std::string_view id) const;
    bool Inside(host::Int2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    uint8_t TerrainAt(host::Int2 cell) const;
    // The segment a body follows (its head or the body ahead), if the worm list attaches it.
    const PlacedObject* Leader(const PlacedObject& body) const;
    // The first body behind a head, if it has one.
    const PlacedObject* FirstBody(const PlacedObject& head) const;

private:
    // The lookups above by id, filed on first use: the rules ask them of every
    // segment, and a walk over the lists each time makes a long worm take minutes.
    // A plan is read by one thread at a time once the parser has filled it; a list
    // that is replaced or grows afterwards is filed again.
    struct Lookup {
        Lookup() = default;
        // A copy files its own lists when it is first asked.
        Lookup(const Lookup&) {}
        Lookup& operator=(const Lookup&) {
            built = false;
            return *this;
        }
        Lookup(Lookup&&) = default;
        Lookup& operator=(Lookup&&) = default;

        bool built = false;
        const PlacedObject* objectsData = nullptr;
        size_t objectsSize = 0;
        const WormPlan* wormsData = nullptr;
        size_t wormsSize = 0;
        // Looks ids up by view, without a string made for each lookup.
        struct IdHash {
            using is_transparent = void;
            size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
        };
        // The first object with the id.
        std::unordered_map<std::string, size_t, IdHash, std::equal_to<>> objectById;
        // A body's first place in the worm list: the worm and the place in its body.
        std::unordered_map<std::string, std::pair<size_t, size_t>> bodyPlace;
        // A head's first worm that has a body.
        std::unordered_map<std::string, size_t> wormWithBody;
    };
    const Lookup& Filed() const;

    mutable Lookup lookup_;
};

}  // namespace annelid
