#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

constexpr int kNoWindow = 3;

// Draws the shipped planet with the picture tool; nothing when there is no GL here.
std::optional<Picture> Shoot(const std::string& size, const std::string& name) {
    const TempFolder folder;
    const std::filesystem::path out = folder.path() / name;
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_PLANET_PICTURE +
                                "' --size " + size + " --screenshot '" + out.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoWindow)
        return std::nullopt;
    Picture picture;
    if (status != 0) {
        ADD_FAILURE() << "the picture tool failed: " << command;
        return picture;
    }
    if (!ReadRgbPng(out, picture.width, picture.height, picture.rgb))
        return picture;
    return picture;
}

struct Counts {
    double background = 0;
    double meadow = 0;  // light green
    double forest = 0;  // dark green
    double snow = 0;    // near white
    double selector = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // box of everything but the background
};

Counts Count(const Picture& picture) {
    Counts counts;
    const unsigned char* corner = picture.At(0, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (std::abs(r - corner[0]) + std::abs(g - corner[1]) + std::abs(b - corner[2]) < 12) {
                ++counts.background;
                continue;
            }
            counts.x0 = std::min(counts.x0, x);
            counts.x1 = std::max(counts.x1, x);
            counts.y0 = std::min(counts.y0, y);
            counts.y1 = std::max(counts.y1, y);
            counts.meadow += g > 150 && g > r + 30 && g > b + 70;
            counts.forest += g > 70 && g < 150 && g > r + 25 && g > b + 20;
            counts.snow += r > 200 && g > 205 && b > 210;
            counts.selector += r > 200 && g > 90 && g < 190 && b < 80;
        }
    }
    const double total = static_cast<double>(picture.width) * picture.height;
    for (double* share : {&counts.background, &counts.meadow, &counts.forest, &counts.snow, &counts.selector})
        *share /= total;
    return counts;
}

class PlanetPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(PlanetPicture, ShowsTheWholePlanetInTheMiddleWithItsBiomesAndTheSelector) {
    const std::string size = GetParam();
    std::optional<Picture> shot = Shoot(size, "annelid-planet-" + size + ".png");
    if (!shot)
        GTEST_SKIP() << "no GL window here";
    const Picture& picture = *shot;
    ASSERT_GT(picture.width, 0);
    const Counts counts = Count(picture);
    EXPECT_GT(counts.background, 0.3) << "the background is some of the picture";
    EXPECT_LT(counts.background, 0.9) << "but not all of it";
    EXPECT_GT(counts.meadow, 0.02) << "the first zone's meadow faces the camera";
    EXPECT_GT(counts.forest, 0.005);
    EXPECT_GT(counts.snow, 0.002);
    EXPECT_GT(counts.selector, 0.0002) << "the selector rings the open slot";
    // The planet fits the picture and sits in its middle.
    EXPECT_GT(counts.x0, 0);
    EXPECT_GT(counts.y0, 0);
    EXPECT_LT(counts.x1, picture.width - 1);
    EXPECT_LT(counts.y1, picture.height - 1);
    EXPECT_NEAR((counts.x0 + counts.x1) / 2.0, picture.width / 2.0, picture.width * 0.08);
    EXPECT_NEAR((counts.y0 + counts.y1) / 2.0, picture.height / 2.0, picture.height * 0.08);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlanetPicture, ::testing::Values("640x360", "360x640"), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), 'x', '_');
    return "size" + name;
});

}  // namespace
}  // namespace annelid::testing
