#include "host/nrbf/builder.h"

#include <gtest/gtest.h>

#include "host/nrbf/collections.h"
#include "host/nrbf/reader.h"
#include "host/nrbf/writer.h"
#include "sample_documents.h"
#include "stream_bytes.h"

namespace annelid::testing {
namespace {

using namespace host;
using namespace host::nrbf;

// Failures are recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The empty vector returned on failure then makes the caller's byte comparison fail too,
// without dereferencing a failed Result.
std::vector<std::uint8_t> MustWrite(const Builder& builder, ObjectRef root) {
    Result<Document> document = builder.Build(root);
    EXPECT_TRUE(document.ok()) << document.error().ToString();
    if (!document) {
        return {};
    }
    Result<std::vector<std::uint8_t>> bytes = Write(*document);
    EXPECT_TRUE(bytes.ok()) << bytes.error().ToString();
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

TEST(BuilderLayout, OneClassStreamIsRootOneThenItsLibrary) {
    Builder b;
    ObjectRef root = b.Class("AudioData", b.Library("Annelid")).Single("masterVolume", 1.0f).Ref();
    StreamBytes expected;
    // The root takes id 1 and the library id 2, yet the library record is written first, because
    // the class record names its library by id and that id must be defined by then.
    expected.Header().Library(2, "Annelid");
    // Record 5 carries its own layout: id 1, the name, one member, binary type 0 (primitive) with
    // primitive type 11 (Single), library 2, and then the bare value.
    expected.U8(5).I32(1).Text("AudioData").I32(1).Text("masterVolume").U8(0).U8(11).I32(2).Fixed(1.0f).End();
    EXPECT_EQ(MustWrite(b, root), expected.Bytes());
}

// A 20-entry Dictionary<string, object>: names, ids and order as .NET Framework writes them.
TEST(BuilderLayout, DictionaryMatchesTheFrameworkForm) {
    Builder b;
    ClrType object{"System.Object", std::string(kMscorlib), MemberType::Object(), ComparerKind::Object};
    std::vector<std::pair<Item, Item>> entries;
    for (int i = 0; i < 20; ++i) {
        entries.emplace_back(b.String("k" + std::to_string(i)), b.String("v" + std::to_string(i)));
    }
    ObjectRef root = AddDictionary(b, ClrType::String(), object, std::move(entries));

    std::string map = DictionaryTypeName(ClrType::String(), object);
    std::string comparer = ComparerTypeName(ClrType::String());
    std::string pair = KeyValuePairTypeName(ClrType::String(), object);
    // The names are longer than 127 bytes, so their length prefixes take two bytes: 226 is written
    // as E2 01. Pinning the sizes first makes a wrong type name fail here rather than deep in the
    // byte comparison.
    ASSERT_EQ(map.size(), 226u);
    ASSERT_EQ(comparer.size(), 146u);
    ASSERT_EQ(pair.size(), 228u);
    StreamBytes expected;
    expected.Header();
    expected.U8(4)
        .I32(1)
        .Text(map)
        .I32(4)
        .Text("Version")
        .Text("Comparer")
        .Text("HashSize")
        .Text("KeyValuePairs");
    // Binary types come first for all four members, then the extra info in member order: 8 (Int32)
    // for Version and HashSize, a class name for the two system classes. Record 4 has no library
    // id.
    expected.Raw({0, 3, 0, 3}).U8(8).Text(comparer).U8(8).Text(pair + "[]");
    // Version equals the 20 additions, and HashSize is 37, the bucket count for 20 entries. Ids 2
    // and 3 point forward to the comparer and the pair array, which follow as records of their
    // own.
    expected.I32(20).Reference(2).I32(37).Reference(3);
    expected.U8(4).I32(2).Text(comparer).I32(0);
    // The pair array is a BinaryArray: single (0), rank 1, length 20, with elements of a system
    // class (3).
    expected.U8(7).I32(3).U8(0).I32(1).I32(20).U8(3).Text(pair);
    // Pairs are value types, so they sit inline in the array under negative ids. The first spells
    // out the layout; String (1) and Object (2) members need no extra info, so the values follow
    // at once.
    expected.U8(4).I32(-4).Text(pair).I32(2).Text("key").Text("value").Raw({1, 2}).String(5, "k0").String(
        6, "v0");
    // Each pair uses three ids, one for itself and two for its strings: i = 1 gives -7, 8 and 9,
    // and i = 19 gives -61, 62 and 63. These pairs are ClassWithId records that borrow the layout
    // of -4.
    for (int i = 1; i < 20; ++i) {
        expected.U8(1).I32(-(4 + 3 * i)).I32(-4);
        expected.String(5 + 3 * i, "k" + std::to_string(i)).String(6 + 3 * i, "v" + std::to_string(i));
    }
    expected.End();
    EXPECT_EQ(MustWrite(b, root), expected.Bytes());
}

TEST(BuilderLayout, HashSetOfEnumsIsASystemCoreClassWithAnEnumArray) {
    Document document = AchievementsDocument();
    Result<std::vector<std::uint8_t>> bytes = Write(document);
    ASSERT_TRUE(bytes.ok());
    Document read = *Read(*bytes);
    ClassView set = **ClassView::Root(read)->GetClass("unlocked");
    EXPECT_EQ(set.Name(), "System.Collections.Generic.HashSet`1[[Achievement, Annelid]]");
    EXPECT_EQ(read.FindLibrary(*set.Layout().libraryId)->name, kSystemCore);
    std::vector<std::string> members;
    for (const MemberInfo& member : set.Layout().members) {
        members.push_back(member.name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"Version", "Comparer", "Capacity", "Elements"}));
    EXPECT_EQ(set.Layout().members[1].type.className,
              "System.Collections.Generic.EnumEqualityComparer`1[[Achievement, Annelid]]");
    EXPECT_EQ(set.Layout().members[3].type.className, "Achievement[]");
    EXPECT_EQ(*set.GetInt32("Capacity"), 3);

    ArrayView elements = *HashSetElements(set);
    ASSERT_EQ(elements.Size(), 3u);
    std::vector<RecordType> records;
    for (std::size_t i = 0; i < elements.Size(); ++i) {
        records.push_back(read.OriginOf((*elements.GetClass(i))->Index()).record);
        EXPECT_EQ((*elements.GetClass(i))->Name(), "Achievement");
    }
    EXPECT_EQ(records, (std::vector<RecordType>{RecordType::ClassWithMembersAndTypes, RecordType::ClassWithId,
                                                RecordType::ClassWithId}));
    EXPECT_EQ(*elements.GetEnum(0), 0);
    EXPECT_EQ(*elements.GetEnum(1), 5);
    EXPECT_EQ(*elements.GetEnum(2), 9);
}

TEST(BuilderLayout, StringIsInlineAtFirstUseAndReferencedAfter) {
    Builder b;
    // One ObjectRef is added to two members. Member a comes first and holds the string itself, so
    // member b can only hold a Reference to its id.
    ObjectRef shared = b.String("twice");
    ObjectRef root = b.Class("Pair", b.Library("L"))
                         .Add("a", MemberType::String(), shared)
                         .Add("b", MemberType::String(), shared)
                         .Ref();
    Document document = *b.Build(root);
    const auto& values = std::get<ClassObject>(document.Root()->body).values;
    ASSERT_TRUE(std::holds_alternative<Inline>(values[0]));
    std::int32_t id = document.At(std::get<Inline>(values[0]).index).id;
    EXPECT_EQ(id, 3);  // root 1, library 2
    EXPECT_EQ(values[1], Value(Reference{id}));
}

TEST(BuilderLayout, ReferencedObjectsFollowBreadthFirst) {
    Builder b;
    LibraryRef lib = b.Library("L");
    ObjectRef grandchild = b.Class("Node", lib).Int32("depth", 2).Ref();
    ObjectRef child = b.Class("Holder", lib).Add("next", MemberType::Class("Node", lib), grandchild).Ref();
    ObjectRef sibling = b.Class("Node", lib).Int32("depth", 1).Ref();
    // The root is created last and still gets id 1: ids follow the walk from the root, not the
    // order of creation.
    ObjectRef root = b.Class("Root", lib)
                         .Add("first", MemberType::Class("Holder", lib), child)
                         .Add("second", MemberType::Class("Node", lib), sibling)
                         .Ref();
    Document document = *b.Build(root);
    std::vector<std::int32_t> order;
    for (ObjectIndex index : document.TopLevel()) {
        order.push_back(document.At(index).id);
    }
    // Id 2 is missing because library L took it. The holder and its sibling hang directly from the
    // root, and the grandchild is reached only through the holder.
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(document.Layouts().size(), 3u);  // the two Node objects share one layout
}

TEST(BuilderLayout, ValueTypeUsedTwiceIsRefused) {
    Builder b;
    LibraryRef lib = b.Library("L");
    // An enum is a value type, stored inside its holder and not referenced by id. A second use
    // therefore has no form in the stream, unlike the shared string above, and Build returns an
    // error instead of making a copy.
    ObjectRef colour = b.Enum("Colour", lib, 1);
    ObjectRef root = b.Class("Root", lib)
                         .Add("a", MemberType::Class("Colour", lib), colour)
                         .Add("b", MemberType::Class("Colour", lib), colour)
                         .Ref();
    Result<Document> document = b.Build(root);
    ASSERT_FALSE(document.ok());
    EXPECT_NE(document.error().message.find("used twice"), std::string::npos) << document.error().ToString();
}

TEST(BuilderLayout, ObjectsNotReachableFromTheRootAreLeftOut) {
    Builder b;
    LibraryRef lib = b.Library("L");
    // The returned object is dropped, so no member leads to it, and Build takes up only what it
    // reaches from the root.
    b.Class("Orphan", lib).Int32("x", 1);
    ObjectRef root = b.Class("Root", lib).Int32("y", 2).Ref();
    Document document = *b.Build(root);
    EXPECT_EQ(document.Objects().size(), 1u);
}

TEST(CollectionSizes, BucketCountFollowsTheGrowthOfDotNetCollections) {
    // The table sits on the steps of the growth. A full table moves to the first listed prime at
    // or above twice its size: 3 doubles to 6 and gives 7, 7 gives 17 (not 11), 17 gives 37, 37
    // gives 89 and 89 gives 197. No additions means no buckets at all.
    const std::vector<std::pair<std::size_t, std::int32_t>> cases = {
        {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {11, 17}, {18, 37}, {20, 37}, {38, 89}, {100, 197}};
    for (auto [adds, buckets] : cases) {
        EXPECT_EQ(BucketCount(adds), buckets) << adds << " adds";
    }
}

}  // namespace
}  // namespace annelid::testing
