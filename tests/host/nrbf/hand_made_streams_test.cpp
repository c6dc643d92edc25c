#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/view.h"
#include "stream_bytes.h"

namespace annelid::testing {
namespace {

using namespace host;
using namespace host::nrbf;

// A root AudioData in library "Annelid" with masterVolume = 1.0f, byte for byte.
const std::vector<std::uint8_t> kAudioStream = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x07, 0x41, 0x6E, 0x6E, 0x65, 0x6C, 0x69, 0x64,
    0x05, 0x01, 0x00, 0x00, 0x00, 0x09, 0x41, 0x75, 0x64, 0x69, 0x6F, 0x44, 0x61, 0x74, 0x61,
    0x01, 0x00, 0x00, 0x00, 0x0C, 0x6D, 0x61, 0x73, 0x74, 0x65, 0x72, 0x56, 0x6F, 0x6C, 0x75,
    0x6D, 0x65, 0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x0B,
};

// On failure this records the error and hands back an empty Document, so the calling test goes on
// and its own checks run against that.
Document MustRead(const std::vector<std::uint8_t>& bytes) {
    Result<Document> document = Read(bytes);
    EXPECT_TRUE(document.ok()) << document.error().ToString();
    return document.ok() ? std::move(document).value() : Document{};
}

TEST(HandMadeStream, HeaderLibraryAndOneClassReadAsTheirParts) {
    ASSERT_EQ(kAudioStream.size(), 73u);
    Document document = MustRead(kAudioStream);
    EXPECT_EQ(document.RootId(), 1);
    EXPECT_EQ(document.HeaderId(), -1);
    ASSERT_EQ(document.Libraries().size(), 1u);
    EXPECT_EQ(document.Libraries()[0], (Library{2, "Annelid"}));
    Result<ClassView> root = ClassView::Root(document);
    ASSERT_TRUE(root.ok());
    EXPECT_EQ(root->Name(), "AudioData");
    EXPECT_EQ(root->Layout().libraryId, 2);
    EXPECT_EQ(root->Layout().members[0].type, TypeInfo::PrimitiveOf(PrimitiveType::Single));
    EXPECT_EQ(*root->GetSingle("masterVolume"), 1.0f);
    // The header takes 17 bytes and the library record 13 (type, 4-byte id, length byte, 7
    // letters), so the class record starts at 30.
    EXPECT_EQ(document.OriginOf(root->Index()).offset, 30u);
}

TEST(HandMadeStream, BytesAfterMessageEndAreIgnored) {
    std::vector<std::uint8_t> bytes = kAudioStream;
    // The first added byte, 0x05, would open a class record if the reader went on past MessageEnd
    // (0x0B).
    bytes.insert(bytes.end(), {0x05, 0xFF, 0xFF, 0x00, 0x13});  // what a longer, older stream left behind
    Document document = MustRead(bytes);
    EXPECT_EQ(*ClassView::Root(document)->GetSingle("masterVolume"), 1.0f);
}

// A class using every kind of member type; its referenced objects follow it, as in a real stream.
std::vector<std::uint8_t> MixedStream() {
    StreamBytes s;
    s.Header().Library(2, "Lib");
    s.U8(5).I32(1).Text("Mixed").I32(7);
    for (const char* name : {"count", "label", "boxed", "empty", "numbers", "things", "tag"}) {
        s.Text(name);
    }
    // Only four of the seven types are followed by extra info, in member order: Primitive,
    // SystemClass, PrimitiveArray and Class. String, Object and ObjectArray have none.
    s.Raw({0, 1, 2, 3, 7, 5, 4});  // Primitive String Object SystemClass PrimitiveArray ObjectArray Class
    s.U8(8).Text("System.Object").U8(8).Text("Tag").I32(2);  // Int32; "System.Object"; Int32; Tag in library
                                                             // 2
    s.I32(2);                                                // the class's library
    // A primitive member is a bare value with no record type in front, as its type is already in
    // the layout.
    s.I32(-7);                                               // count
    s.String(3, "hello");                                    // label, inline
    // An Object member can hold anything, so the value brings its own type: record 8, primitive
    // type 6 (Double), then the number.
    s.U8(8).U8(6).Fixed(2.5);                                // boxed: a Double
    s.Reference(4);                                          // empty: forward reference
    s.Reference(5);                                          // numbers
    s.Reference(6);                                          // things
    s.Library(9, "Other");                                   // a library may come before any value record
    // The member was declared with Tag from library 2, while this record names library 9. The
    // reader accepts that, and the declared type stays as written.
    s.U8(5).I32(-8).Text("Tag").I32(1).Text("value__").U8(0).U8(8).I32(9).I32(4);  // tag: an inline enum
    s.U8(4).I32(4).Text("System.Object").I32(0);
    s.U8(15).I32(5).I32(3).U8(8).I32(10).I32(20).I32(30);
    // The array holds 8 elements: one null, a run of 3 (record 13, count in one byte), a run of 2
    // (record 14, count in four bytes), the string from label by reference, and a new string.
    s.U8(16).I32(6).I32(8);
    s.Null().U8(13).U8(3).U8(14).I32(2).Reference(3).String(7, "\xc3\xa9t\xc3\xa9");
    s.End();
    return s;
}

TEST(HandMadeStream, ClassWithEveryMemberKindReadsThroughViews) {
    Document document = MustRead(MixedStream());
    ClassView root = *ClassView::Root(document);
    EXPECT_EQ(*root.GetInt32("count"), -7);
    EXPECT_EQ(**root.GetString("label"), "hello");
    EXPECT_EQ(*root.Get<double>("boxed"), 2.5);
    EXPECT_EQ((*root.GetClass("empty"))->Name(), "System.Object");
    EXPECT_TRUE((*root.GetClass("empty"))->Layout().IsSystem());
    // An enum is stored as a class with the single member value__, and GetEnum reaches through to
    // that number.
    EXPECT_EQ(*root.GetEnum("tag"), 4);
    EXPECT_EQ(root.Layout().members[6].type, TypeInfo::Class("Tag", 2));

    ArrayView numbers = **root.GetArray("numbers");
    ASSERT_EQ(numbers.Size(), 3u);
    EXPECT_EQ(*numbers.Get<std::int32_t>(2), 30);

    ArrayView things = **root.GetArray("things");
    ASSERT_EQ(things.Size(), 8u);
    // Runs of nulls are spread out into single elements, so indexes match those of the original
    // array: 1 + 3 + 2 nulls fill 0 to 5.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(std::holds_alternative<Null>(**things.At(i))) << "element " << i;
    }
    EXPECT_EQ(**things.GetString(6), "hello");
    EXPECT_EQ(**things.GetString(7), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(document.Libraries().size(), 2u);
}

TEST(HandMadeStream, StringSharedByReferenceIsOneObject) {
    StreamBytes s;
    s.Header().Library(2, "Lib");
    s.U8(5).I32(1).Text("Pair").I32(2).Text("a").Text("b").Raw({1, 1}).I32(2);
    s.String(3, "same").Reference(3).End();
    Document document = MustRead(s);
    ClassView root = *ClassView::Root(document);
    EXPECT_EQ(**root.GetString("a"), "same");
    EXPECT_EQ(**root.GetString("b"), "same");
    // The root and one string: the second member leads to the object that the first one holds.
    EXPECT_EQ(document.Objects().size(), 2u);
}

TEST(HandMadeStream, NullRootHasNoRootClass) {
    StreamBytes s;
    // Root id 0 stands for a null root, so the reader must not look for an object with that id.
    s.Header(0).Null().End();
    Document document = MustRead(s);
    EXPECT_EQ(document.Root(), nullptr);
    EXPECT_FALSE(ClassView::Root(document).ok());
}

// These constants are built from one another, and within a file they are initialized in the order
// of their definitions, so the element names must stay above the names that use them.
const std::string kInt32 = "System.Int32, " + std::string(kMscorlib);
const std::string kString = "System.String, " + std::string(kMscorlib);
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[[" + kInt32 + "],[" + kString + "]]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + kInt32 + "]]";
const std::string kMap = "System.Collections.Generic.Dictionary`2[[" + kInt32 + "],[" + kString + "]]";

TEST(HandMadeStream, DictionaryFormGivesItsPairs) {
    StreamBytes s;
    s.Header();
    s.U8(4).I32(1).Text(kMap).I32(4).Text("Version").Text("Comparer").Text("HashSize").Text("KeyValuePairs");
    s.Raw({0, 3, 0, 3}).U8(8).Text(kComparer).U8(8).Text(kPair + "[]");
    // Version 2, the comparer as object 2, HashSize 3, and the pair array as object 3.
    s.I32(2).Reference(2).I32(3).Reference(3);
    s.U8(4).I32(2).Text(kComparer).I32(0);
    s.U8(7).I32(3).U8(0).I32(1).I32(2).U8(3).Text(kPair);
    // The key is an Int32, so it has extra info (8) and its value is bare. Without an object for
    // the key, a pair and its string use two ids: -4 and 5, then -6 and 7.
    s.U8(4).I32(-4).Text(kPair).I32(2).Text("key").Text("value").Raw({0, 1}).U8(8).I32(10).String(5, "ten");
    s.U8(1).I32(-6).I32(-4).I32(20).String(7, "twenty");
    s.End();
    Document document = MustRead(s);
    Result<std::vector<ClassView>> pairs = DictionaryPairs(*ClassView::Root(document));
    ASSERT_TRUE(pairs.ok()) << pairs.error().ToString();
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ(*(*pairs)[0].GetInt32("key"), 10);
    EXPECT_EQ(**(*pairs)[0].GetString("value"), "ten");
    EXPECT_EQ(*(*pairs)[1].GetInt32("key"), 20);
    EXPECT_EQ(**(*pairs)[1].GetString("value"), "twenty");
    // The second pair is a ClassWithId record, so both views must show the layout given by the
    // first.
    EXPECT_EQ((*pairs)[0].Layout(), (*pairs)[1].Layout());
}

TEST(HandMadeStream, DictionaryNeverFilledHasThreeMembersAndNoPairs) {
    StreamBytes s;
    s.Header();
    // The KeyValuePairs member is left out altogether, not stored as null. DictionaryPairs must
    // take its absence as an empty dictionary, not as an error.
    s.U8(4).I32(1).Text(kMap).I32(3).Text("Version").Text("Comparer").Text("HashSize");
    s.Raw({0, 3, 0}).U8(8).Text(kComparer).U8(8);
    s.I32(0).Reference(2).I32(0);
    s.U8(4).I32(2).Text(kComparer).I32(0).End();
    Document document = MustRead(s);
    Result<std::vector<ClassView>> pairs = DictionaryPairs(*ClassView::Root(document));
    ASSERT_TRUE(pairs.ok()) << pairs.error().ToString();
    EXPECT_TRUE(pairs->empty());
}

TEST(HandMadeStream, HashSetFormGivesItsEnumElements) {
    const std::string achievement = "Achievement, Game";
    const std::string set = "System.Collections.Generic.HashSet`1[[" + achievement + "]]";
    const std::string comparer = "System.Collections.Generic.EnumEqualityComparer`1[[" + achievement + "]]";
    StreamBytes s;
    s.Header().Library(2, "Game");
    // The member type names library 3 before any record defines it, which is allowed for a member
    // type. The root's own library, 2, is already defined.
    s.U8(5).I32(1).Text("AchievementLocalData").I32(1).Text("unlocked").U8(4).Text(set).I32(3).I32(2);
    // Library 3 arrives between the root's layout and its only value, ahead of the set that
    // belongs to it.
    s.Library(3, std::string(kSystemCore)).Reference(4);
    s.U8(5).I32(4).Text(set).I32(4).Text("Version").Text("Comparer").Text("Capacity").Text("Elements");
    // The Elements type is a Class (4), so it carries a name and library 2, where the enum lives.
    // The final 3 is the library of the set itself.
    s.Raw({0, 3, 0, 4}).U8(8).Text(comparer).U8(8).Text("Achievement[]").I32(2).I32(3);
    s.I32(2).Reference(5).I32(3).Reference(6);
    s.U8(4).I32(5).Text(comparer).I32(0);
    s.U8(7).I32(6).U8(0).I32(1).I32(2).U8(4).Text("Achievement").I32(2);
    // The first element gives the enum layout and the value 5; the next names layout -7 and adds
    // only its own id and the value 9.
    s.U8(5).I32(-7).Text("Achievement").I32(1).Text("value__").U8(0).U8(8).I32(2).I32(5);
    s.U8(1).I32(-8).I32(-7).I32(9);
    s.End();
    Document document = MustRead(s);
    ClassView root = *ClassView::Root(document);
    ClassView hashSet = **root.GetClass("unlocked");
    EXPECT_EQ(hashSet.Layout().libraryId, 3);
    Result<ArrayView> elements = HashSetElements(hashSet);
    ASSERT_TRUE(elements.ok()) << elements.error().ToString();
    ASSERT_EQ(elements->Size(), 2u);
    EXPECT_EQ(*elements->GetEnum(0), 5);
    EXPECT_EQ(*elements->GetEnum(1), 9);
}

}  // namespace
}  // namespace annelid::testing
