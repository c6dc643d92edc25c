#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "../../fuzz/level/level_loader_input.h"
#include "support/file_param_name.h"
#include "support/level_drawing.h"

namespace annelid::fuzzing {

void PrintTo(LevelInputOutcome outcome, std::ostream* os) {
    *os << (outcome == LevelInputOutcome::Played ? "played" : "refused");
}

}  // namespace annelid::fuzzing

namespace annelid::testing {
namespace {

namespace fs = std::filesystem;

// The level loader fuzzer's seed corpus: copies of the shipped levels, hand-made levels that load
// ("plays-"), and hand-made broken files ("broken-") that the loader must keep refusing.
std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(ANNELID_TEST_DATA_DIR) / "fuzz_corpus")) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool MeantToBeRefused(const fs::path& file) {
    return file.filename().string().rfind("broken-", 0) == 0;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelFuzzCorpus, HoldsLevelsThatPlayAndFilesThatAreRefused) {
    const std::vector<fs::path> files = CorpusFiles();
    const auto refused = std::count_if(files.begin(), files.end(), MeantToBeRefused);
    EXPECT_GE(refused, 10) << "the broken seeds lead the fuzzer into the loader's error paths";
    EXPECT_GE(static_cast<std::ptrdiff_t>(files.size()) - refused, 7)
        << "the seeds that load lead it into play";
}

class LevelFuzzSeed : public ::testing::TestWithParam<fs::path> {};

// A crash, a sanitizer report or a broken promise of the loader (an abort) fails the test as it
// fails the fuzzer; the outcome shows that the seed still leads where its name says.
TEST_P(LevelFuzzSeed, RunsThroughTheFuzzEntryToItsOutcome) {
    const std::vector<std::uint8_t> bytes = ReadBytes(GetParam());
    const fuzzing::LevelInputOutcome outcome = fuzzing::LoadAndPlayLevel(bytes);
    const fuzzing::LevelInputOutcome expected = MeantToBeRefused(GetParam())
                                                    ? fuzzing::LevelInputOutcome::Refused
                                                    : fuzzing::LevelInputOutcome::Played;
    // The loader's own errors say why a seed meant to play was refused.
    EXPECT_EQ(outcome, expected) << GetParam() << "\n"
                                 << ParseLevelFile(std::string(bytes.begin(), bytes.end()),
                                                   GetParam().string(), LevelRegistry())
                                        .errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(Corpus, LevelFuzzSeed, ::testing::ValuesIn(CorpusFiles()), FileParamName);

}  // namespace
}  // namespace annelid::testing
