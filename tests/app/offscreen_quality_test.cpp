#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "app/level_app.h"
#include "persistence/game_files.h"
#include "support/temp_folder.h"

namespace annelid {
namespace {

// The PNG the game writes offscreen, as bytes: equal pictures give equal files.
std::vector<char> Shoot(const std::string& name, std::optional<std::string> rendererName,
                        std::optional<host::RenderQualityLevel> quality = std::nullopt) {
    const testing::TempFolder folder;
    const std::filesystem::path out = folder.path() / name;
    GameOptions options;
    options.offscreen = true;
    options.contentDir = ANNELID_CONTENT_DIR;
    options.level = std::filesystem::path(ANNELID_CONTENT_DIR) / "levels/zone0/02-push-aside.json";
    options.moves = "UR";
    options.screenshot = out;
    options.width = 320;
    options.height = 180;
    options.rendererName = std::move(rendererName);
    options.quality = quality;
    // In a child process of its own, as the game runs: a level's dressing (the
    // edge pieces picked, the blinks) draws on one process-wide random sequence.
    const pid_t child = fork();
    if (child == 0) {
        // Never the player's own folder: its stored options would change the picture.
        UseGameFolder(folder.path());
        _exit(RunLevelApp(options));
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    std::ifstream file(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes;
}

TEST(OffscreenQualityTest, APictureIsTheSameWhetherTheRendererLooksLikeSoftwareOrNot) {
    const std::vector<char> gpu = Shoot("annelid-quality-gpu.png", "AMD Radeon RX 580");
    const std::vector<char> software =
        Shoot("annelid-quality-software.png", "llvmpipe (LLVM 15.0.6, 256 bits)");
    ASSERT_FALSE(gpu.empty());
    EXPECT_TRUE(gpu == software) << "offscreen pictures are at full quality on any machine";
}

TEST(OffscreenQualityTest, AnAskedForQualityIsKeptAndChangesThePicture) {
    const std::vector<char> full = Shoot("annelid-quality-full.png", std::nullopt);
    const std::vector<char> lowest =
        Shoot("annelid-quality-lowest.png", std::nullopt, host::RenderQualityLevel::Lowest);
    const std::vector<char> lowestOnSoftware =
        Shoot("annelid-quality-lowest-sw.png", "llvmpipe (LLVM 15.0.6, 256 bits)",
              host::RenderQualityLevel::Lowest);
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(lowest.empty());
    EXPECT_FALSE(full == lowest) << "the lowest quality has no shadows and no multisampling";
    EXPECT_TRUE(lowest == lowestOnSoftware);
}

}  // namespace
}  // namespace annelid
