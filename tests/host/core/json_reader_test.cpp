#include "host/core/json_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

using namespace host;

using ::testing::HasSubstr;

struct ParseCase {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* refusal;  // the whole message after "test.json: ", "" when the text is read
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

const ParseCase kParses[] = {
    {"Object", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", {}, ""},
    {"DuplicateKey",
     "{\n  \"a\": 1,\n  \"a\": 2\n}",
     {},
     "line 3, column 3: the key \"a\" is given twice in one object"},
    {"DuplicateKeyInANestedObject",
     R"({"objects": [{"id": "b", "kind": "block", "id": "c"}]})",
     {},
     "line 1, column 43: the key \"id\" is given twice in one object"},
    {"DuplicateKeyWithAnEscapedQuote",
     R"({"a\"b": 1, "a\"b": 2})",
     {},
     "line 1, column 13: the key \"a\"b\" is given twice in one object"},
    {"NestedToTheLimit", Nested(64), {}, ""},
    {"NestedBeyondTheLimit",
     Nested(65),
     {},
     "line 1, column 65: arrays and objects are nested deeper than the limit of 64"},
    {"ObjectsNestedBeyondALowerLimit",
     R"({"a": {"b": {"c": 1}}})",
     {.maxDepth = 2},
     "line 1, column 13: arrays and objects are nested deeper than the limit of 2"},
    {"ValuesToTheLimit", "[1, 2, 3]", {.maxValues = 4}, ""},
    {"ValuesBeyondTheLimit",
     "[1, 2, 3, 4]",
     {.maxValues = 4},
     "line 1, column 12: the file holds more values than the limit of 4"},
    {"TextBeyondTheSizeLimit",
     "[1, 2, 3, 4]",
     {.maxBytes = 8},
     "the file holds 12 bytes, more than the limit of 8 bytes"},
    {"NotJson", "{\"format\": ", {}, "line 1, column 12: not valid JSON"},
    {"NumberBeyondADouble", "[1e400]", {}, "number overflow parsing '1e400': not valid JSON"},
};

class ParseJsonCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJsonCase, ReadsValidTextAndRefusesDuplicateKeysAndAbsurdTextsSayingWhere) {
    const ParseCase& c = GetParam();
    LoadErrors errors;
    const std::optional<nlohmann::json> json = ParseJson(c.text, "test.json", errors, c.limits);
    if (!*c.refusal) {
        ASSERT_TRUE(json) << errors.ToString();
        EXPECT_EQ(*json, nlohmann::json::parse(c.text));
        return;
    }
    EXPECT_FALSE(json);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.All()[0].ToString(), std::string("test.json: ") + c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Json, ParseJsonCase, ::testing::ValuesIn(kParses),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             return std::string(info.param.name);
                         });

// Within the size limit, a file of nothing but opening brackets would make the
// parser hold one open array for each; the depth limit stops it at the 65th.
TEST(ParseJson, SixteenMegabytesOfOpeningBracketsAreRefusedAtTheDepthLimit) {
    const std::string text(kMaxReadBytes, '[');
    LoadErrors errors;
    EXPECT_FALSE(ParseJson(text, "deep.json", errors));
    EXPECT_EQ(errors.ToString(),
              "deep.json: line 1, column 65: arrays and objects are nested deeper than the limit of 64\n");
}

TEST(ParseJson, AHundredMegabytesOfBracketsAreRefusedBeforeTheyAreParsed) {
    const std::string text(std::size_t{100} << 20, '[');
    LoadErrors errors;
    EXPECT_FALSE(ParseJson(text, "deep.json", errors));
    EXPECT_THAT(errors.ToString(), HasSubstr("more than the limit of 16777216 bytes"));
}

TEST(ReadJsonFile, ReadsTheFileAndParsesItWithTheSameChecks) {
    TempFolder temp;
    temp.Write("twice.json", R"({"a": 1, "a": 1})");
    temp.Write("good.json", R"({"a": 1})");
    LoadErrors errors;
    EXPECT_EQ(ReadJsonFile(temp.path() / "good.json", errors), nlohmann::json({{"a", 1}}));
    EXPECT_FALSE(ReadJsonFile(temp.path() / "twice.json", errors));
    EXPECT_FALSE(ReadJsonFile(temp.path() / "missing.json", errors));
    ASSERT_EQ(errors.Count(), 2u);
    EXPECT_EQ(errors.All()[0].ToString(),
              (temp.path() / "twice.json").string() +
                  ": line 1, column 10: the key \"a\" is given twice in one object");
    EXPECT_EQ(errors.All()[1].ToString(), (temp.path() / "missing.json").string() + ": cannot read the file");
}

}  // namespace
}  // namespace annelid::testing
