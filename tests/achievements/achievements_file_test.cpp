#include "achievements/achievements_file.h"

#include <gtest/gtest.h>

#include "host/nrbf/builder.h"
#include "host/nrbf/collections.h"
#include "host/nrbf/writer.h"

namespace annelid::testing {
namespace {

namespace nrbf = host::nrbf;

// Copies the set into a vector, whose comparison also checks the order of the elements.
std::vector<Achievement> Unlocked(const AchievementLocalData& data) {
    return {data.unlocked.begin(), data.unlocked.end()};
}

// Makes the bytes with the real writer. A failed write marks the test as failed and gives an empty
// stream, so the result is not dereferenced without a value.
std::vector<std::uint8_t> Stream(const std::vector<Achievement>& unlocked) {
    AchievementLocalData data;
    for (Achievement id : unlocked)
        data.unlocked.Add(id);
    nrbf::Result<std::vector<std::uint8_t>> bytes = WriteAchievementsStream(data);
    EXPECT_TRUE(bytes) << bytes.error().ToString();
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(AchievementsStream, RoundTripsTheSetInUnlockOrder) {
    const std::vector<std::vector<Achievement>> sets = {
        {},
        {Achievement::MYSTERY},
        {Achievement::ESCAPE_PLANET, Achievement::COMPLETE_GRAZY, Achievement::BEGIN},
        // A later version's achievement is kept, not dropped.
        {Achievement::BEGIN, static_cast<Achievement>(42)},
    };
    for (const auto& set : sets) {
        nrbf::Result<AchievementLocalData> read = ReadAchievementsStream(Stream(set));
        // Stops the test here on a refusal, since the next line reads through the result.
        ASSERT_TRUE(read) << read.error().ToString();
        EXPECT_EQ(Unlocked(*read), set);
    }
}

TEST(AchievementsStream, EveryCutOfAValidFileIsRefused) {
    const std::vector<std::uint8_t> whole = Stream({Achievement::BEGIN, Achievement::FIND_ALL});
    // The length runs from 0 to one byte short of the whole, so the empty stream is tried too and
    // the complete one is not. The span shows the reader a shorter view of the same buffer without
    // copying it.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        nrbf::Result<AchievementLocalData> read =
            ReadAchievementsStream(std::span<const std::uint8_t>(whole.data(), length));
        EXPECT_FALSE(read) << "cut at " << length;
    }
}

// Closes the builder's records under the given root and serialises them.
std::vector<std::uint8_t> Written(const nrbf::Builder& builder, nrbf::ObjectRef root) {
    nrbf::Result<nrbf::Document> document = builder.Build(root);
    EXPECT_TRUE(document) << document.error().ToString();
    nrbf::Result<std::vector<std::uint8_t>> bytes = nrbf::Write(*document);
    EXPECT_TRUE(bytes) << bytes.error().ToString();
    return *bytes;
}

TEST(AchievementsStream, ForeignRecordsAreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // The cases reach one level deeper each time: the root's class, the presence of the member,
    // the member's class, then the type of the set's elements. Each uses a builder of its own, so
    // no records carry over.
    std::vector<Case> cases;
    {
        nrbf::Builder b;
        cases.push_back({"OtherRootClass", Written(b, b.Class("SaveData", b.Library("Annelid")).Ref()),
                         "not 'AchievementLocalData'"});
    }
    {
        nrbf::Builder b;
        cases.push_back(
            {"NoSetMember",
             Written(b, b.Class("AchievementLocalData", b.Library("Annelid")).Int32("count", 3).Ref()),
             "no member 'unlocked'"});
    }
    {
        nrbf::Builder b;
        nrbf::LibraryRef lib = b.Library("Annelid");
        // The member has the expected name and holds an object, but one of class List, so the
        // refusal must come from the class of the value.
        nrbf::ObjectRef list = b.Class("List", lib).Ref();
        cases.push_back({"SetOfAnotherKind",
                         Written(b, b.Class("AchievementLocalData", lib)
                                        .Add("unlocked", nrbf::MemberType::Class("List", lib), list)
                                        .Ref()),
                         "not a HashSet"});
    }
    {
        nrbf::Builder b;
        nrbf::LibraryRef lib = b.Library("Annelid");
        nrbf::ClrType text = nrbf::ClrType::String();
        // This is a genuine HashSet, so the reader gets past the set itself and must stop at its
        // first element, which is a string where an enum value is expected.
        nrbf::ObjectRef set = nrbf::AddHashSet(b, text, {b.String("BEGIN")});
        cases.push_back({"SetOfStrings",
                         Written(b, b.Class("AchievementLocalData", lib)
                                        .Add("unlocked", nrbf::HashSetMemberType(b, text), set)
                                        .Ref()),
                         "element 0 of the array is not a class"});
    }
    for (const Case& c : cases) {
        nrbf::Result<AchievementLocalData> read = ReadAchievementsStream(c.bytes);
        ASSERT_FALSE(read) << c.name;
        // The expected text is looked for anywhere in the message, so the wording around it may
        // change.
        EXPECT_NE(read.error().ToString().find(c.error), std::string::npos)
            << c.name << ": " << read.error().ToString();
    }
}

TEST(AchievementsStream, ANullSetReadsAsEmpty) {
    nrbf::Builder b;
    nrbf::LibraryRef lib = b.Library("Annelid");
    // The member is declared with its proper set type and only its value is null. That differs
    // from the NoSetMember case above, where the member is absent and the stream is refused.
    nrbf::ClrType element = nrbf::ClrType::UserEnum(b, "Achievement", lib);
    const std::vector<std::uint8_t> bytes =
        Written(b, b.Class("AchievementLocalData", lib)
                       .Add("unlocked", nrbf::HashSetMemberType(b, element), nrbf::Null{})
                       .Ref());

    nrbf::Result<AchievementLocalData> read = ReadAchievementsStream(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_TRUE(read->unlocked.Empty());
}

}  // namespace
}  // namespace annelid::testing
