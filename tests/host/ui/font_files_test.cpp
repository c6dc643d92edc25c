#include "host/ui/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/ui/font_library.h"

namespace annelid::testing {
namespace {

using namespace host;

TEST(FontFilesTest, TheDefaultChainIsInstalled) {
    LoadErrors errors;
    const auto sources = DefaultFontSources();
    const auto files = LocateFonts(sources, errors);
    ASSERT_TRUE(files) << errors.ToString();
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ((*files)[0].name, "DejaVu Sans");
    EXPECT_EQ((*files)[1].name, "WenQuanYi Micro Hei");
}

TEST(FontFilesTest, AMissingFontNamesItselfThePathsTriedAndItsPackage) {
    std::vector<FontSource> sources = DefaultFontSources();
    sources.push_back({"Nowhere Sans", "fonts-nowhere", {"/nonexistent/a.ttf", "/nonexistent/b.ttf"}, 0});
    LoadErrors errors;
    EXPECT_FALSE(LocateFonts(sources, errors));
    ASSERT_EQ(errors.Count(), 1u);
    const std::string message = errors.All()[0].ToString();
    for (const char* part : {"Nowhere Sans", "/nonexistent/a.ttf", "/nonexistent/b.ttf", "fonts-nowhere"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST(FontFilesTest, AFileThatIsNotAFontIsRefusedByName) {
    const auto path = std::filesystem::temp_directory_path() / "annelid_not_a_font.ttf";
    std::ofstream(path) << "plain text, no font here";
    const FontFile files[] = {{"Broken", path, 0}};
    LoadErrors errors;
    EXPECT_EQ(FontLibrary::Open(files, errors), nullptr);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_NE(errors.All()[0].ToString().find(path.string()), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace annelid::testing
