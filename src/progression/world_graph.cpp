#include "progression/world_graph.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "host/core/file_reader.h"
#include "host/core/json_reader.h"
#include "host/core/json_value.h"

namespace annelid {

namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "annelid-world/1";

// Thrown inside the parser only; the public functions turn it into an error of the file.
struct WorldError {
    std::string message;
};

// Because this cannot return, callers use a value right after its check without an else branch;
// ReadInt dereferences its optional that way.
[[noreturn]] void Fail(std::string message) {
    throw WorldError{std::move(message)};
}

// Runs before the slot has been checked, so it tests the JSON type itself and falls back to the
// bare index. The ID is dumped as written, so one too large for 32 bits still shows in the
// message.
std::string SlotPlace(std::size_t index, const json& slot) {
    std::string place = "slot " + std::to_string(index);
    if (slot.is_object() && slot.contains("ID") && slot["ID"].is_number_integer())
        place += " (ID " + slot["ID"].dump() + ")";
    return place;
}

// Refusing unknown keys catches a misspelled optional key, such as "mustUnlockal", which would
// otherwise leave the flag silently at its default. Callers make sure first that the value is an
// object.
void CheckKeys(const json& object, std::initializer_list<std::string_view> known, const std::string& place) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            Fail(place + ": unknown key \"" + key + "\"");
    }
}

// A JSON integer that fits in 32 bits.
std::optional<int32_t> AsInt32(const json& value) {
    // The unsigned case has to come first, because the library also reports unsigned numbers as
    // integers. Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range test
    // below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        return number <= static_cast<uint64_t>(INT32_MAX)
                   ? std::optional<int32_t>(static_cast<int32_t>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        return std::in_range<int32_t>(number) ? std::optional<int32_t>(static_cast<int32_t>(number))
                                              : std::nullopt;
    }
    // Fractions land here too, even whole ones: 3.0 is stored as a floating-point number, so it is
    // not an integer.
    return std::nullopt;
}

int32_t ReadInt(const json& object, const char* key, const std::string& place) {
    if (!object.contains(key))
        Fail(place + ": needs \"" + key + "\"");
    const json& value = object[key];
    // The type is tested apart from the range so that the messages differ: 2.5 is "must be an
    // integer", while 3000000000 is "out of the 32-bit range".
    if (!value.is_number_integer())
        Fail(place + ": \"" + key + "\" must be an integer");
    const std::optional<int32_t> number = AsInt32(value);
    if (!number)
        Fail(place + ": \"" + key + "\" is out of the 32-bit range");
    return *number;
}

// Only a missing key takes the fallback. A key that is present with null, 0 or "true" is an error.
bool ReadBool(const json& object, const char* key, bool fallback, const std::string& place) {
    if (!object.contains(key))
        return fallback;
    if (!object[key].is_boolean())
        Fail(place + ": \"" + key + "\" must be true or false");
    return object[key].get<bool>();
}

// A missing key and an empty list both give an empty result. Repeated or unknown IDs are kept
// here, since the other slots may not have been read yet; CheckLinks judges them.
std::vector<int32_t> ReadIds(const json& object, const char* key, const std::string& place) {
    std::vector<int32_t> ids;
    if (!object.contains(key))
        return ids;
    if (!object[key].is_array())
        Fail(place + ": \"" + key + "\" must be a list of slot IDs");
    for (const json& item : object[key]) {
        const std::optional<int32_t> id = AsInt32(item);
        if (!id)
            Fail(place + ": \"" + key + "\" must be a list of slot IDs");
        ids.push_back(*id);
    }
    return ids;
}

// A relative path inside the levels folder: no root, no "..", no empty parts.
bool IsInsideFolder(const std::string& name) {
    // Backslashes and colons are refused anywhere in the name, so a Windows separator or drive
    // prefix cannot hide inside a part that the split on '/' below would accept.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    // getline gives no empty last part for a trailing slash: "caves/" yields just "caves" and
    // passes the loop, so the ending is tested here.
    return name.back() != '/';
}

// Hook fields name slots as {"$slot": ID}; the template links them by object name.
json ResolveSlotLinks(const json& value, const std::set<int32_t>& ids, const std::string& place) {
    if (value.is_object()) {
        // Only an object whose sole key is "$slot" is a link. With a second key beside it, it is
        // copied as an ordinary record and its "$slot" value is not looked up.
        if (value.size() == 1 && value.contains("$slot")) {
            const std::optional<int32_t> id = AsInt32(value["$slot"]);
            if (!id || !ids.count(*id))
                Fail(place + ": {\"$slot\": " + value["$slot"].dump() + "} names no slot");
            // With a slot 7 in the world, {"$slot": 7} becomes {"$ref": "Slot 7"}, the same name
            // WorldTemplate gives that slot's object.
            return json{{"$ref", SlotObjectName(*id)}};
        }
        // Objects and lists are rebuilt item by item, so a link nested at any depth in the fields
        // is replaced.
        json out = json::object();
        for (const auto& [key, item] : value.items())
            out[key] = ResolveSlotLinks(item, ids, place);
        return out;
    }
    if (value.is_array()) {
        json out = json::array();
        for (const json& item : value)
            out.push_back(ResolveSlotLinks(item, ids, place));
        return out;
    }
    return value;
}

// `ids` must already hold the whole world's IDs, since a hook may link to a slot later in the
// list. A missing "hooks" key means no hooks.
std::vector<host::TemplateComponent> ReadHooks(const json& slot, const std::set<int32_t>& ids,
                                               const std::string& place) {
    std::vector<host::TemplateComponent> hooks;
    if (!slot.contains("hooks"))
        return hooks;
    if (!slot["hooks"].is_array())
        Fail(place + ": \"hooks\" must be a list of components");
    for (std::size_t i = 0; i < slot["hooks"].size(); ++i) {
        const json& hook = slot["hooks"][i];
        const std::string where = place + ", hook " + std::to_string(i);
        if (!hook.is_object())
            Fail(where + ": must be an object with \"type\" and \"fields\"");
        CheckKeys(hook, {"type", "enabled", "fields"}, where);
        if (!hook.contains("type") || !hook["type"].is_string() || hook["type"].get<std::string>().empty())
            Fail(where + ": needs a \"type\" string");
        host::TemplateComponent component;
        component.type = hook["type"].get<std::string>();
        // WorldTemplate adds the LevelSlot itself from the slot's own keys, so a hook of this type
        // would put a second one on the object.
        if (component.type == "LevelSlot")
            Fail(where + ": the slot's own LevelSlot is not a hook");
        component.enabled = ReadBool(hook, "enabled", true, where);
        if (hook.contains("fields")) {
            if (!hook["fields"].is_object())
                Fail(where + ": \"fields\" must be an object");
            // Links are resolved while the fields are still JSON, so the conversion sees "$ref"
            // objects and no "$slot" ones.
            host::FieldValue fields = host::FieldValueFromJson(ResolveSlotLinks(hook["fields"], ids, where));
            component.fields = fields.AsRecord();
        }
        hooks.push_back(std::move(component));
    }
    return hooks;
}

// Checks what can be judged from one slot alone. Hooks are left empty, and the child and parent
// lists are still raw, because those need the other slots.
SlotDefinition ReadSlot(const json& slot, const std::string& place,
                        const std::filesystem::path& levelsFolder) {
    if (!slot.is_object())
        Fail(place + ": must be an object");
    CheckKeys(slot,
              {"ID", "levelNumber", "zone", "levelPrefab", "info", "is_first", "mustUnlockAll", "endSection",
               "endSubSection", "childs", "parents", "hooks"},
              place);
    SlotDefinition definition;
    definition.ID = ReadInt(slot, "ID", place);
    if (definition.ID == std::numeric_limits<int32_t>::min())
        Fail(place + ": ID -2147483648 is reserved for \"no level\"");
    definition.levelNumber = ReadInt(slot, "levelNumber", place);
    definition.zone = ReadInt(slot, "zone", place);
    if (definition.zone < 0 || definition.zone >= kBiomeCount)
        Fail(place + ": zone " + std::to_string(definition.zone) + " is outside 0 to " +
             std::to_string(kBiomeCount - 1));
    if (!slot.contains("levelPrefab") || !slot["levelPrefab"].is_string())
        Fail(place + ": needs a \"levelPrefab\" string naming a level file");
    definition.levelPrefab = slot["levelPrefab"].get<std::string>();
    if (!IsInsideFolder(definition.levelPrefab))
        Fail(place + ": level file \"" + definition.levelPrefab +
             "\" must be a path inside the levels folder");
    // With the error_code form, a file system failure gives false and is reported like a missing
    // file. The throwing form would raise an exception that ParseWorldGraph does not catch.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(levelsFolder / definition.levelPrefab, failure))
        Fail(place + ": level file \"" + definition.levelPrefab + "\" does not exist in " +
             levelsFolder.string());
    definition.is_first = ReadBool(slot, "is_first", false, place);
    definition.mustUnlockAll = ReadBool(slot, "mustUnlockAll", false, place);
    definition.endSection = ReadBool(slot, "endSection", false, place);
    definition.endSubSection = ReadBool(slot, "endSubSection", false, place);
    // Has to follow the reading of is_first. The same default applies when "info" is present
    // without "unlocked": {"complete": true} gives an unlocked slot if it is the first one, and a
    // locked one otherwise.
    definition.info.unlocked = definition.is_first;
    if (slot.contains("info")) {
        const json& info = slot["info"];
        if (!info.is_object())
            Fail(place + ": \"info\" must be an object with \"complete\" and \"unlocked\"");
        CheckKeys(info, {"complete", "unlocked"}, place + ", info");
        definition.info.complete = ReadBool(info, "complete", false, place + ", info");
        definition.info.unlocked = ReadBool(info, "unlocked", definition.is_first, place + ", info");
    }
    definition.childs = ReadIds(slot, "childs", place);
    definition.parents = ReadIds(slot, "parents", place);
    return definition;
}

// Gives the same wording as SlotPlace, for use once the ID has been read and checked.
std::string Place(std::size_t index, int32_t id) {
    return "slot " + std::to_string(index) + " (ID " + std::to_string(id) + ")";
}

// Links name existing slots once each; written parents must be the mirror of the childs.
void CheckLinks(WorldGraph& graph, const std::vector<bool>& parentsWritten) {
    // IDs are unique by now, since ParseOrThrow refuses a repeated one, so no slot overwrites
    // another in this map.
    std::map<int32_t, std::size_t> indexOf;
    for (std::size_t i = 0; i < graph.slots.size(); ++i)
        indexOf[graph.slots[i].ID] = i;
    // mirror[i] collects the IDs of the slots that name slot i as a child, in slot order. If slots
    // 1 and 2 both list child 3, the entry for slot 3 is [1, 2].
    std::vector<std::vector<int32_t>> mirror(graph.slots.size());
    for (std::size_t i = 0; i < graph.slots.size(); ++i) {
        const SlotDefinition& slot = graph.slots[i];
        std::set<int32_t> seen;
        for (int32_t child : slot.childs) {
            // Must come before the indexOf[child] lookup below: on an unknown ID, operator[] would
            // insert index 0 and credit the link to the first slot in the list.
            if (!indexOf.count(child))
                Fail(Place(i, slot.ID) + ": child " + std::to_string(child) + " is not a slot");
            if (child == slot.ID)
                Fail(Place(i, slot.ID) + ": a slot cannot be its own child");
            // `seen` starts afresh for each slot, so two slots may share a child but one slot may
            // not list it twice. This also keeps the mirror free of duplicates.
            if (!seen.insert(child).second)
                Fail(Place(i, slot.ID) + ": child " + std::to_string(child) + " is listed twice");
            mirror[indexOf[child]].push_back(slot.ID);
        }
    }
    for (std::size_t i = 0; i < graph.slots.size(); ++i) {
        SlotDefinition& slot = graph.slots[i];
        if (parentsWritten[i]) {
            // Sorted copies are compared, so the written order does not matter but repeats do:
            // against a mirror of [1, 2], [2, 1] passes and [1, 2, 2] fails.
            std::vector<int32_t> written = slot.parents;
            std::vector<int32_t> expected = mirror[i];
            std::sort(written.begin(), written.end());
            std::sort(expected.begin(), expected.end());
            if (written != expected) {
                std::string list;
                for (int32_t id : mirror[i])
                    list += (list.empty() ? "" : ", ") + std::to_string(id);
                Fail(Place(i, slot.ID) + ": \"parents\" must mirror the childs that name this slot: [" +
                     list + "]");
            }
        }
        // The mirror replaces a written list as well as filling a missing one, so parents end up
        // in slot order whatever the file said: a written [2, 1] becomes [1, 2].
        slot.parents = mirror[i];
    }
}

// Every slot, and so every biome the world has, must be reachable from the
// first slot: the biome count walks only the child links from there, and a
// biome it never reaches reads "0 of 0", which counts as complete.
void CheckReachable(const WorldGraph& graph, std::size_t first) {
    std::map<int32_t, std::size_t> indexOf;
    for (std::size_t i = 0; i < graph.slots.size(); ++i)
        indexOf[graph.slots[i].ID] = i;
    std::vector<bool> reached(graph.slots.size(), false);
    // An explicit stack walks the graph depth first, without recursion, so a long chain of slots
    // does not deepen the call stack.
    std::vector<std::size_t> stack = {first};
    reached[first] = true;
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        stack.pop_back();
        for (int32_t child : graph.slots[at].childs) {
            // at() relies on CheckLinks having refused children that are not slots.
            const std::size_t next = indexOf.at(child);
            if (!reached[next]) {
                // Marked when pushed, not when popped, so a slot goes on the stack once even with
                // several parents. Cycles end for the same reason: with 1 -> 2 -> 1, slot 1 is
                // already marked when 2 is expanded.
                reached[next] = true;
                stack.push_back(next);
            }
        }
    }
    std::set<int32_t> zonesReached;
    for (std::size_t i = 0; i < graph.slots.size(); ++i) {
        if (!reached[i])
            Fail(Place(i, graph.slots[i].ID) + ": cannot be reached from the first slot through \"childs\"");
        zonesReached.insert(graph.slots[i].zone);
    }
    // Slots outside `zones` were refused earlier; this is the other direction, a listed zone that
    // has no slot. With zones [0, 1] and slots only in zone 0, it fails on zone 1.
    for (int32_t zone : graph.zones) {
        if (!zonesReached.count(zone))
            Fail("zone " + std::to_string(zone) + " has no slot reachable from the first slot");
    }
}

std::vector<int32_t> ReadZones(const json& document) {
    std::vector<int32_t> zones;
    // Leaving "zones" out is a stricter choice than it looks: it lists all five, and
    // CheckReachable then demands a slot in each. A world with fewer biomes has to name them.
    if (!document.contains("zones")) {
        for (int32_t zone = 0; zone < kBiomeCount; ++zone)
            zones.push_back(zone);
        return zones;
    }
    const json& list = document["zones"];
    if (!list.is_array() || list.empty())
        Fail("\"zones\" must be a non-empty list of zones 0 to " + std::to_string(kBiomeCount - 1));
    for (const json& item : list) {
        const std::optional<int32_t> number = AsInt32(item);
        // The empty optional is tested first, so the comparisons after it can dereference. Zones
        // keep the order in which they are written.
        if (!number || *number < 0 || *number >= kBiomeCount)
            Fail("\"zones\" must be a non-empty list of zones 0 to " + std::to_string(kBiomeCount - 1));
        const int32_t zone = *number;
        if (std::find(zones.begin(), zones.end(), zone) != zones.end())
            Fail("\"zones\" lists zone " + std::to_string(zone) + " twice");
        zones.push_back(zone);
    }
    return zones;
}

WorldGraph ParseOrThrow(const json& document, const std::filesystem::path& levelsFolder) {
    if (!document.is_object())
        Fail("the world file must be an object with \"format\" and \"slots\"");
    CheckKeys(document, {"format", "zones", "slots"}, "the world file");
    if (!document.contains("format") || document["format"] != kFormat)
        Fail("\"format\" must be \"" + std::string(kFormat) + "\"");
    if (!document.contains("slots") || !document["slots"].is_array() || document["slots"].empty())
        Fail("\"slots\" must be a non-empty list");

    WorldGraph graph;
    graph.zones = ReadZones(document);
    std::vector<bool> parentsWritten;
    std::set<int32_t> ids;
    std::size_t firstCount = 0;
    std::size_t first = 0;
    const json& slots = document["slots"];
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotDefinition slot = ReadSlot(slots[i], SlotPlace(i, slots[i]), levelsFolder);
        if (std::find(graph.zones.begin(), graph.zones.end(), slot.zone) == graph.zones.end())
            Fail(Place(i, slot.ID) + ": zone " + std::to_string(slot.zone) + " is not in \"zones\"");
        if (!ids.insert(slot.ID).second)
            Fail(Place(i, slot.ID) + ": ID " + std::to_string(slot.ID) + " is used by an earlier slot");
        if (slot.is_first) {
            ++firstCount;
            first = i;
        }
        parentsWritten.push_back(slots[i].contains("parents"));
        graph.slots.push_back(std::move(slot));
    }
    if (firstCount != 1)
        Fail("exactly one slot must have \"is_first\"; found " + std::to_string(firstCount));
    for (std::size_t i = 0; i < slots.size(); ++i)
        graph.slots[i].hooks = ReadHooks(slots[i], ids, Place(i, graph.slots[i].ID));
    CheckLinks(graph, parentsWritten);
    CheckReachable(graph, first);
    return graph;
}

}  // namespace

// A linear search; null means no slot has the ID. The pointer goes into `slots`, so it is invalid
// once that vector reallocates or the graph is destroyed.
const SlotDefinition* WorldGraph::Find(int32_t id) const {
    for (const SlotDefinition& slot : slots) {
        if (slot.ID == id)
            return &slot;
    }
    return nullptr;
}

// A graph from the parser has exactly one first slot, so null can come only from a graph built or
// changed elsewhere, for example an empty one.
const SlotDefinition* WorldGraph::First() const {
    for (const SlotDefinition& slot : slots) {
        if (slot.is_first)
            return &slot;
    }
    return nullptr;
}

std::optional<WorldGraph> ParseWorldGraph(std::string_view text, std::string_view fileName,
                                          const std::filesystem::path& levelsFolder,
                                          host::LoadErrors& errors) {
    const std::string file(fileName);
    std::optional<json> document = host::ParseJson(text, file, errors);
    if (!document)
        return std::nullopt;
    try {
        return ParseOrThrow(*document, levelsFolder);
    } catch (const WorldError& failure) {
        errors.Add({file, "", "", failure.message});
    } catch (const json::exception& failure) {
        errors.Add({file, "", "", failure.what()});
    }
    return std::nullopt;
}

std::optional<WorldGraph> LoadWorldGraph(const std::filesystem::path& worldFile,
                                         const std::filesystem::path& levelsFolder,
                                         host::LoadErrors& errors) {
    std::optional<std::string> text = host::ReadWholeFile(worldFile, errors);
    if (!text)
        return std::nullopt;
    return ParseWorldGraph(*text, worldFile.string(), levelsFolder, errors);
}

// The one source of slot object names, for the template's nodes, the child and parent links and
// the hooks' "$ref" values, so they change together. Unique IDs make the names unique.
std::string SlotObjectName(int32_t id) {
    return "Slot " + std::to_string(id);
}

host::ObjectTemplate WorldTemplate(const WorldGraph& graph) {
    host::ObjectTemplate world;
    world.name = "World";
    world.sourceFile = "world.json";
    world.root.name = "World";
    // Links carry a name and a null object, because the slots' objects do not exist until the
    // template is instantiated. A slot can therefore link to one that is added to the template
    // later.
    auto links = [](const std::vector<int32_t>& ids) {
        host::FieldValue::List list;
        for (int32_t id : ids)
            list.emplace_back(host::ObjectLink{SlotObjectName(id), nullptr, "LevelSlot"});
        return host::FieldValue(std::move(list));
    };
    for (const SlotDefinition& slot : graph.slots) {
        host::TemplateNode node;
        node.name = SlotObjectName(slot.ID);
        host::TemplateComponent levelSlot;
        levelSlot.type = "LevelSlot";
        // complete_obj, incomplete_obj and textObj are not among these fields, so the template
        // gives them no value.
        levelSlot.fields = {
            {"ID", slot.ID},
            {"levelNumber", slot.levelNumber},
            {"zone", slot.zone},
            {"info", host::FieldCodec<LevelSlotInfo>::Encode(slot.info)},
            {"is_first", slot.is_first},
            {"mustUnlockAll", slot.mustUnlockAll},
            {"endSection", slot.endSection},
            {"endSubSection", slot.endSubSection},
            {"levelPrefab", slot.levelPrefab},
            {"childs", links(slot.childs)},
            {"parents", links(slot.parents)},
        };
        node.components.push_back(std::move(levelSlot));
        // Hooks go on the slot's own object, which is where LevelSlotOperator::Start looks for the
        // LevelSlot it subscribes to.
        for (const host::TemplateComponent& hook : slot.hooks)
            node.components.push_back(hook);
        // Children are added in the order of graph.slots, which carries the graph's scene order
        // into the template.
        world.root.children.push_back(std::move(node));
    }
    return world;
}

}  // namespace annelid
