#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_player.h"
#include "levelfile/level_file.h"
#include "support/file_param_name.h"
#include "support/level_drawing.h"

namespace annelid::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ContentLevels() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ANNELID_CONTENT_DIR) / "levels")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ContentLevel : public ::testing::TestWithParam<fs::path> {};

TEST_P(ContentLevel, StoredSolutionWins) {
    const LevelLoad load = LoadLevelFile(GetParam(), LevelRegistry());
    ASSERT_TRUE(load.file.has_value()) << load.errors.ToString();
    ASSERT_TRUE(load.file->solution.has_value()) << "every shipped level carries a solution";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(PlayLevel({GetParam(), *load.file->solution, false}, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("\nresult: won in "), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Level, ContentLevel, ::testing::ValuesIn(ContentLevels()), FileParamName);

}  // namespace
}  // namespace annelid::testing
