#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "host/platform/files.h"
#include "host/platform/folder_lock.h"
#include "persistence/preferences.h"
#include "persistence/record_file/data_folder.h"
#include "persistence/record_file/record_file.h"
#include "persistence/save_file.h"
#include "save_fixture.h"

namespace annelid::testing {
namespace {

using ::testing::HasSubstr;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Two copies of the game on one data folder, each with its own open of the
// lock file, as two processes would have.
class TwoCopies : public ::testing::Test {
protected:
    std::shared_ptr<const host::FolderLock> Lock() const {
        return std::make_shared<const host::FolderLock>(folder.path(), DataFolder::kLockName);
    }

    TempFolder folder;
    NoticeCapture notices;
    std::shared_ptr<const host::FolderLock> firstLock = Lock();
    std::shared_ptr<const host::FolderLock> secondLock = Lock();
    RecordFile first{host::Files(folder.path()), "save.sv", firstLock};
    RecordFile second{host::Files(folder.path()), "save.sv", secondLock};
    // What the first copy's save in progress has written so far.
    const std::string unfinished = ".save.sv.tmp-" + std::to_string(::getpid()) + "-999";
};

TEST_F(TwoCopies, TheSecondReadsTheRecordAndLeavesTheFirstOnesSaveInProgressAlone) {
    ASSERT_TRUE(firstLock->Held());
    ASSERT_TRUE(secondLock->HeldByAnother());
    ASSERT_TRUE(first.Save(Bytes("one")));
    folder.Write(unfinished, "half a rec");

    std::string seen;
    EXPECT_EQ(second.Load([&](std::span<const std::uint8_t> bytes) {
        seen.assign(bytes.begin(), bytes.end());
        return std::string();
    }),
              RecordFile::LoadState::Loaded);

    EXPECT_EQ(seen, "one");
    EXPECT_TRUE(folder.Names().count(unfinished)) << "the first copy's temporary file is still there";
}

TEST_F(TwoCopies, TheSecondNeverWritesAndTheFirstGoesOnSaving) {
    ASSERT_TRUE(first.Save(Bytes("one")));

    EXPECT_FALSE(second.Save(Bytes("two")));
    EXPECT_THAT(second.LastError(), HasSubstr("another copy of the game"));
    EXPECT_EQ(folder.Read("save.sv"), "one");
    EXPECT_TRUE(notices.log.empty()) << "taking the lock is where it is said";

    EXPECT_TRUE(first.Save(Bytes("three")));
    EXPECT_EQ(folder.Read("save.sv"), "three");
}

TEST_F(TwoCopies, AnUnreadableFileIsLeftToTheFirst) {
    folder.Write("save.sv", "garbage");
    const auto refuse = [](std::span<const std::uint8_t>) { return std::string("not a record"); };

    EXPECT_EQ(second.Load(refuse), RecordFile::LoadState::Stuck);
    EXPECT_EQ(folder.Read("save.sv"), "garbage") << "not moved aside by the copy without the lock";
    ASSERT_EQ(Notices::Take().size(), 1u);

    EXPECT_EQ(first.Load(refuse), RecordFile::LoadState::MovedAside);
    EXPECT_FALSE(folder.Names().count("save.sv"));
}

TEST_F(TwoCopies, TheFirstClearsUnfinishedWritesAtItsLoad) {
    folder.Write(unfinished, "half a rec");

    EXPECT_EQ(first.Load([](std::span<const std::uint8_t>) { return std::string(); }),
              RecordFile::LoadState::Missing);

    EXPECT_FALSE(folder.Names().count(unfinished));
}

TEST_F(SaveTest, ASecondCopyOnTheFolderLoadsTheProgressAndPlaysWithoutSaving) {
    TempFolder shared;
    const host::FolderLock firstCopy(shared.path(), DataFolder::kLockName);
    ASSERT_TRUE(firstCopy.Held());
    SaveData record;
    record.Initialize(slots);
    record.currentLevel = 20;
    auto bytes = WriteSaveStream(record);
    ASSERT_TRUE(bytes);
    const std::string saved(bytes->begin(), bytes->end());
    shared.Write("save.sv", saved);
    shared.Write(".save.sv.tmp-4242-7", "the first copy's save in progress");
    Notices::Take();

    UseGameFolder(shared.path());

    const std::vector<std::string> said = Notices::Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_THAT(said[0], HasSubstr(shared.path().string()));
    EXPECT_THAT(said[0], HasSubstr("without saving"));

    SaveData& data = SaveManager::LoadSave();
    EXPECT_TRUE(data.initialized);
    EXPECT_EQ(data.currentLevel, 20);
    data.currentLevel = 30;
    EXPECT_FALSE(SaveManager::SaveGame());
    Preferences::Get().SetInt("vsync", 0);
    EXPECT_FALSE(Preferences::Save());

    EXPECT_EQ(shared.Read("save.sv"), saved);
    EXPECT_EQ(shared.Names(),
              (std::set<std::string>{"save.sv", ".save.sv.tmp-4242-7", DataFolder::kLockName}));
    EXPECT_TRUE(Notices::Take().empty()) << "said once";
}

}  // namespace
}  // namespace annelid::testing
