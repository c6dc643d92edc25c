#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "host/platform/files.h"
#include "persistence/record_file/data_folder.h"
#include "persistence/save_file.h"
#include "record_compare.h"
#include "save_fixture.h"
#include "support/file_size_limit.h"

namespace annelid::testing {
namespace {

TEST_F(SaveTest, WithoutAFileTheGameStartsFromANewRecordQuietly) {
    SaveData& data = SaveManager::LoadSave();

    EXPECT_EQ(SaveManager::SaveData(), &data);
    EXPECT_FALSE(data.initialized);
    EXPECT_TRUE(Notices::Take().empty());
    EXPECT_EQ(SaveManager::save_path(), folder.path() / "save.sv");
}

TEST_F(SaveTest, WhatIsSavedIsWhatTheNextRunLoads) {
    std::vector<std::string> events;
    RecordingSaveListener listener("listener", events);
    SaveData& data = SaveManager::LoadSave();
    data.Initialize(slots);
    slots[0]->info->complete = true;
    data.currentLevel = 20;
    data.statistics->IncrementStatistic("MOVE", 9);
    // Loading and initialising may already have notified the listener; clearing here leaves just
    // the events of SaveGame to compare.
    events.clear();

    ASSERT_TRUE(SaveManager::SaveGame());
    EXPECT_EQ(events, (std::vector<std::string>{"listener updated"}));
    // A copy, because data refers to SaveManager's own record, which the next LoadSave is free to
    // replace.
    const SaveData saved = data;

    ExpectSameRecord(SaveManager::LoadSave(), saved);
    EXPECT_TRUE((*SaveManager::SaveData()->level->Find(10))->complete);
}

TEST_F(SaveTest, AShorterRecordLeavesNoOldBytesBehind) {
    SaveData& data = SaveManager::LoadSave();
    data.Initialize(slots);
    // Forty extra counters make the first file clearly longer than the second, so leftover bytes
    // would show up in the size.
    for (int i = 0; i < 40; ++i)
        data.statistics->IncrementStatistic("counter " + std::to_string(i), i);
    ASSERT_TRUE(SaveManager::SaveGame());
    const std::size_t longer = SaveBytes().size();

    data.level->Remove(20);
    data.statistics->Reset();
    ASSERT_TRUE(SaveManager::SaveGame());
    const SaveData saved = data;

    EXPECT_LT(SaveBytes().size(), longer);
    ExpectSameRecord(SaveManager::LoadSave(), saved);
}

TEST_F(SaveTest, AFileWrittenInPlaceOverALongerOneStillLoads) {
    // Older versions wrote over the file without truncating it, leaving the
    // tail of a longer stream after the end record.
    SaveData longRecord;
    longRecord.Initialize(slots);
    for (int i = 0; i < 40; ++i)
        longRecord.statistics->IncrementStatistic("counter " + std::to_string(i), i);
    // The copy shares its statistics with longRecord through a shared pointer. A new Statistics
    // object is therefore assigned below; calling Reset on the shared one would empty the counters
    // of longRecord too, before it is written.
    SaveData shortRecord = longRecord;
    shortRecord.level.emplace();
    shortRecord.statistics = std::make_shared<Statistics>();
    const host::Files files(folder.path());
    // The order matters: the long stream goes first and the short one over its beginning, so the
    // file ends with bytes of the long one.
    for (const SaveData* record : {&longRecord, &shortRecord}) {
        auto bytes = WriteSaveStream(*record);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(files.WriteNoTruncate("save.sv", std::string(bytes->begin(), bytes->end()), nullptr));
    }
    // Guards the test itself: were the file no longer than the short stream, there would be no
    // tail and the load below would prove nothing.
    ASSERT_GT(SaveBytes().size(), WriteSaveStream(shortRecord)->size());

    ExpectSameRecord(SaveManager::LoadSave(), shortRecord);
    EXPECT_TRUE(Notices::Take().empty());
}

TEST_F(SaveTest, ASlotWithoutInfoIsSavedAsLockedAndTheNextStartKeepsTheFile) {
    SaveData& data = SaveManager::LoadSave();
    data.Initialize(slots);
    slots[0]->info->complete = true;
    (*data.level)[20] = nullptr;
    Notices::Take();

    ASSERT_TRUE(SaveManager::SaveGame());
    SaveData& next = SaveManager::LoadSave();

    EXPECT_TRUE(next.initialized);
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(Notices::Take().empty());
    ASSERT_NE(*next.level->Find(20), nullptr);
    EXPECT_EQ(**next.level->Find(20), (LevelSlotInfo{false, false}));
    EXPECT_TRUE((*next.level->Find(10))->complete) << "progress goes on";
}

// One way to spoil a save. make runs while save.sv is absent and gets the bytes of a good file,
// which it may alter and write back.
struct Damage {
    const char* name;
    std::function<void(const TempFolder&, const std::string& valid)> make;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SaveDamage : public SaveTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SaveDamage, IsMovedAsideOnceAndTheGameGoesOnWithANewRecord) {
    SaveData& first = SaveManager::LoadSave();
    first.Initialize(slots);
    ASSERT_TRUE(SaveManager::SaveGame());
    const std::string valid = SaveBytes();
    // The good file has to go first, because the folder case creates a directory under the same
    // name.
    std::filesystem::remove(folder.path() / "save.sv");
    GetParam().make(folder, valid);
    const std::set<std::string> before = folder.Names();

    SaveData& data = SaveManager::LoadSave();

    EXPECT_FALSE(data.initialized);
    const std::vector<std::string> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "save.sv"));
    const std::vector<std::string> said = Notices::Take();
    ASSERT_EQ(said.size(), 1u);
    // The notice has to name both the lost file and the copy, so the player can find what was
    // kept.
    EXPECT_NE(said[0].find(copies[0]), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("save.sv"), std::string::npos) << said[0];

    // Second half: the game saves and loads normally after the loss. The list of copies must stay
    // the same and no further notice may appear.
    data.Initialize(slots);
    ASSERT_TRUE(SaveManager::SaveGame());
    SaveManager::LoadSave();
    EXPECT_TRUE(SaveManager::SaveData()->initialized);
    EXPECT_EQ(DamagedCopies(), copies) << "the copy is never written over";
    EXPECT_TRUE(Notices::Take().empty()) << "said once";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveDamage,
    ::testing::Values(
        Damage{"Garbage", [](const TempFolder& f, const std::string&) { f.Write("save.sv", "garbage"); }},
        Damage{"Empty", [](const TempFolder& f, const std::string&) { f.Write("save.sv", ""); }},
        Damage{"CutShort",
               [](const TempFolder& f, const std::string& valid) {
                   f.Write("save.sv", valid.substr(0, valid.size() / 2));
               }},
        Damage{"OneByteFlipped",
               [](const TempFolder& f, const std::string& valid) {
                   std::string bytes = valid;
                   bytes[30] = static_cast<char>(0x7f);
                   f.Write("save.sv", bytes);
               }},
        // Sparse: refused by its size, never read into memory.
        Damage{"AHugeFile",
               [](const TempFolder& f, const std::string& valid) {
                   f.Write("save.sv", valid);
                   std::filesystem::resize_file(f.path() / "save.sv", std::uintmax_t{1} << 30);
               }},
        // Opening it for reading would wait for a writer forever.
        Damage{"AFifoInTheWay",
               [](const TempFolder& f, const std::string&) {
                   ASSERT_EQ(::mkfifo((f.path() / "save.sv").c_str(), 0600), 0);
               }},
        Damage{"AFolderInTheWay",
               [](const TempFolder& f, const std::string&) {
                   std::filesystem::create_directory(f.path() / "save.sv");
                   f.Write("save.sv/inside", "x");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, AFailedWriteKeepsTheOldFileAndTheRecordAndIsReported) {
    SaveData& data = SaveManager::LoadSave();
    data.Initialize(slots);
    ASSERT_TRUE(SaveManager::SaveGame());
    const std::string before = SaveBytes();
    data.currentLevel = 30;
    {
        FileSizeLimit full(64);
        EXPECT_FALSE(SaveManager::SaveGame());
        EXPECT_FALSE(SaveManager::SaveGame());
    }
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_EQ(SaveManager::SaveData()->currentLevel, 30);
    const std::vector<std::string> said = Notices::Take();
    ASSERT_EQ(said.size(), 1u) << "a run of failures is reported once";
    EXPECT_NE(said[0].find("save.sv"), std::string::npos) << said[0];
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"save.sv", DataFolder::kLockName}))
        << "no temporary file is left";

    ASSERT_TRUE(SaveManager::SaveGame());
    EXPECT_EQ(SaveManager::LoadSave().currentLevel, 30);
}

// Sparse, so the test writes nothing of it; read whole it would take a gigabyte.
TEST_F(SaveTest, AHugeDamagedSaveIsRefusedByItsSizeBeforeItIsRead) {
    folder.Write(SaveManager::kFileName, "");
    std::filesystem::resize_file(folder.path() / SaveManager::kFileName, std::uintmax_t{1} << 30);

    EXPECT_FALSE(SaveManager::LoadSave().initialized);

    const std::vector<std::string> said = Notices::Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("the file holds 1073741824 bytes, more than the limit of 16777216 bytes"),
              std::string::npos)
        << said[0];
    EXPECT_EQ(DamagedCopies().size(), 1u);
}

TEST_F(SaveTest, TemporaryFilesOfAnInterruptedSaveAreClearedAtLoad) {
    folder.Write(".save.sv.tmp-4242-7", "half a record");
    folder.Write(".prefs.txt.tmp-4242-8", "not ours to clear");

    SaveManager::LoadSave();

    EXPECT_EQ(folder.Names(), (std::set<std::string>{".prefs.txt.tmp-4242-8", DataFolder::kLockName}));
}

}  // namespace
}  // namespace annelid::testing
