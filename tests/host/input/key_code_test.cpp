#include "host/input/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace annelid::testing {
namespace {

using namespace host;

TEST(KeyCodes, CharacterKeysAreTheirAsciiCodes) {
    for (char c = 'a'; c <= 'z'; ++c) {
        auto key = static_cast<KeyCode>(c);
        // The code is that of the lower-case letter but the name is upper-case: 97, 'a', is named
        // "A".
        EXPECT_EQ(KeyName(key), std::string(1, static_cast<char>(c - 'a' + 'A'))) << c;
    }
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(KeyName(static_cast<KeyCode>(c)), std::string(1, c));
    EXPECT_EQ(static_cast<int32_t>(KeyCode::Space), 32);
    EXPECT_EQ(static_cast<int32_t>(KeyCode::Tab), 9);
    EXPECT_EQ(static_cast<int32_t>(KeyCode::Escape), 27);
}

TEST(KeyCodes, EveryListedKeyIsFoundByCodeAndByName) {
    std::set<std::string_view> names;
    for (const KeyNameEntry& entry : KeyNames()) {
        EXPECT_FALSE(entry.name.empty());
        // A name shared by two keys could lead back to only one of them, so the round trip below
        // needs unique names.
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
        EXPECT_EQ(KeyName(entry.key), entry.name);
        EXPECT_EQ(KeyFromName(entry.name), entry.key);
    }
}

TEST(KeyCodes, ArrowNamesBeginWithTheirDirection) {
    EXPECT_EQ(KeyName(KeyCode::UpArrow).front(), 'U');
    EXPECT_EQ(KeyName(KeyCode::DownArrow).front(), 'D');
    EXPECT_EQ(KeyName(KeyCode::LeftArrow).front(), 'L');
    EXPECT_EQ(KeyName(KeyCode::RightArrow).front(), 'R');
}

TEST(KeyCodes, UnlistedKeysHaveNoName) {
    // A key without a name gives an empty string, but an unknown name gives nullopt, which can't
    // be mistaken for a key.
    EXPECT_EQ(KeyName(KeyCode::None), "");
    EXPECT_EQ(KeyName(static_cast<KeyCode>(0x40000100)), "");
    EXPECT_EQ(KeyFromName("NoSuchKey"), std::nullopt);
}

}  // namespace
}  // namespace annelid::testing
