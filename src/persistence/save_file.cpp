#include "persistence/save_file.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/nrbf/builder.h"
#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/view.h"
#include "host/nrbf/writer.h"

namespace annelid {

namespace {

namespace nrbf = host::nrbf;

constexpr std::string_view kLibrary = "Annelid";
constexpr std::string_view kKeyCodeType = "KeyCode";
// The text after the bracket names the key and value types, so this prefix matches a dictionary of
// any types.
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[";

// The stream's builder objects for each part of the record.
class SaveWriter {
public:
    SaveWriter() : library_(builder_.Library(std::string(kLibrary))) {}

    // Describes the root with its sub-records nested in the member list, each built by its own
    // helper. The member names must stay equal to those ReadSaveStream asks for: a name that
    // differs reads as a missing member, and the default is kept without any error.
    nrbf::Result<nrbf::Document> Build(const SaveData& data) {
        const nrbf::ClrType infoType = InfoType();
        const nrbf::ObjectRef root =
            builder_.Class("SaveData", library_)
                .Single("saveVersion", data.saveVersion)
                .Bool("initialized", data.initialized)
                .Add("level", nrbf::DictionaryMemberType(nrbf::ClrType::Int32(), infoType), Levels(data))
                .Int32("currentLevel", data.currentLevel)
                .Add("keybindings", ClassType("KeyboardInputKeys"), Keys(data))
                .Add("audioData", ClassType("AudioData"), Audio(data))
                .Bool("firstAnimation", data.firstAnimation)
                .Bool("decoration", data.decoration)
                .Add("statistics", ClassType("Statistics"), Stats(data))
                .Ref();
        return builder_.Build(root);
    }

private:
    nrbf::MemberType ClassType(std::string name) {
        return nrbf::MemberType::Class(std::move(name), library_);
    }
    nrbf::ClrType InfoType() { return nrbf::ClrType::UserClass(builder_, "LevelSlotInfo", library_); }

    nrbf::Item Levels(const SaveData& data) {
        if (!data.level)
            return nrbf::Null{};
        std::vector<std::pair<nrbf::Item, nrbf::Item>> entries;
        for (const auto& [id, info] : *data.level) {
            // An entry without an info holds no progress, and the reader refuses a
            // null one: writing it as a locked, unplayed slot keeps the file
            // loadable and loses nothing, where refusing to save would hold back
            // every other slot's progress until the entry was mended.
            const LevelSlotInfo stored = info ? *info : LevelSlotInfo{};
            nrbf::Item value = builder_.Class("LevelSlotInfo", library_)
                                   .Bool("complete", stored.complete)
                                   .Bool("unlocked", stored.unlocked)
                                   .Ref();
            entries.emplace_back(nrbf::Primitive(id), std::move(value));
        }
        return nrbf::AddDictionary(builder_, nrbf::ClrType::Int32(), InfoType(), std::move(entries));
    }

    nrbf::Item Keys(const SaveData& data) {
        if (!data.keybindings)
            return nrbf::Null{};
        nrbf::ClassBuilder keys = builder_.Class("KeyboardInputKeys", library_);
        // ReadKeys walks the same table, so a key added to it is both written and read without a
        // change in either function.
        for (const KeyboardInputKeyField& field : kKeyboardInputKeyFields) {
            // field.member is a pointer to a member, applied here to the shared key bindings to
            // get the code of this one key.
            const auto code = static_cast<int32_t>((*data.keybindings).*field.member);
            keys.Add(std::string(field.name), ClassType(std::string(kKeyCodeType)),
                     builder_.Enum(std::string(kKeyCodeType), library_, code));
        }
        return keys.Ref();
    }

    nrbf::Item Audio(const SaveData& data) {
        if (!data.audioData)
            return nrbf::Null{};
        // The reader refuses a volume that is not a number; such a value can only
        // be a fault in memory, and the new record's volume is the safe one to keep.
        const float volume = std::isfinite(data.audioData->masterVolume) ? data.audioData->masterVolume
                                                                         : AudioData{}.masterVolume;
        return builder_.Class("AudioData", library_).Single("masterVolume", volume).Ref();
    }

    // Statistics is a class that holds the dictionary in its "stats" member, so the stream has one
    // more level here than for the level map, and ReadStatistics unwraps it in two steps.
    nrbf::Item Stats(const SaveData& data) {
        if (!data.statistics)
            return nrbf::Null{};
        std::vector<std::pair<nrbf::Item, nrbf::Item>> entries;
        for (const auto& [key, count] : data.statistics->stats)
            entries.emplace_back(builder_.String(key), nrbf::Primitive(count));
        // The dictionary is added first because the Statistics object below takes the reference to
        // it.
        const nrbf::ObjectRef stats = nrbf::AddDictionary(builder_, nrbf::ClrType::String(),
                                                          nrbf::ClrType::Int32(), std::move(entries));
        return builder_.Class("Statistics", library_)
            .Add("stats", nrbf::DictionaryMemberType(nrbf::ClrType::String(), nrbf::ClrType::Int32()), stats)
            .Ref();
    }

    // Must stay declared before library_: members are initialised in declaration order, and the
    // initialiser of library_ calls the builder.
    nrbf::Builder builder_;
    nrbf::LibraryRef library_;
};

// Reads a member only when the class has it; a missing one keeps `out` as it is.
template <class T>
std::optional<nrbf::Error> ReadIfPresent(const nrbf::ClassView& view, std::string_view member, T& out) {
    if (!view.Has(member))
        return std::nullopt;
    nrbf::Result<T> value = view.Get<T>(member);
    if (!value)
        return value.error();
    // Assigned only after a successful read, so a failed one leaves the caller's value as it was
    // too.
    out = *value;
    return std::nullopt;
}

// The class a member holds, when its name passes `expected`; nullopt for null or a missing member.
template <class NameCheck>
nrbf::Result<std::optional<nrbf::ClassView>> HeldClass(const nrbf::ClassView& view, std::string_view member,
                                                       std::string_view kind, const NameCheck& expected) {
    // A missing member is a success that holds nothing, not an error; this is what lets a stream
    // without the member load.
    if (!view.Has(member))
        return std::optional<nrbf::ClassView>{};
    nrbf::Result<std::optional<nrbf::ClassView>> held = view.GetClass(member);
    // Errors and nulls are passed on unchanged, so callers test the Result first and the optional
    // inside it second.
    if (!held || !held->has_value())
        return held;
    // The class name is checked before any member is read. Without this, an object of another
    // class would load as defaults, because its missing members would simply be skipped.
    if (!expected((*held)->Name())) {
        return (*held)->Fail("member '" + std::string(member) + "' holds a '" + (*held)->Name() +
                             "', not a '" + std::string(kind) + "'");
    }
    return held;
}

nrbf::Result<std::optional<nrbf::ClassView>> ClassMember(const nrbf::ClassView& view, std::string_view member,
                                                         std::string_view className) {
    return HeldClass(view, member, className, [&](const std::string& name) { return name == className; });
}

nrbf::Result<std::optional<nrbf::ClassView>> DictionaryMember(const nrbf::ClassView& view,
                                                              std::string_view member) {
    // The kind given here only words the error message; the prefix decides. Key and value types
    // are checked later, by the typed reads of each pair.
    return HeldClass(view, member, "Dictionary`2",
                     [](const std::string& name) { return name.rfind(kDictionaryPrefix, 0) == 0; });
}

std::optional<nrbf::Error> ReadLevels(const nrbf::ClassView& root, SaveData& data) {
    nrbf::Result<std::optional<nrbf::ClassView>> map = DictionaryMember(root, "level");
    if (!map)
        return map.error();
    // With a null or missing map data.level stays without a value, which is different from an
    // empty map.
    if (!map->has_value())
        return std::nullopt;
    nrbf::Result<std::vector<nrbf::ClassView>> pairs = nrbf::DictionaryPairs(**map);
    if (!pairs)
        return pairs.error();
    // The entries are gathered in a local map and moved into the record at the end, so a bad pair
    // leaves data.level untouched.
    LevelMap level;
    for (const nrbf::ClassView& pair : *pairs) {
        nrbf::Result<int32_t> id = pair.GetInt32("key");
        if (!id)
            return id.error();
        // Tested before the insertion, because the assignment below would silently replace the
        // earlier entry. With the keys 3, 5, 3 the third pair is refused as "slot 3 is in the
        // level map twice".
        if (level.Contains(*id))
            return pair.Fail("slot " + std::to_string(*id) + " is in the level map twice");
        nrbf::Result<std::optional<nrbf::ClassView>> value = ClassMember(pair, "value", "LevelSlotInfo");
        if (!value)
            return value.error();
        // ClassMember gives an empty optional for a null value and for a missing one, so both are
        // refused here. No null info can therefore come out of a loaded map.
        if (!value->has_value())
            return pair.Fail("slot " + std::to_string(*id) + " has no LevelSlotInfo");
        // A flag missing from the stream keeps the value that a new LevelSlotInfo has.
        auto info = std::make_shared<LevelSlotInfo>();
        if (auto failed = ReadIfPresent(**value, "complete", info->complete))
            return failed;
        if (auto failed = ReadIfPresent(**value, "unlocked", info->unlocked))
            return failed;
        level[*id] = std::move(info);
    }
    data.level = std::move(level);
    return std::nullopt;
}

std::optional<nrbf::Error> ReadKeys(const nrbf::ClassView& root, SaveData& data) {
    nrbf::Result<std::optional<nrbf::ClassView>> keys = ClassMember(root, "keybindings", "KeyboardInputKeys");
    if (!keys)
        return keys.error();
    if (!keys->has_value())
        return std::nullopt;
    // A key missing from the stream keeps the value a default-constructed KeyboardInputKeys gives
    // it, as the loop skips that field.
    auto bindings = std::make_shared<KeyboardInputKeys>();
    for (const KeyboardInputKeyField& field : kKeyboardInputKeyFields) {
        if (!(*keys)->Has(field.name))
            continue;
        nrbf::Result<int64_t> code = (*keys)->GetEnum(field.name);
        if (!code)
            return code.error();
        // The enumeration value arrives as 64 bits, while the writer stores 32. The largest value
        // accepted is 2147483647; 2147483648 is refused instead of being narrowed into some other
        // key.
        if (!std::in_range<int32_t>(*code))
            return (*keys)->Fail("key '" + std::string(field.name) + "' is outside the 32-bit range");
        (*bindings).*field.member = static_cast<host::KeyCode>(*code);
    }
    data.keybindings = std::move(bindings);
    return std::nullopt;
}

std::optional<nrbf::Error> ReadAudio(const nrbf::ClassView& root, SaveData& data) {
    nrbf::Result<std::optional<nrbf::ClassView>> audio = ClassMember(root, "audioData", "AudioData");
    if (!audio)
        return audio.error();
    if (!audio->has_value())
        return std::nullopt;
    auto settings = std::make_shared<AudioData>();
    if (auto failed = ReadIfPresent(**audio, "masterVolume", settings->masterVolume))
        return failed;
    // Infinities are refused along with NaN, although the message mentions only the latter. The
    // check also comes before the settings are stored, so a bad volume never reaches the record.
    if (!std::isfinite(settings->masterVolume))
        return (*audio)->Fail("masterVolume is not a number");
    data.audioData = std::move(settings);
    return std::nullopt;
}

std::optional<nrbf::Error> ReadStatistics(const nrbf::ClassView& root, SaveData& data) {
    nrbf::Result<std::optional<nrbf::ClassView>> statistics = ClassMember(root, "statistics", "Statistics");
    if (!statistics)
        return statistics.error();
    if (!statistics->has_value())
        return std::nullopt;
    // Made as soon as the Statistics object is there. If its map is null or missing, the record
    // gets empty counters and not a null pointer.
    auto counters = std::make_shared<Statistics>();
    nrbf::Result<std::optional<nrbf::ClassView>> map = DictionaryMember(**statistics, "stats");
    if (!map)
        return map.error();
    if (map->has_value()) {
        nrbf::Result<std::vector<nrbf::ClassView>> pairs = nrbf::DictionaryPairs(**map);
        if (!pairs)
            return pairs.error();
        for (const nrbf::ClassView& pair : *pairs) {
            nrbf::Result<std::optional<std::string_view>> key = pair.GetString("key");
            if (!key)
                return key.error();
            // The stream can hold a null where a string is expected, so a key read without error
            // may still be absent and must be tested before it is dereferenced.
            if (!key->has_value())
                return pair.Fail("a statistic has a null key");
            const std::string name(**key);
            // As with the slots, a repeated name is refused before the assignment below could
            // replace the first count.
            if (counters->stats.Contains(name))
                return pair.Fail("statistic '" + name + "' is in the map twice");
            nrbf::Result<int32_t> count = pair.GetInt32("value");
            if (!count)
                return count.error();
            counters->stats[name] = *count;
        }
    }
    data.statistics = std::move(counters);
    return std::nullopt;
}

}  // namespace

// Works in two stages, describing and then encoding, and either can fail; the caller gets the
// error of the first stage that does.
nrbf::Result<std::vector<std::uint8_t>> WriteSaveStream(const SaveData& data) {
    SaveWriter writer;
    nrbf::Result<nrbf::Document> document = writer.Build(data);
    if (!document)
        return document.error();
    return nrbf::Write(*document);
}

nrbf::Result<SaveData> ReadSaveStream(std::span<const std::uint8_t> bytes) {
    nrbf::Result<nrbf::Document> document = nrbf::Read(bytes);
    if (!document)
        return document.error();
    nrbf::Result<nrbf::ClassView> root = nrbf::ClassView::Root(*document);
    if (!root)
        return root.error();
    // Checked before the members, since each of them may be missing: a stream with another root
    // class could otherwise pass as a record full of defaults.
    if (nrbf::Result<nrbf::ClassView> named = root->Expect("SaveData"); !named)
        return named.error();
    SaveData data;
    // The elements of a braced list are evaluated from left to right, and all the readers run even
    // when an earlier one has failed. That does no harm, because data is local and is dropped when
    // an error is returned.
    const std::optional<nrbf::Error> failures[] = {
        ReadIfPresent(*root, "saveVersion", data.saveVersion),
        ReadIfPresent(*root, "initialized", data.initialized),
        ReadLevels(*root, data),
        ReadIfPresent(*root, "currentLevel", data.currentLevel),
        ReadKeys(*root, data),
        ReadAudio(*root, data),
        ReadIfPresent(*root, "firstAnimation", data.firstAnimation),
        ReadIfPresent(*root, "decoration", data.decoration),
        ReadStatistics(*root, data),
    };
    // The first error in list order is returned: if both "level" and "audioData" are bad, the
    // caller hears about "level".
    for (const std::optional<nrbf::Error>& failed : failures) {
        if (failed)
            return *failed;
    }
    return data;
}

}  // namespace annelid
