#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/png_reader.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // The caller keeps x and y inside the picture. At width 640, pixel (2, 1) starts at byte (640
    // + 2) * 3 = 1926.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Runs the game offscreen and reads back its screenshot.
Picture Shoot(const std::string& level, const std::string& moves, const std::string& name,
              const std::string& extra = "") {
    // A folder of its own, so that suites running at once never share a picture or a data folder's lock.
    const TempFolder folder;
    std::filesystem::path out = folder.path() / name;
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                          "' --offscreen --size 640x360" + " --data-dir '" + folder.path().string() + "'" +
                          " --level '" + ANNELID_CONTENT_DIR + "/levels/" + level + "' --screenshot '" +
                          out.string() + "'" + (moves.empty() ? "" : " --moves " + moves) + extra +
                          " > /dev/null";
    int status = std::system(command.c_str());
    Picture picture;
    if (status != 0) {
        ADD_FAILURE() << "the game failed: " << command;
        return picture;
    }
    if (!ReadRgbPng(out, picture.width, picture.height, picture.rgb))
        return picture;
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
            // The three channel differences are summed: 3 off in each channel (9) still counts as
            // background, 4 off in each (12) does not.
            if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) < 12)
                ++background;
            // Packs the top four bits of each channel into one key: (200, 100, 50) gives 12, 6, 3
            // and so 0xC63.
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
    // Only shades covering more than 0.2% count, 461 pixels or more at 640x360, so stray blended
    // edge pixels do not add up to variety.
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
    // Fifty matching pixels or fewer count as no worm. A real mean is never negative, so -1 cannot
    // be mistaken for a column.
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
    // More than 10 columns of travel leaves room for both margins below: from 300 to 320, midway
    // must lie between 302 and 318.
    EXPECT_GT(settled - before, 10.0) << "the move shows";
    EXPECT_GT(midway, before + 2.0) << "the glide has started";
    EXPECT_LT(midway, settled - 2.0) << "and not yet arrived";
}

// A picture with what the game said about it: the board's rectangle and where
// the asked cells are drawn.
struct Shot {
    Picture picture;
    std::optional<std::array<int, 4>> board;
    std::map<std::pair<int, int>, std::pair<int, int>> cells;
};

Shot ShootAndRead(const std::string& level, const std::string& moves, const std::string& name, int width,
                  int height, const std::vector<std::pair<int, int>>& where = {}) {
    const TempFolder folder;
    const std::filesystem::path out = folder.path() / (name + ".png");
    const std::filesystem::path said = folder.path() / (name + ".txt");
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                          "' --offscreen --size " + std::to_string(width) + "x" + std::to_string(height) +
                          " --data-dir '" + folder.path().string() + "' --level '" + level +
                          "' --screenshot '" + out.string() + "'" +
                          (moves.empty() ? "" : " --moves " + moves);
    for (auto [x, y] : where)
        command += " --where " + std::to_string(x) + "," + std::to_string(y);
    command += " > '" + said.string() + "'";
    Shot shot;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "the game failed: " << command;
        return shot;
    }
    if (!ReadRgbPng(out, shot.picture.width, shot.picture.height, shot.picture.rgb))
        return shot;
    std::ifstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        std::array<int, 4> v{};
        if (std::sscanf(line.c_str(), "board: %d %d %d %d", &v[0], &v[1], &v[2], &v[3]) == 4)
            shot.board = v;
        else if (std::sscanf(line.c_str(), "cell %d %d: %d %d", &v[0], &v[1], &v[2], &v[3]) == 4)
            shot.cells[{v[0], v[1]}] = {v[2], v[3]};
    }
    std::filesystem::remove(out);
    std::filesystem::remove(said);
    return shot;
}

std::string ShippedLevel(const std::string& name) {
    return std::string(ANNELID_CONTENT_DIR) + "/levels/" + name;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The commonest colour in a small square round the pixel where a cell is
// drawn, so a butterfly passing over part of it does not change the answer.
Rgb ColourAtCell(const Shot& shot, std::pair<int, int> cell) {
    auto found = shot.cells.find(cell);
    if (found == shot.cells.end()) {
        ADD_FAILURE() << "the game did not say where cell " << cell.first << "," << cell.second << " is";
        return {};
    }
    const auto [cx, cy] = found->second;
    std::map<int, std::pair<int, Rgb>> bins;  // quantised colour: count, sum
    for (int y = cy - 4; y <= cy + 4; ++y) {
        for (int x = cx - 4; x <= cx + 4; ++x) {
            if (x < 0 || y < 0 || x >= shot.picture.width || y >= shot.picture.height)
                continue;
            const unsigned char* p = shot.picture.At(x, y);
            auto& [count, sum] = bins[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5)];
            ++count;
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
        }
    }
    if (bins.empty()) {
        ADD_FAILURE() << "cell " << cell.first << "," << cell.second << " is outside the picture";
        return {};
    }
    const auto& [count, sum] = std::max_element(bins.begin(), bins.end(), [](const auto& a, const auto& b) {
                                   return a.second.first < b.second.first;
                               })->second;
    return {sum.r / count, sum.g / count, sum.b / count};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The first worm's colour in the shipped look: a warm red.
bool WormRed(Rgb c) {
    return c.r > 150 && c.r - c.g > 60 && c.r - c.b > 60;
}

TEST(ScreenshotTest, AGrownBodyIsDrawnOnTheCellTheRulesGiveIt) {
    // Under the source the worm grows a body at its tail, (1, 2); three steps
    // right the worm covers (5, 2) to (3, 2), so the grown body lies on (3, 2).
    const Shot shot = ShootAndRead(ShippedLevel("zone2/01-grow-to-hold.json"), "RRR", "annelid-grown", 640,
                                   360, {{3, 2}, {4, 2}, {1, 2}});
    EXPECT_TRUE(WormRed(ColourAtCell(shot, {3, 2}))) << Show(ColourAtCell(shot, {3, 2}));
    EXPECT_TRUE(WormRed(ColourAtCell(shot, {4, 2}))) << Show(ColourAtCell(shot, {4, 2}));
    EXPECT_FALSE(WormRed(ColourAtCell(shot, {1, 2}))) << "the worm has left the cell it grew on";
}

TEST(ScreenshotTest, AnExtendedPistonIsDrawnOnTheCellsTheRulesGiveIt) {
    // The piston at (1, 1) faces right with the crate before it at (2, 1).
    // Powered, it holds (1, 1) and (2, 1) and has pushed the crate to (3, 1).
    const std::string level = ShippedLevel("zone2/03-piston-row.json");
    const std::vector<std::pair<int, int>> cells{{1, 1}, {2, 1}, {3, 1}, {6, 1}};
    const Shot before = ShootAndRead(level, "", "annelid-piston-before", 640, 360, cells);
    const Shot after = ShootAndRead(level, "LLDL", "annelid-piston-after", 640, 360, cells);
    const Rgb piston = ColourAtCell(before, {1, 1});
    const Rgb crate = ColourAtCell(before, {2, 1});
    const Rgb floor = ColourAtCell(after, {6, 1});
    ASSERT_GT(Distance(piston, crate), 60) << "piston " << Show(piston) << " crate " << Show(crate);
    const Rgb arm = ColourAtCell(after, {2, 1});
    EXPECT_LT(Distance(arm, piston), 40) << "arm " << Show(arm) << " piston " << Show(piston);
    EXPECT_GT(Distance(arm, floor), 40) << "arm " << Show(arm) << " floor " << Show(floor);
    // The crate's ice (the frost style's blocks), lit or in the piston's shadow.
    auto icy = [](Rgb c) { return c.g - c.r > 25 && c.b - c.r > 25; };
    EXPECT_TRUE(icy(crate)) << Show(crate);
    EXPECT_TRUE(icy(ColourAtCell(after, {3, 1}))) << Show(ColourAtCell(after, {3, 1}));
    EXPECT_FALSE(icy(arm)) << Show(arm);
}

TEST(ScreenshotTest, AGoalsPylonIsNotDrawnAsFloor) {
    // The goal stands at (7, 4) with its pylon at (7, 3); (2, 4) and (4, 3) are open floor.
    const Shot shot = ShootAndRead(ShippedLevel("zone1/04-line-to-the-pylon.json"), "", "annelid-pylon", 640,
                                   360, {{7, 3}, {2, 4}, {4, 3}});
    const Rgb pylon = ColourAtCell(shot, {7, 3});
    for (std::pair<int, int> open : {std::pair{2, 4}, std::pair{4, 3}})
        EXPECT_GT(Distance(pylon, ColourAtCell(shot, open)), 60)
            << "pylon " << Show(pylon) << " floor " << Show(ColourAtCell(shot, open));
}

TEST(ScreenshotTest, TheBackgroundIsTheLevelStylesColour) {
    // The shipped levels name no style and get the first, meadow, whose background this is.
    std::ifstream style(std::string(ANNELID_CONTENT_DIR) + "/styles/meadow.json");
    const std::string text((std::istreambuf_iterator<char>(style)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"background\": \"#");
    ASSERT_NE(at, std::string::npos);
    unsigned r = 0, g = 0, b = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "\"background\": \"#%2x%2x%2x", &r, &g, &b), 3);
    const Shot shot =
        ShootAndRead(ShippedLevel("zone0/01-corridor.json"), "", "annelid-background", 320, 180);
    ASSERT_EQ(shot.picture.width, 320);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 179}, std::pair{319, 179}}) {
        const unsigned char* p = shot.picture.At(x, y);
        EXPECT_LT(
            Distance({p[0], p[1], p[2]}, {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)}), 9)
            << "corner " << x << "," << y << " is " << Show({p[0], p[1], p[2]});
    }
}

// Every shipped level, by its path under the levels folder.
std::vector<std::string> EveryShippedLevel() {
    std::vector<std::string> levels;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(ANNELID_CONTENT_DIR) + "/levels")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            levels.push_back(entry.path().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

void ExpectWholeBoardsAt(int width, int height) {
    const std::vector<std::string> levels = EveryShippedLevel();
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        const std::string name = "annelid-frame-" + std::to_string(width) + "x" + std::to_string(height);
        const Shot shot = ShootAndRead(level, "", name, width, height);
        ASSERT_TRUE(shot.board.has_value()) << level << ": no board line";
        const auto [x0, y0, x1, y1] = *shot.board;
        EXPECT_GE(x0, 0) << level;
        EXPECT_GE(y0, 0) << level;
        EXPECT_LT(x1, width) << level;
        EXPECT_LT(y1, height) << level;
        // And the board is not a speck: it spans most of the picture one way or the other.
        EXPECT_GT(std::max(static_cast<double>(x1 - x0) / width, static_cast<double>(y1 - y0) / height), 0.6)
            << level;
    }
}

TEST(ScreenshotTest, EveryShippedLevelStartsWithItsWholeBoardOnATallPhoneScreen) {
    ExpectWholeBoardsAt(720, 1280);
}

TEST(ScreenshotTest, EveryShippedLevelStartsWithItsWholeBoardOnAFourByThreeScreen) {
    ExpectWholeBoardsAt(1024, 768);
}

TEST(ScreenshotTest, ABadLevelFileIsRefusedWithExitCodeTwo) {
    const TempFolder folder;
    std::filesystem::path bad = folder.path() / "annelid-bad-level.json";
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
