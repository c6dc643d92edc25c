#include "persistence/save_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "host/nrbf/builder.h"
#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/view.h"
#include "host/nrbf/writer.h"
#include "record_compare.h"
#include "save_fixture.h"

namespace annelid::testing {
namespace {

namespace nrbf = host::nrbf;

// Apart from saveVersion, each member is set away from its default, so one that is lost on the way
// shows in the comparison.
SaveData FullRecord() {
    SaveData data;
    data.initialized = true;
    // The level map is optional and has to be created before it can be indexed. The keys go in out
    // of numeric order and include a negative one and the largest int32; the layout test relies on
    // 7 being first.
    data.level.emplace();
    (*data.level)[7] = std::make_shared<LevelSlotInfo>(LevelSlotInfo{true, true});
    (*data.level)[-3] = std::make_shared<LevelSlotInfo>(LevelSlotInfo{false, true});
    (*data.level)[2147483647] = std::make_shared<LevelSlotInfo>(LevelSlotInfo{false, false});
    data.currentLevel = 7;
    data.keybindings = std::make_shared<KeyboardInputKeys>();
    data.keybindings->_up = host::KeyCode::UpArrow;
    // Needs more than 16 bits and is simply cast to the enum, so it shows that key codes are
    // stored at full width and are not checked against a list.
    data.keybindings->_switch = static_cast<host::KeyCode>(1073741999);
    data.audioData = std::make_shared<AudioData>(AudioData{0.0f});
    data.firstAnimation = true;
    data.decoration = false;
    data.statistics = std::make_shared<Statistics>();
    data.statistics->IncrementStatistic("MOVE", 120);
    // The last letter takes two bytes in UTF-8, so this key has four characters but five bytes.
    // The negative count checks that the sign is kept.
    data.statistics->IncrementStatistic("caf\xc3\xa9", -5);
    return data;
}

// ASSERT cannot be used in a function that returns a value, so a failed write is reported here and
// the caller gets an empty vector.
std::vector<std::uint8_t> Bytes(const SaveData& data) {
    nrbf::Result<std::vector<std::uint8_t>> bytes = WriteSaveStream(data);
    EXPECT_TRUE(bytes) << bytes.error().ToString();
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// The full record covers members that are present, the fresh one covers null pointers and an
// absent level map.
TEST(SaveStream, RoundTripsEveryStoredMemberFieldForField) {
    for (const SaveData& record : {FullRecord(), SaveData{}}) {
        nrbf::Result<SaveData> read = ReadSaveStream(Bytes(record));
        ASSERT_TRUE(read) << read.error().ToString();
        ExpectSameRecord(*read, record);
    }
}

// Both actions have Space by default. The ASSERT guards that premise: if the defaults ever differ,
// the test stops instead of passing without a shared key.
TEST(SaveStream, TwoActionsOnOneKeyAreStoredAsTheyAre) {
    SaveData data = FullRecord();
    ASSERT_EQ(data.keybindings->_undo, data.keybindings->_select);

    nrbf::Result<SaveData> read = ReadSaveStream(Bytes(data));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->keybindings->_undo, host::KeyCode::Space);
    EXPECT_EQ(read->keybindings->_select, host::KeyCode::Space);
}

// What another reader of the format sees: the classes, members and types the file promises.
TEST(SaveStream, LaysOutTheRecordAsNamedClassesAndCollections) {
    const std::vector<std::uint8_t> bytes = Bytes(FullRecord());
    // Uses the general reader and not ReadSaveStream, so a mistake that the save writer and the
    // save reader share would still be seen.
    nrbf::Result<nrbf::Document> document = nrbf::Read(bytes);
    ASSERT_TRUE(document) << document.error().ToString();
    nrbf::Result<nrbf::ClassView> root = nrbf::ClassView::Root(*document);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "SaveData");
    std::vector<std::string> members;
    for (const nrbf::MemberInfo& member : root->Layout().members)
        members.push_back(member.name);
    // The whole list is compared in order, so renaming, moving or adding a stored member fails
    // here.
    EXPECT_EQ(members,
              (std::vector<std::string>{"saveVersion", "initialized", "level", "currentLevel", "keybindings",
                                        "audioData", "firstAnimation", "decoration", "statistics"}));
    EXPECT_EQ(root->Layout().members[0].type, nrbf::TypeInfo::PrimitiveOf(nrbf::PrimitiveType::Single));

    // Two layers: the result says whether the member could be read as a class, the optional inside
    // says whether it holds an object.
    auto level = root->GetClass("level");
    ASSERT_TRUE(level && level->has_value());
    EXPECT_EQ((*level)->Name(),
              "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, "
              "Culture=neutral, PublicKeyToken=b77a5c561934e089],[LevelSlotInfo, Annelid]]");
    auto pairs = nrbf::DictionaryPairs(**level);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 3u);
    // The first pair is the first one inserted, not the smallest key, which would be -3.
    EXPECT_EQ(*(*pairs)[0].GetInt32("key"), 7);

    auto keys = root->GetClass("keybindings");
    ASSERT_TRUE(keys && keys->has_value());
    EXPECT_EQ((*keys)->Layout().members.size(), 12u);
    EXPECT_EQ((*keys)->Layout().members[0].name, "_up");
    // Each key is stored as a KeyCode enum and not as a bare number; the table of refused streams
    // has the opposite case.
    EXPECT_EQ((*keys)->Layout().members[0].type.className, "KeyCode");
    EXPECT_EQ(*(*keys)->GetEnum("_switch"), 1073741999);
}

// Turns a graph from the builder into bytes. The graph must be well formed as a stream even when
// it breaks a rule of the save record, so a failure here points to the test's own graph and not to
// ReadSaveStream.
std::vector<std::uint8_t> Written(const nrbf::Builder& builder, nrbf::ObjectRef root) {
    nrbf::Result<nrbf::Document> document = builder.Build(root);
    EXPECT_TRUE(document) << document.error().ToString();
    nrbf::Result<std::vector<std::uint8_t>> bytes = nrbf::Write(*document);
    EXPECT_TRUE(bytes) << bytes.error().ToString();
    return *bytes;
}

// Records that can come about in memory but that the reader would refuse as
// written: each is stored in a form the reader takes, keeping everything else.
struct OddRecord {
    const char* name;
    std::function<void(SaveData&)> make;
    std::function<void(const SaveData&)> check;
};

void PrintTo(const OddRecord& odd, std::ostream* out) {
    *out << odd.name;
}

class SaveStreamOdd : public ::testing::TestWithParam<OddRecord> {};

TEST_P(SaveStreamOdd, IsWrittenAsARecordTheReaderTakes) {
    SaveData data = FullRecord();
    GetParam().make(data);

    nrbf::Result<SaveData> read = ReadSaveStream(Bytes(data));
    ASSERT_TRUE(read) << read.error().ToString();
    GetParam().check(*read);
    EXPECT_EQ(**read->level->Find(7), (LevelSlotInfo{true, true})) << "the other slots are kept";
    EXPECT_EQ(read->statistics->stats.Size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveStreamOdd,
    ::testing::Values(
        OddRecord{"SlotWithoutInfo", [](SaveData& d) { (*d.level)[-3] = nullptr; },
                  [](const SaveData& r) {
                      ASSERT_TRUE(r.level->Contains(-3));
                      ASSERT_NE(*r.level->Find(-3), nullptr);
                      EXPECT_EQ(**r.level->Find(-3), (LevelSlotInfo{false, false})) << "locked, not complete";
                  }},
        OddRecord{"VolumeNotANumber",
                  [](SaveData& d) { d.audioData->masterVolume = std::numeric_limits<float>::quiet_NaN(); },
                  [](const SaveData& r) { EXPECT_EQ(r.audioData->masterVolume, 1.0f); }},
        OddRecord{"VolumeInfinite",
                  [](SaveData& d) { d.audioData->masterVolume = std::numeric_limits<float>::infinity(); },
                  [](const SaveData& r) { EXPECT_EQ(r.audioData->masterVolume, 1.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only two members are in the stream. The telling one is decoration: it must come back true, its
// default, where plain zero filling would give false.
TEST(SaveStream, MembersMissingFromAnOlderFileKeepTheirDefaults) {
    nrbf::Builder b;
    const std::vector<std::uint8_t> bytes = Written(
        b,
        b.Class("SaveData", b.Library("Annelid")).Bool("initialized", true).Int32("currentLevel", 4).Ref());

    nrbf::Result<SaveData> read = ReadSaveStream(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_TRUE(read->initialized);
    EXPECT_EQ(read->currentLevel, 4);
    EXPECT_TRUE(read->decoration);
    EXPECT_EQ(read->statistics, nullptr);

    // The record was read as initialized, so this call only adds the statistics and the empty slot
    // list does not matter.
    read->Initialize({});
    ASSERT_NE(read->statistics, nullptr) << "a record without statistics gets an empty map";
    EXPECT_TRUE(read->statistics->stats.Empty());
}

// A stream the builder makes from `edit` applied to a valid record's parts.
struct ForeignSave {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Builds the objects with the given builder and library and returns the root of the stream.
    std::function<nrbf::ObjectRef(nrbf::Builder&, nrbf::LibraryRef)> root;
    // A piece of the expected message, not the whole text.
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ForeignSave; without it, failures would print the raw bytes of the struct.
void PrintTo(const ForeignSave& save, std::ostream* out) {
    *out << save.name;
}

// Takes the entries as they are, with null values or repeated keys, so that the cases can build
// maps the save reader must refuse.
nrbf::ObjectRef Levels(nrbf::Builder& b, nrbf::LibraryRef lib,
                       std::vector<std::pair<nrbf::Item, nrbf::Item>> entries) {
    return nrbf::AddDictionary(b, nrbf::ClrType::Int32(), nrbf::ClrType::UserClass(b, "LevelSlotInfo", lib),
                               std::move(entries));
}

nrbf::ObjectRef Info(nrbf::Builder& b, nrbf::LibraryRef lib) {
    return b.Class("LevelSlotInfo", lib).Bool("complete", true).Bool("unlocked", true).Ref();
}

// Sets no other member. Missing members are accepted, so a refusal can only come from the level
// map.
nrbf::ObjectRef WithLevels(nrbf::Builder& b, nrbf::LibraryRef lib, nrbf::ObjectRef levels) {
    return b.Class("SaveData", lib)
        .Add("level",
             nrbf::DictionaryMemberType(nrbf::ClrType::Int32(),
                                        nrbf::ClrType::UserClass(b, "LevelSlotInfo", lib)),
             levels)
        .Ref();
}

class SaveStreamForeign : public ::testing::TestWithParam<ForeignSave> {};

// The message must contain the expected piece and must begin with "offset ", which is what rfind
// with start position 0 returning 0 means.
TEST_P(SaveStreamForeign, IsRefusedWithThePlaceAtFault) {
    nrbf::Builder b;
    const nrbf::LibraryRef lib = b.Library("Annelid");
    const nrbf::ObjectRef root = GetParam().root(b, lib);
    nrbf::Result<SaveData> read = ReadSaveStream(Written(b, root));
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().ToString().find(GetParam().error), std::string::npos) << read.error().ToString();
    EXPECT_EQ(read.error().ToString().rfind("offset ", 0), 0u) << read.error().ToString();
}

// Each case has one fault in a stream that is otherwise acceptable, so the expected message can be
// tied to that fault.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveStreamForeign,
    ::testing::Values(
        ForeignSave{"OtherRootClass",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) { return b.Class("Prefs", lib).Ref(); },
                    "not 'SaveData'"},
        ForeignSave{"FlagOfTheWrongType",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        // A number is not converted to a flag, not even 1.
                        return b.Class("SaveData", lib).Int32("initialized", 1).Ref();
                    },
                    "'initialized'"},
        ForeignSave{"LevelMapOfAnotherClass",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        return b.Class("SaveData", lib)
                            .Add("level", nrbf::MemberType::Class("List", lib), b.Class("List", lib).Ref())
                            .Ref();
                    },
                    "member 'level' holds a 'List', not a 'Dictionary`2'"},
        ForeignSave{"SlotWithoutInfo",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        // The collection can hold a null value, but a record that is read must
                        // have a state for each slot in its map.
                        return WithLevels(b, lib, Levels(b, lib, {{nrbf::Primitive(3), nrbf::Null{}}}));
                    },
                    "slot 3 has no LevelSlotInfo"},
        ForeignSave{"SlotTwice",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        // The entries are stored as a list of pairs, so nothing in the stream
                        // itself rules out a repeated key; the reader has to notice it.
                        return WithLevels(
                            b, lib,
                            Levels(b, lib,
                                   {{nrbf::Primitive(3), Info(b, lib)}, {nrbf::Primitive(3), Info(b, lib)}}));
                    },
                    "slot 3 is in the level map twice"},
        ForeignSave{"SlotInfoOfAnotherClass",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        // The dictionary declares Other as its value type as well, so the stream
                        // agrees with itself and only the class expected by the save record is
                        // wrong.
                        return WithLevels(
                            b, lib,
                            nrbf::AddDictionary(b, nrbf::ClrType::Int32(),
                                                nrbf::ClrType::UserClass(b, "Other", lib),
                                                {{nrbf::Primitive(3), b.Class("Other", lib).Ref()}}));
                    },
                    "holds a 'Other', not a 'LevelSlotInfo'"},
        ForeignSave{"KeyCodeAsAPlainNumber",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        // The number is stored as an Int32, while the reader wants the enum type,
                        // so the type is at fault here and not the value.
                        nrbf::ObjectRef keys = b.Class("KeyboardInputKeys", lib).Int32("_up", 119).Ref();
                        return b.Class("SaveData", lib)
                            .Add("keybindings", nrbf::MemberType::Class("KeyboardInputKeys", lib), keys)
                            .Ref();
                    },
                    "'_up'"},
        ForeignSave{"VolumeNotANumber",
                    [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                        // NaN is a valid Single for the stream format, so the refusal has to come
                        // from the record's own rule about volumes.
                        nrbf::ObjectRef audio =
                            b.Class("AudioData", lib)
                                .Single("masterVolume", std::numeric_limits<float>::quiet_NaN())
                                .Ref();
                        return b.Class("SaveData", lib)
                            .Add("audioData", nrbf::MemberType::Class("AudioData", lib), audio)
                            .Ref();
                    },
                    "masterVolume is not a number"},
        ForeignSave{
            "StatisticWithANullKey",
            [](nrbf::Builder& b, nrbf::LibraryRef lib) {
                // The null sits in the key and the count is fine, so the case cannot be refused
                // for its value.
                nrbf::ObjectRef stats = nrbf::AddDictionary(
                    b, nrbf::ClrType::String(), nrbf::ClrType::Int32(), {{nrbf::Null{}, nrbf::Primitive(1)}});
                nrbf::ObjectRef statistics =
                    b.Class("Statistics", lib)
                        .Add("stats",
                             nrbf::DictionaryMemberType(nrbf::ClrType::String(), nrbf::ClrType::Int32()),
                             stats)
                        .Ref();
                return b.Class("SaveData", lib)
                    .Add("statistics", nrbf::MemberType::Class("Statistics", lib), statistics)
                    .Ref();
            },
            "a statistic has a null key"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs from the empty input up to one byte short of the whole. The span shows a prefix of the same
// buffer, so no bytes are copied for each cut.
TEST(SaveStream, EveryCutOfAValidFileIsRefused) {
    const std::vector<std::uint8_t> whole = Bytes(FullRecord());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        nrbf::Result<SaveData> read = ReadSaveStream(std::span<const std::uint8_t>(whole.data(), length));
        EXPECT_FALSE(read) << "cut at " << length;
    }
}

TEST(SaveStream, SeededByteChangesGiveARecordOrAnErrorNeverACrash) {
    const std::vector<std::uint8_t> whole = Bytes(FullRecord());
    // A fixed seed makes the same changes on every run, so a round number in a failure is enough
    // to repeat it.
    std::mt19937 random(20240612);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes = whole;
        // One to four changes: random() % 4 gives 0 to 3, so a draw of 2 means three changes. The
        // count is drawn once, before the loop starts. A change may hit the same place twice or
        // write the value already there.
        for (int change = 0, changes = 1 + static_cast<int>(random() % 4); change < changes; ++change)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        // Either outcome is fine, as a changed count or flag can still make a valid record; only
        // an error without a message fails.
        nrbf::Result<SaveData> read = ReadSaveStream(bytes);
        if (!read) {
            ++refused;
            EXPECT_FALSE(read.error().message.empty()) << "round " << round;
        }
    }
    // Keeps the test meaningful: a reader that accepted nearly anything would pass the loop, but
    // more than half of the 2000 rounds must be refused.
    EXPECT_GT(refused, 1000) << "most changes break the stream or the record";
}

}  // namespace
}  // namespace annelid::testing
