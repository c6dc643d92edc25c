#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/nrbf/reader.h"
#include "host/nrbf/writer.h"

namespace annelid::testing {
namespace {

using namespace host;
using namespace host::nrbf;

// The fuzzer's seed corpus: streams the writer made, so each must read and rewrite byte for byte.
TEST(SeedCorpus, EveryFileReadsAndRewritesToItsOwnBytes) {
    std::filesystem::path folder = std::filesystem::path(ANNELID_TEST_DATA_DIR) / "corpus";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        // Binary mode matters: on Windows, text mode would turn CR LF pairs into LF and change the
        // stream.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        Result<Document> document = Read(bytes);
        ASSERT_TRUE(document.ok()) << entry.path() << ": " << document.error().ToString();
        Result<std::vector<std::uint8_t>> rewritten = Write(*document);
        ASSERT_TRUE(rewritten.ok()) << entry.path() << ": " << rewritten.error().ToString();
        EXPECT_EQ(*rewritten, bytes) << entry.path();
    }
    // Without this count, an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(files, 6u) << "seed corpus in " << folder;
}

}  // namespace
}  // namespace annelid::testing
