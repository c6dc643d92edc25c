#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace annelid::testing {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Runs the game offscreen and reads back its screenshot.
Picture Shoot(const std::string& level, const std::string& moves, const std::string& name,
              const std::string& extra = "") {
    std::filesystem::path out = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove(out);
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                          "' --offscreen --size 640x360" + " --data-dir '" +
                          std::filesystem::temp_directory_path().string() + "'" + " --level '" +
                          ANNELID_CONTENT_DIR + "/levels/" + level + "' --screenshot '" + out.string() + "'" +
                          (moves.empty() ? "" : " --moves " + moves) + extra + " > /dev/null";
    int status = std::system(command.c_str());
    Picture picture;
    if (status != 0) {
        ADD_FAILURE() << "the game failed: " << command;
        return picture;
    }
    int channels = 0;
    unsigned char* data = stbi_load(out.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no readable picture at " << out;
        return picture;
    }
    picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    std::filesystem::remove(out);
    return picture;
}

TEST(ScreenshotTest, ALevelPictureShowsBackgroundSeveralColoursAndTheWormNearTheCentre) {
    Picture picture = Shoot("zone0/02-push-aside.json", "UR", "annelid-shot.png");
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);

    // The corner pixel is the clear colour: it should be some of the picture, not all of it.
    const unsigned char* corner = picture.At(0, 0);
    size_t background = 0;
    std::map<int, size_t> colours;  // quantised to 4 bits a channel
    size_t wormNearCentre = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) < 12)
                ++background;
            ++colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
            bool central = x > picture.width / 4 && x < picture.width * 3 / 4 && y > picture.height / 4 &&
                           y < picture.height * 3 / 4;
            // The first worm is orange: strong red, middling green, little blue.
            bool orange = p[0] > 180 && p[1] > 50 && p[1] < 170 && p[2] < 90;
            if (central && orange)
                ++wormNearCentre;
        }
    }
    const double total = static_cast<double>(picture.width) * picture.height;
    EXPECT_GT(background / total, 0.02);
    EXPECT_LT(background / total, 0.8);
    size_t distinct = 0;
    for (const auto& [colour, count] : colours)
        distinct += count > total * 0.002 ? 1 : 0;
    EXPECT_GE(distinct, 6u);
    EXPECT_GT(wormNearCentre / total, 0.003) << "the selected worm should be in the middle of the picture";
}

// Mean column of the first worm's orange, or a negative value when none shows.
double OrangeColumn(const Picture& picture) {
    double sum = 0.0;
    size_t count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] > 180 && p[1] > 50 && p[1] < 170 && p[2] < 90) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 50 ? sum / static_cast<double>(count) : -1.0;
}

TEST(ScreenshotTest, AWormCaughtFramesAfterAMoveIsMidwayBetweenItsCells) {
    // The corridor's worm moves right, along the picture's columns.
    const std::string level = "zone0/01-corridor.json";
    const double before = OrangeColumn(Shoot(level, "", "annelid-glide-before.png", " --frames 0"));
    const double midway = OrangeColumn(Shoot(level, "R", "annelid-glide-mid.png", " --frames 2"));
    const double settled = OrangeColumn(Shoot(level, "R", "annelid-glide-settled.png"));
    ASSERT_GT(before, 0.0);
    ASSERT_GT(midway, 0.0);
    ASSERT_GT(settled, 0.0);
    EXPECT_GT(settled - before, 10.0) << "the move shows";
    EXPECT_GT(midway, before + 2.0) << "the glide has started";
    EXPECT_LT(midway, settled - 2.0) << "and not yet arrived";
}

TEST(ScreenshotTest, ABadLevelFileIsRefusedWithExitCodeTwo) {
    std::filesystem::path bad = std::filesystem::temp_directory_path() / "annelid-bad-level.json";
    {
        std::FILE* f = std::fopen(bad.string().c_str(), "w");
        std::fputs("{ \"terrain\": 3 }", f);
        std::fclose(f);
    }
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                          "' --offscreen --size 64x64 --level '" + bad.string() +
                          "' --screenshot /dev/null 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::filesystem::remove(bad);
}

}  // namespace
}  // namespace annelid::testing
