#include "host/platform/folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

using namespace host;

using ::testing::HasSubstr;

TEST(FolderLockTest, ASecondHoldOnOneFolderIsRefusedAndNamesTheFolder) {
    TempFolder temp;
    const FolderLock first(temp.path(), "game.lock");
    const FolderLock second(temp.path(), "game.lock");

    EXPECT_TRUE(first.Held());
    EXPECT_EQ(first.Problem(), "");
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_THAT(second.Problem(), HasSubstr(temp.path().string()));
    EXPECT_THAT(second.Problem(), HasSubstr("another copy of the game"));
}

TEST(FolderLockTest, TheFolderIsFreeAgainOnceTheHolderIsGone) {
    TempFolder temp;
    auto first = std::make_unique<FolderLock>(temp.path(), "game.lock");
    ASSERT_TRUE(first->Held());
    first.reset();

    const FolderLock next(temp.path(), "game.lock");
    EXPECT_TRUE(next.Held()) << "the lock file left behind holds nothing";
}

TEST(FolderLockTest, OtherFoldersAndOtherNamesDoNotConflict) {
    TempFolder one, two;
    const FolderLock a(one.path(), "game.lock");
    const FolderLock b(two.path(), "game.lock");
    const FolderLock c(one.path(), "other.lock");
    EXPECT_TRUE(a.Held());
    EXPECT_TRUE(b.Held());
    EXPECT_TRUE(c.Held());
}

struct Unlockable {
    const char* name;
    const char* folder;  // under the temporary folder
    const char* file;
    const char* said;
};

void PrintTo(const Unlockable& c, std::ostream* out) {
    *out << c.name;
}

class FolderLockUnavailable : public ::testing::TestWithParam<Unlockable> {};

TEST_P(FolderLockUnavailable, SaysWhyAndHoldsNothing) {
    TempFolder temp;
    const FolderLock lock(temp.path() / GetParam().folder, GetParam().file);
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_FALSE(lock.Held());
    EXPECT_THAT(lock.Problem(), HasSubstr(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(Table, FolderLockUnavailable,
                         ::testing::Values(Unlockable{"MissingFolder", "missing", "game.lock", "cannot open"},
                                           Unlockable{"PathAsName", ".", "../game.lock",
                                                      "not a plain file name"},
                                           Unlockable{"EmptyName", ".", "", "not a plain file name"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace annelid::testing
