#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    std::optional<std::array<int, 4>> board;
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Pixels per reference unit of the screen's widgets (the short side is 720 units).
    double Scale() const { return std::min(width, height) / 720.0; }
};

// The whole game offscreen from a fresh data folder, with `args` added.
Picture Shoot(const std::string& name, int width, int height, const std::string& args) {
    const testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    const std::filesystem::path out = dir / (name + ".png");
    const std::filesystem::path said = dir / "said.txt";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                                "' --offscreen --size " + std::to_string(width) + "x" +
                                std::to_string(height) + " --data-dir '" + dir.string() + "' --screenshot '" +
                                out.string() + "' " + args + " > '" + said.string() + "' 2>&1";
    Picture picture;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "the game failed: " << command;
        return picture;
    }
    if (!ReadRgbPng(out, picture.width, picture.height, picture.rgb))
        return picture;
    std::ifstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        std::array<int, 4> v{};
        if (std::sscanf(line.c_str(), "board: %d %d %d %d", &v[0], &v[1], &v[2], &v[3]) == 4)
            picture.board = v;
    }
    return picture;
}

struct Box {
    int x0, y0, x1, y1;  // pixels from the top-left, end exclusive
};

double Share(const Picture& p, Box box, const std::function<bool(Rgb)>& test) {
    long hits = 0, all = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, p.height); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, p.width); ++x) {
            ++all;
            hits += test(p.At(x, y)) ? 1 : 0;
        }
    }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
bool Ink(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

// The menus' look (ui/menu_builder.h) in pixels.
const Rgb kRow{56, 69, 107};
const Rgb kSelected{219, 133, 31};
const Rgb kFrame{26, 31, 51};

// Row `i` of a menu of `rows` rows drawn in the middle of the picture.
Box RowBox(const Picture& p, int rows, int i) {
    const double s = p.Scale();
    const double frameTop = p.height / 2.0 - (84.0 + 62.0 * rows + 26.0) * s / 2.0;
    const double top = frameTop + (84.0 + 62.0 * i) * s;
    return {static_cast<int>(p.width / 2.0 - 230.0 * s + 2), static_cast<int>(top + 2),
            static_cast<int>(p.width / 2.0 + 230.0 * s - 2), static_cast<int>(top + 52.0 * s - 2)};
}
Box TitleBox(const Picture& p, int rows) {
    const double s = p.Scale();
    const double frameTop = p.height / 2.0 - (84.0 + 62.0 * rows + 26.0) * s / 2.0;
    return {static_cast<int>(p.width / 2.0 - 200.0 * s), static_cast<int>(frameTop + 14.0 * s),
            static_cast<int>(p.width / 2.0 + 200.0 * s), static_cast<int>(frameTop + 78.0 * s)};
}

// Every row lit or not as expected, with text in it, and the frame's colour around them.
void ExpectMenu(const Picture& p, int rows, int selected) {
    ASSERT_GT(p.width, 0);
    EXPECT_GT(Share(p, TitleBox(p, rows), Ink), 0.01) << "the title has text";
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(i);
        const Box row = RowBox(p, rows, i);
        const Rgb look = i == selected ? kSelected : kRow;
        EXPECT_GT(Share(p, row, [&](Rgb c) { return Near(c, look, 14); }), 0.6);
        EXPECT_GT(Share(p, row, Ink), 0.004) << "the row has text";
        EXPECT_LT(Share(p, row, Ink), 0.4);
    }
    const double s = p.Scale();
    const Box gap{static_cast<int>(p.width / 2.0 - 250.0 * s), RowBox(p, rows, 0).y0,
                  static_cast<int>(p.width / 2.0 - 236.0 * s), RowBox(p, rows, rows - 1).y1};
    EXPECT_GT(Share(p, gap, [](Rgb c) { return Near(c, kFrame, 16); }), 0.8) << "the frame beside the rows";
}

const std::array<std::array<int, 2>, 3> kScreens{{{1280, 720}, {1024, 768}, {720, 1280}}};

TEST(MenuScreenshot, EscapeOnThePlanetShowsTheMainMenuWithItsFirstRowLit) {
    for (auto [w, h] : kScreens) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        ExpectMenu(Shoot("main", w, h, "--press Escape"), 5, 0);
    }
}

TEST(MenuScreenshot, EscapeInALevelShowsThePauseMenuAndTheArrowsMoveItsLight) {
    for (auto [w, h] : kScreens) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        ExpectMenu(Shoot("pause", w, h, "--select 101 --moves R --press 'Escape Up'"), 5, 4);
    }
}

TEST(MenuScreenshot, LeaveLevelFromThePauseMenuEndsOnThePlanetWithNoMenuOpen) {
    const Picture p = Shoot("leave", 1280, 720, "--select 101 --moves R --press 'Escape Up Return'");
    ASSERT_GT(p.width, 0);
    EXPECT_LT(Share(p, RowBox(p, 5, 0), [](Rgb c) { return Near(c, kSelected, 14); }), 0.05);
    EXPECT_LT(Share(p, RowBox(p, 5, 1), [](Rgb c) { return Near(c, kRow, 14); }), 0.05);
}

TEST(MenuScreenshot, TheHudShowsTheLevelInTheCornerClearOfTheBoard) {
    for (auto [w, h] : kScreens) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const Picture p = Shoot(
            "hud", w, h, std::string("--level '") + ANNELID_CONTENT_DIR + "/levels/zone0/01-corridor.json'");
        ASSERT_GT(p.width, 0);
        const double s = p.Scale();
        const Box hud{static_cast<int>(14 * s), static_cast<int>(14 * s), static_cast<int>(314 * s),
                      static_cast<int>(84 * s)};
        EXPECT_GT(Share(p, hud, Ink), 0.02) << "the level's name and the moves";
        ASSERT_TRUE(p.board);
        const auto [bx0, by0, bx1, by1] = *p.board;
        const bool apart = hud.x1 <= bx0 || bx1 <= hud.x0 || hud.y1 <= by0 || by1 <= hud.y0;
        EXPECT_TRUE(apart) << "board " << bx0 << " " << by0 << " " << bx1 << " " << by1;
    }
}

// Runs the game offscreen on `dir`; the exit status.
int Game(const std::filesystem::path& dir, const std::string& args) {
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ANNELID_GAME +
                                "' --offscreen --size 640x360 --data-dir '" + dir.string() +
                                "' --screenshot '" + (dir / "shot.png").string() + "' " + args +
                                " > /dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(MenuScreenshot, ResetProgressConfirmedFromTheMainMenuLocksTheSecondLevelAgain) {
    const testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    ASSERT_EQ(Game(dir, "--select 101 --moves RRRRRUU"), 0);  // the first level won: the second opens
    ASSERT_EQ(Game(dir, "--press 'Escape Down Down Return Down Return'"), 0);  // asked, and "No"
    EXPECT_EQ(Game(dir, "--select 102 --frames 1"), 0);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_EQ(Game(dir, "--select 101 --moves RRRRRUU"), 0);
    ASSERT_EQ(Game(dir, "--press 'Escape Down Down Return Return'"), 0);  // "Yes"
    EXPECT_NE(Game(dir, "--select 102 --frames 1"), 0) << "the second level is locked again";
}

}  // namespace
}  // namespace annelid::testing
