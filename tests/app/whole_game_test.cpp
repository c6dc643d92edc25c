#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/save_file.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

struct GameRun {
    int exitCode = -1;
    std::string out;
};

// The game program started offscreen on the planet, with its data in `folder`.
GameRun Game(const TempFolder& folder, const std::string& arguments) {
    const std::filesystem::path picture = folder.path() / "picture.png";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                                "' --offscreen --size 320x180 --content '" + ANNELID_CONTENT_DIR +
                                "' --data-dir '" + folder.path().string() + "' --screenshot '" +
                                picture.string() + "' " + arguments + " 2>/dev/null";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

SaveData Stored(const TempFolder& folder) {
    const std::string bytes = folder.Read("save.sv");
    auto read = ReadSaveStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(read) << (read ? "" : read.error().ToString());
    return read ? std::move(*read) : SaveData{};
}

bool Complete(const SaveData& data, int32_t id) {
    auto* info = data.level ? data.level->Find(id) : nullptr;
    return info && *info && (*info)->complete;
}

bool Unlocked(const SaveData& data, int32_t id) {
    auto* info = data.level ? data.level->Find(id) : nullptr;
    return info && *info && (*info)->unlocked;
}

TEST(WholeGameTest, TheFirstLevelWonFromThePlanetOpensTheNextAndASecondStartGoesOnFromThere) {
    TempFolder folder;
    const GameRun first = Game(folder, "");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("scene: intro\n"), std::string::npos) << first.out;
    EXPECT_TRUE(Stored(folder).firstAnimation);

    const GameRun won = Game(folder, "--select 101 --moves RRRRRUU");
    ASSERT_EQ(won.exitCode, 0) << won.out;
    EXPECT_NE(won.out.find("level corridor: 7 moves, won\n"), std::string::npos) << won.out;
    EXPECT_EQ(won.out.find("scene: intro"), std::string::npos) << "the intro plays once";
    const SaveData afterWin = Stored(folder);
    EXPECT_EQ(afterWin.currentLevel, kNoLevel);
    EXPECT_TRUE(Complete(afterWin, 101));
    EXPECT_TRUE(Unlocked(afterWin, 102));
    EXPECT_FALSE(Unlocked(afterWin, 103));

    const std::string wonBytes = folder.Read("save.sv");
    for (const char* refused : {"--select 103", "--select 999"}) {
        const GameRun run = Game(folder, refused);
        EXPECT_EQ(run.exitCode, 2) << refused;
        EXPECT_EQ(folder.Read("save.sv"), wonBytes) << refused << " wrote the save";
    }

    const GameRun next = Game(folder, "--select 102 --moves U");
    ASSERT_EQ(next.exitCode, 0) << next.out;
    EXPECT_EQ(Stored(folder).currentLevel, 102) << "the second level is in progress";
    const GameRun resumed = Game(folder, "--select 102");
    EXPECT_EQ(resumed.exitCode, 0) << "the level in progress is the one resumed";
}

}  // namespace
}  // namespace annelid::testing
