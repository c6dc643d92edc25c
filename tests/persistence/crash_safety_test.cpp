#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "persistence/record_file/data_folder.h"
#include "persistence/save_file.h"
#include "save_fixture.h"

namespace annelid::testing {
namespace {

// A folder in memory when the system has one: a kill stops the process, not
// the kernel, so the page cache survives it and the fsyncs only cost time here.
std::filesystem::path MemoryOrTemporaryFolder() {
    std::error_code failure;
    return std::filesystem::is_directory("/dev/shm", failure) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
}

constexpr int kKills = 200;
constexpr std::uint32_t kSeed = 20240611;

// Saves records numbered from `first` on, as fast as it can, telling the
// parent the number of each save once SaveGame has returned. The records
// change length from one save to the next, so a torn write would show.
[[noreturn]] void SaveForever(int confirmations, int32_t first) {
    SaveData& data = *SaveManager::SaveData();
    for (int32_t n = first;; ++n) {
        data.currentLevel = n;
        data.statistics->Reset();
        for (int32_t i = 0; i < n % 9; ++i)
            data.statistics->IncrementStatistic("filler " + std::to_string(i), n);
        if (!SaveManager::SaveGame())
            ::_exit(3);
        if (::write(confirmations, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            ::_exit(4);
    }
}

// The number of the last save the child confirmed, once it is gone.
int32_t LastConfirmed(int confirmations, int32_t none) {
    int32_t last = none;
    int32_t n = 0;
    while (::read(confirmations, &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        last = n;
    return last;
}

// A save cut off at any moment (power cut, crash, kill) leaves the file
// holding the last save that finished, or the one that was being written.
TEST(SaveCrashSafety, AKilledSaveLeavesTheLastFinishedRecordOrTheNextWhole) {
    const TempFolder folder(MemoryOrTemporaryFolder());
    NoticeCapture notices;
    UseGameFolder(folder.path());
    SaveData& data = SaveManager::LoadSave();
    data.Initialize({});
    data.currentLevel = 0;
    ASSERT_TRUE(SaveManager::SaveGame());

    // Kill moments are spread over a few saves' time, so they land at every
    // stage of a save: encoding, writing, flushing, renaming.
    const auto timing = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        SaveManager::SaveGame();
    const auto oneSave = (std::chrono::steady_clock::now() - timing) / 5;
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3).count());

    int32_t onDisk = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(::testing::Message() << "kill " << kill << " of seed " << kSeed);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(pipe[1], onDisk + 1);
        }
        ::close(pipe[1]);
        pollfd ready{pipe[0], POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "the child never finished a save";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;
        const int32_t confirmed = LastConfirmed(pipe[0], onDisk);
        ::close(pipe[0]);

        const SaveData& loaded = SaveManager::LoadSave();
        ASSERT_TRUE(Notices::Take().empty()) << "the file could not be read";
        ASSERT_TRUE(loaded.initialized);
        ASSERT_TRUE(loaded.currentLevel == confirmed || loaded.currentLevel == confirmed + 1)
            << "holds save " << loaded.currentLevel << ", the child confirmed " << confirmed;
        ASSERT_EQ(loaded.statistics->stats.Size(), static_cast<size_t>(loaded.currentLevel % 9));
        onDisk = loaded.currentLevel;
    }
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"save.sv", DataFolder::kLockName}))
        << "unfinished writes are cleared at load";
}

}  // namespace
}  // namespace annelid::testing
