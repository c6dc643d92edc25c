#include "host/platform/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "host/platform/prefs_text.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

using namespace host;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(MemoryPrefsTest, DefaultsUntilSetAndPerType) {
    MemoryPrefs prefs;
    EXPECT_FALSE(prefs.HasKey("vsync"));
    EXPECT_EQ(prefs.GetInt("vsync", 3), 3);
    EXPECT_EQ(prefs.GetString("Locale", "en"), "en");

    prefs.SetInt("vsync", 1);
    prefs.SetString("Locale", "de");
    EXPECT_TRUE(prefs.HasKey("vsync"));
    EXPECT_EQ(prefs.GetInt("vsync", 3), 1);
    EXPECT_EQ(prefs.GetString("Locale", "en"), "de");
    // Asking for the other type gives the default, not a conversion.
    EXPECT_EQ(prefs.GetString("vsync", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Locale", 7), 7);

    prefs.SetString("vsync", "on");  // a later set may change the type
    EXPECT_EQ(prefs.GetString("vsync"), "on");
    EXPECT_EQ(prefs.GetInt("vsync", -1), -1);

    prefs.DeleteKey("vsync");
    // Deleting a key that was never set is allowed and does nothing.
    prefs.DeleteKey("never-set");
    EXPECT_FALSE(prefs.HasKey("vsync"));
    // Save succeeds here without a file behind the store, and the error argument may be left out.
    EXPECT_TRUE(prefs.Save());
}

TEST(PrefsTextTest, RoundTripsAwkwardKeysAndValues) {
    PrefTable values;
    values["plain"] = 12;
    // The extremes of int matter because INT_MIN has no positive counterpart, so a parser that
    // reads the digits first and negates afterwards would overflow.
    values["min"] = INT_MIN;
    values["max"] = INT_MAX;
    values[""] = std::string("empty key");
    // The key contains the separator and the next one starts like a comment, so keys need escaping
    // as much as values do.
    values["a=b"] = std::string("x=y");
    values["#not a comment"] = std::string("#");
    values["lines"] = std::string("one\ntwo\r\nthree");
    // The value is a backslash followed by x41 as plain text. If the backslash were not itself
    // escaped, parsing would turn it into the letter A.
    values["back\\slash"] = std::string("\\x41 is not A");
    values["utf8"] = std::string("Ünïcödé 中文");
    // The length is given so that the zero byte and the b after it become part of the value.
    values["nul"] = std::string("a\0b", 3);
    values["del"] = std::string("\x7f\t");
    values["blank"] = std::string();

    const std::string text = FormatPrefs(values);
    std::string error;
    const auto parsed = ParsePrefs(text, "prefs.txt", &error);
    ASSERT_TRUE(parsed) << error << "\n" << text;
    EXPECT_EQ(*parsed, values);
    // One line per entry plus the heading line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(values.size()) + 1);
}

TEST(PrefsTextTest, IsReadableText) {
    PrefTable values;
    values["Locale"] = std::string("en");
    values["vsync"] = 1;
    // The leading newline in the pattern ties Locale to the start of a line, right after the
    // heading.
    EXPECT_THAT(FormatPrefs(values), HasSubstr("\nLocale=string:en\nvsync=int:1\n"));
}

TEST(PrefsTextTest, AcceptsCommentsBlankLinesAndWindowsLineEnds) {
    std::string error;
    // The carriage return must be dropped before the value is read, or "2\r" would not be a number
    // and "fr\r" would not equal "fr".
    const auto parsed = ParsePrefs("# heading\n\nvsync=int:2\r\nLocale=string:fr\r\n", "prefs.txt", &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->at("vsync"), PrefValue(2));
    EXPECT_EQ(parsed->at("Locale"), PrefValue(std::string("fr")));
}

TEST(PrefsTextTest, DamageIsReportedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"a=int:5\nb=int:x\n", "prefs.txt:2:"},
        {"a=int:5\nb=int:5", "prefs.txt:2:"},  // cut short
        {"a=float:1.5\n", "prefs.txt:1:"},
        {"a=int:99999999999\n", "prefs.txt:1:"},
        {"a=int:\n", "prefs.txt:1:"},
        {"a=int: 5\n", "prefs.txt:1:"},
        {"# fine\na=string:bad\\q\n", "prefs.txt:2:"},
        {"a=string:cut\\x4\n", "prefs.txt:1:"},
        {"a=int:1\na=int:2\n", "prefs.txt:2:"},
        {"just words\n", "prefs.txt:1:"},
        {"a:int=1\n", "prefs.txt:1:"},
        {"\x89PNG\x0d\x0a\x1a\x0a\n", "prefs.txt:1:"},
        {"k=string:raw\ttab\n", "prefs.txt:1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\"");
        std::string error;
        EXPECT_FALSE(ParsePrefs(c.text, "prefs.txt", &error));
        EXPECT_THAT(error, StartsWith(c.where));
    }
}

TEST(FilePrefsTest, SavedValuesComeBack) {
    TempFolder temp;
    {
        // The inner scope ends this object before the next is built, so the values read later can
        // come from nowhere but the disk.
        FilePrefs prefs(Files(temp.path()));
        EXPECT_EQ(prefs.LoadError(), "");
        EXPECT_FALSE(prefs.HasKey("vsync"));
        prefs.SetInt("vsync", 0);
        prefs.SetString("Locale", "pt-BR");
        std::string error;
        ASSERT_TRUE(prefs.Save(&error)) << error;
    }
    FilePrefs again(Files(temp.path()));
    EXPECT_EQ(again.LoadError(), "");
    // The default differs from the stored 0, so a lost key would show up as 1.
    EXPECT_EQ(again.GetInt("vsync", 1), 0);
    EXPECT_EQ(again.GetString("Locale"), "pt-BR");
    EXPECT_TRUE(temp.Names() == std::set<std::string>{"prefs.txt"});
}

TEST(FilePrefsTest, UnsavedChangesStayInMemory) {
    TempFolder temp;
    FilePrefs prefs(Files(temp.path()));
    prefs.SetInt("mxaa", 4);
    // Loads from the disk while the first object still holds its change unsaved.
    FilePrefs other(Files(temp.path()));
    EXPECT_FALSE(other.HasKey("mxaa"));
}

TEST(FilePrefsTest, DamagedFileIsReportedKeptAndMovedAsideOnSave) {
    TempFolder temp;
    const std::string damaged = "vsync=int:1\nLocale=str";
    temp.Write("prefs.txt", damaged);

    FilePrefs prefs(Files(temp.path()));
    EXPECT_THAT(prefs.LoadError(), HasSubstr("prefs.txt:2:"));
    EXPECT_FALSE(prefs.HasKey("vsync"));  // nothing half-loaded
    prefs.SetInt("camera_behaviour", 2);
    EXPECT_EQ(temp.Read("prefs.txt"), damaged);  // untouched until a save

    std::string error;
    ASSERT_TRUE(prefs.Save(&error)) << error;
    // A successful Save also clears the load error, as the file on disk is now good.
    EXPECT_EQ(prefs.LoadError(), "");
    const auto names = temp.Names();
    ASSERT_EQ(names.size(), 2u);
    // The set is sorted and "prefs.txt" is a prefix of the other name, so it comes first and the
    // moved copy second.
    const std::string aside = *std::next(names.begin());
    EXPECT_THAT(aside, StartsWith("prefs.txt.damaged-"));
    EXPECT_EQ(temp.Read(aside), damaged);

    FilePrefs reloaded(Files(temp.path()));
    EXPECT_EQ(reloaded.LoadError(), "");
    EXPECT_EQ(reloaded.GetInt("camera_behaviour"), 2);

    // Once a good file is written there is nothing more to keep.
    ASSERT_TRUE(prefs.Save(&error)) << error;
    // Still two names, so the second Save did not move the good file aside.
    EXPECT_EQ(temp.Names().size(), 2u);
}

TEST(FilePrefsTest, SomethingElseInThePlaceOfTheFileIsKeptToo) {
    TempFolder temp;
    // A folder cannot be read as settings or replaced by a file, so Save must rename it out of the
    // way first.
    std::filesystem::create_directory(temp.path() / "prefs.txt");
    FilePrefs prefs(Files(temp.path()));
    EXPECT_THAT(prefs.LoadError(), HasSubstr("prefs.txt"));
    prefs.SetInt("powersave_mode", 1);
    std::string error;
    ASSERT_TRUE(prefs.Save(&error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() / "prefs.txt"));
    EXPECT_EQ(temp.Names().size(), 2u);
}

TEST(FilePrefsTest, RefusedFileNameNeverWrites) {
    TempFolder temp;
    // If the name were accepted, it would resolve from "data" to escape.txt in the temporary
    // folder, which is where the last check looks.
    FilePrefs prefs(Files(temp.path() / "data"), "../escape.txt");
    EXPECT_THAT(prefs.LoadError(), HasSubstr("refused"));
    prefs.SetInt("x", 1);
    std::string error;
    EXPECT_FALSE(prefs.Save(&error));
    EXPECT_THAT(error, HasSubstr("refused"));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.txt"));
}

}  // namespace
}  // namespace annelid::testing
