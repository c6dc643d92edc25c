#include "host/core/file_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

using namespace host;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

struct ReadCase {
    const char* name;
    // Makes the thing to read in the folder and returns its path.
    std::function<fs::path(const TempFolder&)> make;
    std::uintmax_t maxBytes;
    const char* refusal;  // a part of the error, "" when the file is read
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

fs::path Written(const TempFolder& temp, const std::string& bytes) {
    temp.Write("level.json", bytes);
    return temp.path() / "level.json";
}

const ReadCase kReads[] = {
    {"RegularFile", [](const TempFolder& t) { return Written(t, "{\"a\": 1}"); }, 64, ""},
    {"EmptyFile", [](const TempFolder& t) { return Written(t, ""); }, 64, ""},
    {"FileOfExactlyTheLimit", [](const TempFolder& t) { return Written(t, "1234"); }, 4, ""},
    {"FileOneByteOverTheLimit", [](const TempFolder& t) { return Written(t, "12345"); }, 4,
     "the file holds 5 bytes, more than the limit of 4 bytes"},
    {"MissingFile", [](const TempFolder& t) { return t.path() / "nothing.json"; }, 64,
     "cannot read the file"},
    {"Folder",
     [](const TempFolder& t) {
         fs::create_directory(t.path() / "folder.json");
         return t.path() / "folder.json";
     },
     64, "it is a folder, not a regular file"},
    // Opening a FIFO for reading waits for a writer that never comes.
    {"Fifo",
     [](const TempFolder& t) {
         const fs::path fifo = t.path() / "fifo.json";
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo;
     },
     64, "it is a FIFO, not a regular file"},
    // Reading a device such as this one never ends.
    {"Device", [](const TempFolder&) { return fs::path("/dev/zero"); }, 64,
     "it is a device, not a regular file"},
    // Sparse: the size is there without the bytes being written.
    {"HugeFileIsRefusedBeforeItIsRead",
     [](const TempFolder& t) {
         const fs::path huge = Written(t, "");
         fs::resize_file(huge, std::uintmax_t{1} << 30);
         return huge;
     },
     kMaxReadBytes, "the file holds 1073741824 bytes, more than the limit of 16777216 bytes"},
};

class ReadWholeFileCase : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWholeFileCase, ReadsARegularFileWithinTheLimitAndRefusesAnythingElseNamingIt) {
    const ReadCase& c = GetParam();
    TempFolder temp;
    const fs::path path = c.make(temp);
    LoadErrors errors;
    const std::optional<std::string> text = ReadWholeFile(path, errors, c.maxBytes);
    if (!*c.refusal) {
        ASSERT_TRUE(text) << errors.ToString();
        EXPECT_EQ(*text, temp.Read(path.filename().string()));
        EXPECT_TRUE(errors.Empty());
        return;
    }
    EXPECT_FALSE(text);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.All()[0].file, path.string());
    EXPECT_THAT(errors.All()[0].message, HasSubstr(c.refusal));
    EXPECT_EQ(ReasonNotToRead(path, c.maxBytes), errors.All()[0].message);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadWholeFileCase, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

std::vector<std::string> Relative(const std::vector<fs::path>& files, const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& file : files)
        names.push_back(file.lexically_relative(folder).generic_string());
    return names;
}

TEST(ListJsonFiles, ListsTheJsonFilesSortedInTheFolderOrBelowIt) {
    TempFolder temp;
    temp.Write("b.json", "{}");
    temp.Write("a.json", "{}");
    temp.Write("notes.txt", "");
    fs::create_directories(temp.path() / "zone" / "deeper");
    fs::create_directory(temp.path() / "folder.json");
    temp.Write("zone/c.json", "{}");
    temp.Write("zone/deeper/d.json", "{}");
    LoadErrors errors;
    const auto here = ListJsonFiles(temp.path(), Listing::FolderOnly, errors);
    ASSERT_TRUE(here) << errors.ToString();
    EXPECT_THAT(Relative(*here, temp.path()), ElementsAre("a.json", "b.json"));
    const auto below = ListJsonFiles(temp.path(), Listing::WithSubfolders, errors);
    ASSERT_TRUE(below) << errors.ToString();
    EXPECT_THAT(Relative(*below, temp.path()),
                ElementsAre("a.json", "b.json", "zone/c.json", "zone/deeper/d.json"));
}

TEST(ListJsonFiles, APathThatIsNotAFolderIsAnErrorNamingIt) {
    TempFolder temp;
    temp.Write("a.json", "{}");
    for (const fs::path& path : {temp.path() / "a.json", temp.path() / "missing"}) {
        LoadErrors errors;
        EXPECT_FALSE(ListJsonFiles(path, Listing::WithSubfolders, errors));
        ASSERT_EQ(errors.Count(), 1u);
        EXPECT_EQ(errors.All()[0].ToString(), path.string() + ": not a folder");
    }
}

TEST(LoadError, PrintsTheFileThePlaceWhenThereIsOneAndTheMessage) {
    EXPECT_EQ((LoadError{"a.json", "", "", "text"}).ToString(), "a.json: text");
    EXPECT_EQ((LoadError{"a.json", "b1", "", "text"}).ToString(), "a.json: object 'b1': text");
    EXPECT_EQ((LoadError{"a.json", "b1", "at", "text"}).ToString(), "a.json: object 'b1', field 'at': text");
    EXPECT_EQ((LoadError{"a.json", "", "terrain", "text"}).ToString(), "a.json: field 'terrain': text");
    EXPECT_EQ((LoadError{"", "", "", "no level style was found"}).ToString(), "no level style was found");
}

}  // namespace
}  // namespace annelid::testing
