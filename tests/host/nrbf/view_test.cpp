#include "host/nrbf/view.h"

#include <gtest/gtest.h>

#include "host/nrbf/builder.h"
#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/writer.h"

namespace annelid::testing {
namespace {

using namespace host;
using namespace host::nrbf;

// Built, written and read back, so errors carry real stream offsets.
Document ThroughStream(const Builder& builder, ObjectRef root) {
    Result<Document> built = builder.Build(root);
    // EXPECT is used because GoogleTest's ASSERT macros return without a value, which a function
    // returning a Document cannot do.
    EXPECT_TRUE(built.ok()) << built.error().ToString();
    Result<std::vector<std::uint8_t>> bytes = Write(*built);
    EXPECT_TRUE(bytes.ok()) << bytes.error().ToString();
    Result<Document> read = Read(*bytes);
    EXPECT_TRUE(read.ok()) << read.error().ToString();
    return std::move(read).value();
}

class ClassViewTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one reads a freshly built document_.
    // The members cover a primitive, a string, a null string, an enumeration, an array and a
    // nested class, and the error tests below ask for them as the wrong kind.
    ClassViewTest() {
        Builder b;
        LibraryRef lib = b.Library("Annelid");
        ObjectRef root =
            b.Class("Sample", lib)
                .Single("volume", 0.5f)
                .String("label", "text")
                .String("none", std::nullopt)
                .Add("colour", MemberType::Class("Colour", lib), b.Enum("Colour", lib, 3))
                .Add("numbers", MemberType::PrimitiveArrayOf(PrimitiveType::Int32),
                     b.PrimitiveArray(PrimitiveType::Int32, {Primitive(4), Primitive(5)}))
                .Add("child", MemberType::Class("Child", lib), b.Class("Child", lib).Bool("on", true).Ref())
                .Ref();
        document_ = ThroughStream(b, root);
    }
    ClassView Root() const { return *ClassView::Root(document_); }

    Document document_;
};

TEST_F(ClassViewTest, TypedReadsReturnTheValues) {
    EXPECT_EQ(*Root().GetSingle("volume"), 0.5f);
    EXPECT_EQ(**Root().GetString("label"), "text");
    // A null string is a successful read with an empty optional, not an error.
    EXPECT_FALSE(Root().GetString("none")->has_value());
    EXPECT_EQ(*Root().GetEnum("colour"), 3);
    // Three steps can fail or be empty: finding the array, the array being null, and reading the
    // element. Index 1 of {4, 5} gives 5.
    EXPECT_EQ(*(*Root().GetArray("numbers"))->Get<std::int32_t>(1), 5);
    EXPECT_TRUE(*(*Root().GetClass("child"))->GetBool("on"));
    EXPECT_TRUE(Root().Expect("Sample").ok());
}

TEST_F(ClassViewTest, WrongTypeErrorsNameTheMemberTheClassAndTheRecord) {
    // Offset 30 is where the root class record starts: 17 bytes of header, then 13 for the library
    // record (type byte, four-byte id, one length byte and the seven letters of Annelid). Changing
    // the library name moves the offset in each text. A null is an error for GetEnum, unlike
    // GetString, because its result has no empty state.
    const std::vector<std::pair<Error, std::string>> cases = {
        {Root().GetInt32("volume").error(),
         "offset 30: ClassWithMembersAndTypes: member 'volume' of class 'Sample' is not an Int32"},
        {Root().GetSingle("speed").error(),
         "offset 30: ClassWithMembersAndTypes: class 'Sample' has no member 'speed'"},
        {Root().GetString("volume").error(),
         "offset 30: ClassWithMembersAndTypes: member 'volume' of class 'Sample' is not a string"},
        {Root().GetClass("label").error(),
         "offset 30: ClassWithMembersAndTypes: member 'label' of class 'Sample' is not a class (it is a "
         "string)"},
        {Root().GetArray("child").error(),
         "offset 30: ClassWithMembersAndTypes: member 'child' of class 'Sample' is not an array (it is class "
         "'Child')"},
        {Root().GetEnum("child").error(),
         "offset 30: ClassWithMembersAndTypes: member 'child' of class 'Sample' is not an enumeration value "
         "(class "
         "'Child' is not one integer 'value__')"},
        {Root().GetEnum("none").error(),
         "offset 30: ClassWithMembersAndTypes: member 'none' of class 'Sample' is null, not an enumeration "
         "value"},
        {Root().Expect("SaveData").error(),
         "offset 30: ClassWithMembersAndTypes: the class is 'Sample', not 'SaveData'"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.ToString(), text);
    }
}

TEST_F(ClassViewTest, ArrayReadsCheckBoundsAndTypes) {
    ArrayView numbers = **Root().GetArray("numbers");
    // The array has two elements, so index 2 is the first one out of range. Searching for part of
    // the message leaves its offset prefix out of the check.
    EXPECT_NE(numbers.Get<std::int32_t>(2).error().message.find("past the end of the 2 elements"),
              std::string::npos);
    EXPECT_NE(numbers.Get<float>(0).error().message.find("element 0 of the array is not a Single"),
              std::string::npos);
    EXPECT_FALSE(numbers.GetString(0).ok());
}

// Makes a small dictionary-shaped class that can be bent in three ways: the HashSize value, null
// instead of the pair array, and a missing Version. HashSize itself is present in each case, with
// 3 when no value is given.
Document DictionaryWith(std::optional<std::int32_t> hashSize, bool nullPairs, bool withVersion) {
    Builder b;
    ClassBuilder map = b.SystemClass("Dictionary");
    if (withVersion) {
        map.Int32("Version", 1);
    }
    ObjectRef pair = b.SystemStruct("Pair").Int32("key", 1).Int32("value", 2).Ref();
    // The array holds the single pair 1 to 2, whatever HashSize says, so the two can disagree on
    // purpose.
    Item pairs = nullPairs ? Item{Null{}} : Item{b.BinaryArray(MemberType::SystemClass("Pair"), {pair})};
    map.Add("Comparer", MemberType::SystemClass("Comparer"), b.SystemClass("Comparer").Ref())
        .Int32("HashSize", hashSize.value_or(3))
        .Add("KeyValuePairs", MemberType::SystemClass("Pair[]"), pairs);
    return ThroughStream(b, map.Ref());
}

TEST(DictionaryPairsTest, FollowsWhatDotNetReads) {
    Document filled = DictionaryWith(3, false, true);
    EXPECT_EQ(DictionaryPairs(*ClassView::Root(filled))->size(), 1u);

    // A HashSize of 0 means an empty dictionary even though the stream still holds one pair.
    Document noBuckets = DictionaryWith(0, false, true);
    EXPECT_TRUE(DictionaryPairs(*ClassView::Root(noBuckets))->empty());

    // With a HashSize other than 0 the pairs are required, so null is refused instead of being
    // read as empty.
    Document nullPairs = DictionaryWith(3, true, true);
    Result<std::vector<ClassView>> refused = DictionaryPairs(*ClassView::Root(nullPairs));
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("KeyValuePairs is null but HashSize is 3"), std::string::npos);

    // Version has to be present even though the pairs could be found without it.
    Document noVersion = DictionaryWith(3, false, false);
    EXPECT_NE(DictionaryPairs(*ClassView::Root(noVersion)).error().message.find("has no member 'Version'"),
              std::string::npos);
}

TEST(HashSetElementsTest, MissingElementsMeansAnEmptySet) {
    Builder b;
    // Capacity is 0 and no elements member is added. HashSetElements is expected to succeed with a
    // view of size 0, on which even index 0 is out of range and returns an error.
    ObjectRef set = b.SystemClass("Set")
                        .Int32("Version", 0)
                        .Add("Comparer", MemberType::SystemClass("Comparer"), b.SystemClass("Comparer").Ref())
                        .Int32("Capacity", 0)
                        .Ref();
    Document document = ThroughStream(b, set);
    Result<ArrayView> elements = HashSetElements(*ClassView::Root(document));
    ASSERT_TRUE(elements.ok()) << elements.error().ToString();
    EXPECT_EQ(elements->Size(), 0u);
    EXPECT_FALSE(elements->GetEnum(0).ok());
}

}  // namespace
}  // namespace annelid::testing
