#include "host/platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "host/platform/data_dir.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

using namespace host;
using ::testing::HasSubstr;

std::chrono::system_clock::time_point At(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // sys_days counts days of the UTC calendar, so the expected names in the tests do not depend
    // on the machine's time zone.
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

TEST(FilesTest, CreatesAMissingDataFolder) {
    TempFolder temp;
    const Files files(temp.path() / "a" / "b");
    EXPECT_EQ(files.RootError(), "");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "a" / "b"));
}

TEST(FilesTest, ReportsADataFolderThatCannotBeMade) {
    TempFolder temp;
    // A regular file stands where a parent folder is needed, so "taken/data" cannot be created,
    // whatever the user's rights.
    temp.Write("taken", "a file, not a folder");
    const Files files(temp.path() / "taken" / "data");
    EXPECT_THAT(files.RootError(), HasSubstr("taken"));
    // The constructor does not throw on a bad root. The object stays usable, and later writes fail
    // with an error naming the file asked for.
    std::string error;
    EXPECT_FALSE(files.WriteAtomic("save.sv", "x", &error));
    EXPECT_THAT(error, HasSubstr("save.sv"));
}

TEST(FilesTest, RefusesAnythingButPlainNames) {
    TempFolder temp;
    const Files files(temp.path() / "data");
    temp.Write("outside", "keep");
    const char* refused[] = {"",     ".",   "..",   "../outside", "a/b", "/etc/passwd", "data/../outside",
                             "a\\b", "C:x", "x\ny", "tab\there",  "x/",  "\x7f"};
    for (const char* name : refused) {
        SCOPED_TRACE(::testing::Message() << "name \"" << name << "\"");
        EXPECT_FALSE(Files::IsValidName(name));
        std::string error;
        EXPECT_FALSE(files.Exists(name));
        EXPECT_FALSE(files.ReadAll(name, &error));
        EXPECT_THAT(error, HasSubstr("refused"));
        EXPECT_FALSE(files.WriteAtomic(name, "bad", &error));
        EXPECT_FALSE(files.WriteNoTruncate(name, "bad", &error));
        EXPECT_FALSE(files.MoveAside(name, &error));
    }
    EXPECT_TRUE(temp.Names() == (std::set<std::string>{"data", "outside"}));
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "data"));
    EXPECT_EQ(temp.Read("outside"), "keep");
    for (const char* name : {"save.sv", "achievements.sv", "...", "..x", ".hidden", "name with spaces"}) {
        EXPECT_TRUE(Files::IsValidName(name)) << name;
    }
}

TEST(FilesTest, ReadsBackExactBytes) {
    TempFolder temp;
    const Files files(temp.path());
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // literal and give an empty string. The CR and LF show that no line-end translation takes
    // place.
    const std::string bytes("\x00\x01\xff\r\n end", 8);
    std::string error;
    ASSERT_TRUE(files.WriteAtomic("save.sv", bytes, &error)) << error;
    EXPECT_TRUE(files.Exists("save.sv"));
    EXPECT_EQ(files.ReadAll("save.sv", &error), bytes);
    EXPECT_TRUE(files.WriteAtomic("empty", "", &error));
    // An empty file reads back as a present but empty value, which differs from the false result
    // for a file that cannot be read.
    EXPECT_EQ(files.ReadAll("empty", &error), "");
}

TEST(FilesTest, MissingFilesAreReportedByName) {
    TempFolder temp;
    const Files files(temp.path());
    std::filesystem::create_directory(temp.path() / "folder");
    EXPECT_FALSE(files.Exists("save.sv"));
    // Exists answers for files, so a folder of that name counts as absent, and ReadAll below fails
    // on it too.
    EXPECT_FALSE(files.Exists("folder"));
    std::string error;
    EXPECT_FALSE(files.ReadAll("save.sv", &error));
    EXPECT_THAT(error, HasSubstr("save.sv"));
    EXPECT_FALSE(files.ReadAll("folder", &error));
    EXPECT_THAT(error, HasSubstr("folder"));
}

struct Unreadable {
    const char* name;
    std::function<void(const TempFolder&)> make;  // puts something under "save.sv"
    std::uintmax_t maxBytes;
    const char* says;
};

void PrintTo(const Unreadable& c, std::ostream* os) {
    *os << c.name;
}

class FilesRefuse : public ::testing::TestWithParam<Unreadable> {};

TEST_P(FilesRefuse, WhatIsNotARegularFileOrIsTooLargeBeforeReadingIt) {
    TempFolder temp;
    const Files files(temp.path());
    GetParam().make(temp);
    std::string error;
    EXPECT_FALSE(files.ReadAll("save.sv", &error, GetParam().maxBytes));
    EXPECT_THAT(error, HasSubstr("save.sv"));
    EXPECT_THAT(error, HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilesRefuse,
    ::testing::Values(
        Unreadable{"OneByteOverTheLimit", [](const TempFolder& t) { t.Write("save.sv", "12345"); }, 4,
                   "the file holds 5 bytes, more than the limit of 4 bytes"},
        // Sparse: the size is there without the bytes being written.
        Unreadable{"AHugeFile",
                   [](const TempFolder& t) {
                       t.Write("save.sv", "");
                       std::filesystem::resize_file(t.path() / "save.sv", std::uintmax_t{1} << 30);
                   },
                   std::uintmax_t{16} << 20,
                   "the file holds 1073741824 bytes, more than the limit of 16777216"},
        Unreadable{"AFifo",
                   [](const TempFolder& t) { ASSERT_EQ(::mkfifo((t.path() / "save.sv").c_str(), 0600), 0); },
                   std::uintmax_t{16} << 20, "it is a FIFO, not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaries) {
    TempFolder temp;
    const Files files(temp.path());
    // The old content is longer than the new, so a write in place without truncation would leave a
    // visible tail.
    temp.Write("save.sv", "a much longer old content");
    std::string error;
    ASSERT_TRUE(files.WriteAtomic("save.sv", "new", &error)) << error;
    EXPECT_EQ(temp.Read("save.sv"), "new");
    EXPECT_TRUE(temp.Names() == std::set<std::string>{"save.sv"});
}

TEST(FilesTest, NoTruncateWriteKeepsTrailingBytes) {
    TempFolder temp;
    const Files files(temp.path());
    // Writing "xy" over 8 bytes replaces "AB" and leaves "CDEFGH". Writing 10 bytes then runs past
    // the old end and grows the file, and a name not there yet is created.
    temp.Write("save.sv", "ABCDEFGH");
    std::string error;
    ASSERT_TRUE(files.WriteNoTruncate("save.sv", "xy", &error)) << error;
    EXPECT_EQ(temp.Read("save.sv"), "xyCDEFGH");
    ASSERT_TRUE(files.WriteNoTruncate("save.sv", "0123456789", &error)) << error;
    EXPECT_EQ(temp.Read("save.sv"), "0123456789");
    ASSERT_TRUE(files.WriteNoTruncate("fresh.sv", "new", &error)) << error;
    EXPECT_EQ(temp.Read("fresh.sv"), "new");
}

TEST(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    TempFolder temp;
    const Files files(temp.path());
    temp.Write("save.sv", "old contents");
    std::string error;
    {
        // 4096 bytes cannot fit under a 64 byte limit, so the write breaks off after it has
        // started. The scope lifts the limit before the checks below, since it applies to the
        // whole process.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(files.WriteAtomic("save.sv", std::string(4096, 'n'), &error));
    }
    EXPECT_THAT(error, HasSubstr("save.sv"));
    EXPECT_EQ(temp.Read("save.sv"), "old contents");
    // The partly written temporary must be gone as well, not just the old content intact.
    EXPECT_TRUE(temp.Names() == std::set<std::string>{"save.sv"});
}

TEST(FilesTest, AtomicWriteOverAFolderFailsAndKeepsIt) {
    TempFolder temp;
    const Files files(temp.path());
    std::filesystem::create_directory(temp.path() / "save.sv");
    // TempFolder joins paths without checking names, so it can reach inside the folder where Files
    // would refuse the slash.
    temp.Write("save.sv/inner", "kept");
    std::string error;
    EXPECT_FALSE(files.WriteAtomic("save.sv", "new", &error));
    EXPECT_THAT(error, HasSubstr("save.sv"));
    EXPECT_EQ(temp.Read("save.sv/inner"), "kept");
    EXPECT_TRUE(temp.Names() == std::set<std::string>{"save.sv"});
}

TEST(FilesTest, MoveAsideNamesTheCopyByUtcTimeAndNeverOverwrites) {
    TempFolder temp;
    const Files files(temp.path());
    // One fixed time for all three moves forces the names to collide, which brings out the
    // numbering: no suffix first, then -2, then -3.
    const auto when = At(2024, 1, 2, 3, 4, 5);
    std::string error;

    temp.Write("save.sv", "first");
    EXPECT_EQ(files.MoveAside("save.sv", when, &error), "save.sv.damaged-20240102T030405Z");
    temp.Write("save.sv", "second");
    EXPECT_EQ(files.MoveAside("save.sv", when, &error), "save.sv.damaged-20240102T030405Z-2");
    temp.Write("save.sv", "third");
    EXPECT_EQ(files.MoveAside("save.sv", when, &error), "save.sv.damaged-20240102T030405Z-3");

    EXPECT_FALSE(files.Exists("save.sv"));
    EXPECT_EQ(temp.Read("save.sv.damaged-20240102T030405Z"), "first");
    EXPECT_EQ(temp.Read("save.sv.damaged-20240102T030405Z-2"), "second");
    EXPECT_EQ(temp.Read("save.sv.damaged-20240102T030405Z-3"), "third");

    // The third move took save.sv away, so there is nothing left to move and the call must fail.
    EXPECT_FALSE(files.MoveAside("save.sv", when, &error));
    EXPECT_THAT(error, HasSubstr("save.sv"));
    const auto now = files.MoveAside("missing", &error);
    EXPECT_FALSE(now);
}

TEST(FilesTest, MoveAsideWithTheRealClock) {
    TempFolder temp;
    const Files files(temp.path());
    temp.Write("prefs.txt", "x");
    std::string error;
    const auto aside = files.MoveAside("prefs.txt", &error);
    ASSERT_TRUE(aside) << error;
    EXPECT_THAT(*aside, ::testing::MatchesRegex("prefs\\.txt\\.damaged-[0-9]{8}T[0-9]{6}Z"));
    EXPECT_EQ(temp.Read(*aside), "x");
}

TEST(DefaultDataDirTest, IsTheGamesFolderUnderTheUserDataFolder) {
    TempFolder temp;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may become invalid when setenv changes the
    // variable.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    std::string error;
    const std::string dir = DefaultDataDir(&error);
    // The environment is put back before the assertions, since a failing ASSERT returns early. A
    // variable that was unset is unset again, because an empty value is not the same thing.
    if (saved) {
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_FALSE(dir.empty()) << error;
    // equivalent compares what the paths refer to, not their spelling, so a trailing slash makes
    // no difference. It also needs the folder to exist, so DefaultDataDir must have created it.
    EXPECT_TRUE(std::filesystem::equivalent(dir, temp.path() / "annelid" / "annelid"));
}

}  // namespace
}  // namespace annelid::testing
