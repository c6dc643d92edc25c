#include "solver/level_check.h"

#include <gtest/gtest.h>

#include <string>

#include "level/register_level_components.h"
#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

struct CheckCase {
    std::string file;
    bool passes;
    // A line of the verdict must contain this.
    std::string says;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing case.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.file;
}

class CheckVerdict : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckVerdict, NamesTheFileAndWhatIsWrong) {
    const CheckCase& c = GetParam();
    host::ComponentRegistry registry;
    RegisterLevelComponents(registry);
    const LevelCheck check = CheckLevel(LevelFixture::Data(c.file), registry, 10000);
    EXPECT_EQ(check.passed, c.passes);
    bool found = false;
    // Each line must name the file, but only one has to carry the expected text. That text is
    // matched as a substring, so a case may leave out the end of the message, as the seven-move
    // one does.
    for (const std::string& line : check.lines) {
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        found = found || line.find(c.says) != std::string::npos;
    }
    EXPECT_TRUE(found) << "no line says '" << c.says << "'";
}

INSTANTIATE_TEST_SUITE_P(Files, CheckVerdict,
                         ::testing::Values(CheckCase{"corridor-3.json", true, "ok, shortest 3 moves: RRR"},
                                           CheckCase{"block-in-the-way.json", true, "ok, shortest 7 moves"},
                                           CheckCase{"wrong-solution.json", false,
                                                     "stored solution 'RRL' does not win"},
                                           CheckCase{"long-solution.json", false,
                                                     "stored solution takes 5 moves; shortest is 3: RRR"},
                                           CheckCase{"no-solution.json", false, "no stored solution"},
                                           CheckCase{"walled-off.json", false, "unsolvable"},
                                           CheckCase{"broken.json", false, "not valid JSON"}));

TEST(LevelFiles, AreListedInNameOrderFromAFolder) {
    const std::vector<std::filesystem::path> files =
        LevelFilesUnder(std::filesystem::path(ANNELID_TEST_DATA_DIR) / "data");
    // Fewer than two files would pass the order check below without testing anything.
    ASSERT_GE(files.size(), 2u);
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    for (const auto& file : files)
        EXPECT_EQ(file.extension(), ".json");
}

}  // namespace
}  // namespace annelid::testing
