#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "host/nrbf/reader.h"
#include "host/nrbf/writer.h"
#include "sample_documents.h"
#include "stream_bytes.h"

namespace annelid::testing {
namespace {

using namespace host;
using namespace host::nrbf;

using ::testing::HasSubstr;

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. The offset counts from the start of the stream, and limits stay at their
// defaults unless a case replaces them.
struct Hostile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::size_t offset = 0;
    std::string message;  // part of Error::ToString()
    Limits limits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Hostile.
// It keeps test output to the case name instead of a dump of the whole value.
void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.name;
}

// Header (17 bytes) and library 2 "L" (7 bytes): records start at 24.
StreamBytes Start() {
    StreamBytes s;
    s.Header().Library(2, "L");
    return s;
}

// Class 1 "C" with one member "m" at 24; its binary type sits at 37, any extra info from 38.
StreamBytes OneMember(std::initializer_list<std::uint8_t> typeAndInfo) {
    StreamBytes s = Start();
    // The record is left unfinished: the caller still has to add the class's library id and the
    // member's value.
    s.U8(5).I32(1).Text("C").I32(1).Text("m").Raw(typeAndInfo);
    return s;
}

// A root class whose Object member holds a class that holds a class ... `depth` records in all.
StreamBytes Nested(int depth) {
    StreamBytes s = Start();
    // The root record is 18 bytes, from 24 to 41. Each further level is a ClassWithId record of 9
    // bytes that reuses layout 1 and has a negative id, as an inline value. The innermost member
    // is null.
    s.U8(5).I32(1).Text("N").I32(1).Text("m").U8(2).I32(2);
    for (int i = 1; i < depth; ++i) {
        s.U8(1).I32(-(i + 1)).I32(1);
    }
    s.Null().End();
    return s;
}

std::vector<Hostile> Cases() {
    std::vector<Hostile> cases;
    auto add = [&](std::string name, const StreamBytes& s, std::size_t offset, std::string message,
                   Limits limits = {}) {
        cases.push_back({std::move(name), s.Bytes(), offset, std::move(message), limits});
    };
    // Raising these two limits lets a huge length pass the limit check, so that the check against
    // the bytes left has to catch it.
    Limits wide;
    wide.maxStringBytes = kMaxInt;
    wide.maxArrayLength = kMaxInt;

    add("EmptyStream", StreamBytes{}, 0,
        "SerializedStreamHeader: the stream ends inside the first record type");
    add("FirstRecordNotAHeader", StreamBytes{}.End(), 0,
        "starts with MessageEnd, not a SerializedStreamHeader");
    // The version starts at offset 9, after the record type (1 byte), root id (4) and header id
    // (4).
    add("VersionTwo", StreamBytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End(), 9, "version 2.0 is not 1.0");
    add("SecondHeader", StreamBytes{}.Header().Header().End(), 17, "SerializedStreamHeader: a second header");
    add("NoMessageEnd", StreamBytes{}.Header(), 17, "MessageEnd: the stream ends inside the next record");
    // That the root is missing is known only once the whole stream is read, but the error points
    // back to the root id in the header, at offset 1.
    add("RootNotInStream", StreamBytes{}.Header(5).String(1, "a").End(), 1,
        "root object 5 is not in the stream");
    for (int type : {18, 19, 20, 23, 255}) {
        add("UnknownRecordType" + std::to_string(type), StreamBytes{}.Header().U8(type).End(), 17,
            "unknown record type " + std::to_string(type) + " at the top level");
    }
    // These types are known to the reader, so the message gives their names, unlike the bare
    // numbers above. They are still refused where a top-level record is due.
    const std::vector<std::pair<int, std::string>> notTopLevel = {{2, "SystemClassWithMembers"},
                                                                  {3, "ClassWithMembers"},
                                                                  {8, "MemberPrimitiveTyped"},
                                                                  {9, "MemberReference"},
                                                                  {13, "ObjectNullMultiple256"},
                                                                  {14, "ObjectNullMultiple"},
                                                                  {21, "MethodCall"},
                                                                  {22, "MethodReturn"}};
    for (const auto& [type, name] : notTopLevel) {
        add(name + "AtTopLevel", StreamBytes{}.Header().U8(type).I32(1).End(), 17,
            name + ": " + name + " is not allowed at the top level");
    }

    StreamBytes stringStart = StreamBytes{}.Header().U8(6).I32(1);  // its length prefix starts at 22
    // Each prefix byte carries 7 bits, and its top bit says that another follows. Here the fifth
    // byte still asks for a sixth.
    add("LengthPrefixOverFiveBytes", StreamBytes(stringStart).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).End(),
        22, "BinaryObjectString: the length of the string value takes more than 5 bytes");
    // The four FF bytes give 28 one bits, and the 08 adds 8 shifted left by 28, for a total of
    // 2415919103. With 07 as the last byte, as in the next case, the total is exactly 2147483647.
    add("LengthOf2To31", StreamBytes(stringStart).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}).End(), 22,
        "the length of the string value exceeds 2147483647");
    add("LengthNear2To31", StreamBytes(stringStart).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'}).End(), 22,
        "the length 2147483647 of the string value exceeds the limit 4194304");
    // The 3 bytes left are the two letters and the MessageEnd byte.
    add("LengthNear2To31WithoutLimit",
        StreamBytes(stringStart).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'}).End(), 22,
        "the length 2147483647 of the string value exceeds the 3 bytes left", wide);
    // The offset is that of the first bad byte, not of the string: the text starts at 23, so C0
    // after one letter is at 24. In the cut-off case two letters come first, which gives 25.
    add("OverlongUtf8", StreamBytes{}.Header().String(1, "a\xC0\xAF").End(), 24,
        "the string value is not valid UTF-8");
    add("SurrogateInUtf8", StreamBytes{}.Header().String(1, "\xED\xA0\x80").End(), 23, "is not valid UTF-8");
    add("CutOffUtf8", StreamBytes{}.Header().String(1, "ab\xE2\x82").End(), 25, "is not valid UTF-8");

    // The count sits at 31, after the record type, the id and the two bytes of the name. It is
    // refused there, before any member name is read.
    add("MemberCountNear2To31", Start().U8(5).I32(1).Text("C").I32(kMaxInt).End(), 31,
        "ClassWithMembersAndTypes: member count 2147483647 exceeds the limit 4096");
    add("NegativeMemberCount", Start().U8(5).I32(1).Text("C").I32(-1).End(), 31,
        "member count -1 is negative");
    // The first name takes 35 and 36, so the error points to the length prefix of the second, at
    // 37.
    add("DuplicateMemberName", Start().U8(5).I32(1).Text("C").I32(2).Text("m").Text("m").End(), 37,
        "member name 'm' appears twice in class 'C'");
    add("BinaryTypeEight", OneMember({8}).End(), 37,
        "the binary type of member 'm' is 8, which is not a binary type");
    // The format assigns nothing to 0 and 4, 17 and 18 stand for Null and String, which are not
    // stored as primitive members, and 19 is past the last type.
    for (int primitive : {0, 4, 17, 18, 19}) {
        add("MemberPrimitiveType" + std::to_string(primitive),
            OneMember({0, static_cast<std::uint8_t>(primitive)}).End(), 38,
            "the primitive type of member 'm' is " + std::to_string(primitive) + ", which no value can have");
    }
    // A class's own library must be defined before the class, so the missing id is refused where
    // it stands.
    add("UndefinedLibrary", OneMember({0, 8}).I32(7).I32(0).End(), 39,
        "library 7 is not defined by an earlier BinaryLibrary");
    // A member type may name a library that comes later, so this can be judged only after the rest
    // is read. The offset still leads back to the id in the declaration.
    add("MemberTypeLibraryNeverDefined", OneMember({4}).Text("T").I32(9).I32(2).Null().End(), 40,
        "ClassWithMembersAndTypes: a member type names library 9, which the stream never defines");
    // No MessageEnd is added here, so that exactly 2 of the 4 value bytes exist.
    add("TruncatedMemberValue", OneMember({0, 8}).I32(2).Raw({1, 2}), 43,
        "the stream ends inside the value of member 'm' of class 'C' (4 bytes needed, 2 left)");

    add("DuplicateObjectId", StreamBytes{}.Header().String(1, "a").String(1, "b").End(), 25,
        "object id 1 is already used by the record at offset 17");
    add("ObjectIdZero", StreamBytes{}.Header(0).String(0, "a").End(), 18, "object id 0 is not allowed");
    add("DuplicateLibraryId", Start().Library(2, "M").End(), 25,
        "BinaryLibrary: library id 2 is already defined");

    // An Object member "m" whose value starts at 42.
    StreamBytes objectMember = OneMember({2}).I32(2);
    // For a cycle the offset is that of the record whose member closes it: the root at 24 here,
    // and the second object at 47 in the next case.
    add("ReferenceToItself", StreamBytes(objectMember).Reference(1).End(), 24,
        "ClassWithMembersAndTypes: member 'm' of class 'C' leads back to object 1, which holds it (a cycle)");
    add("ReferenceCycleOfTwo", StreamBytes(objectMember).Reference(2).U8(1).I32(2).I32(1).Reference(1).End(),
        47, "ClassWithId: member 'm' of class 'C' leads back to object 1");
    // A missing target is reported at the reference record, at 42. An id that is zero or negative
    // is wrong in itself and is reported at the id field, one byte later.
    add("DanglingReference", StreamBytes(objectMember).Reference(9).End(), 42,
        "MemberReference: object 9 is not in the stream");
    add("ReferenceToIdZero", StreamBytes(objectMember).Reference(0).End(), 43,
        "a reference to id 0; only positive ids are referenced");
    add("ReferenceToNegativeId", StreamBytes(objectMember).Reference(-3).End(), 43, "a reference to id -3");
    // A run stands for several values, but a member takes exactly one; even so, a single null has
    // a record of its own.
    add("NullRunAsMember", StreamBytes(objectMember).U8(13).U8(2).End(), 42,
        "ObjectNullMultiple256: a run of nulls cannot be member 'm' of class 'C'");
    add("MessageEndAsMember", StreamBytes(objectMember).End(), 42,
        "MessageEnd: MessageEnd is not allowed as member 'm' of class 'C'");
    add("HeaderAsMember", StreamBytes(objectMember).Header().End(), 42,
        "SerializedStreamHeader is not allowed as member 'm'");
    // Strings may be shared, but by default a class object may have only one holder. The two
    // references are at 45 and 50, and the second is the one refused.
    add("SharedClass",
        Start()
            .U8(5)
            .I32(1)
            .Text("C")
            .I32(2)
            .Text("a")
            .Text("b")
            .Raw({2, 2})
            .I32(2)
            .Reference(3)
            .Reference(3)
            .U8(4)
            .I32(3)
            .Text("E")
            .I32(0)
            .End(),
        50, "object 3 (class 'E') is already held by another value; member 'b' of class 'C' would share it");
    // The target comes after the reference, so its kind can be compared with the declared type
    // only later; the error still names the reference at 42.
    add("ReferenceOfTheWrongKind", OneMember({1}).I32(2).Reference(3).U8(4).I32(3).Text("E").I32(0).End(), 42,
        "object 3 is class 'E', which member 'm' of class 'C' (declared String) cannot hold");
    add("StringWhereClassDeclared", OneMember({4}).Text("T").I32(2).I32(2).String(3, "x").End(), 48,
        "BinaryObjectString: a string cannot stand for a value declared Class");
    add("BoxedPrimitiveInStringMember", OneMember({1}).I32(2).U8(8).U8(8).I32(1).End(), 42,
        "a boxed primitive cannot be member 'm' of class 'C', declared String");
    // The declared element type is Int32 (8), while the array record says Byte (2). The value
    // starts at 43, because this type has one byte of extra info.
    add("PrimitiveArrayOfTheWrongType", OneMember({7, 8}).I32(2).U8(15).I32(3).I32(1).U8(2).U8(0).End(), 43,
        "an ArraySinglePrimitive of Byte cannot stand for a value declared PrimitiveArray of Int32");

    StreamBytes objectArray = StreamBytes{}.Header().U8(16).I32(1).I32(2);  // its elements start at 26
    // The run record is at 26 and its count at 27. A run must cover at least one element and no
    // more than are left.
    add("NullRunOfZero", StreamBytes(objectArray).U8(13).U8(0).End(), 27,
        "a run of 0 nulls does not fit the 2 elements left");
    add("NullRunPastTheEnd", StreamBytes(objectArray).U8(13).U8(3).End(), 27,
        "a run of 3 nulls does not fit the 2 elements left");
    add("NegativeNullRun", StreamBytes(objectArray).U8(14).I32(-1).End(), 27, "a run of -1 nulls");
    add("ArrayLengthNear2To31", StreamBytes{}.Header().U8(15).I32(1).I32(kMaxInt).U8(8).End(), 22,
        "ArraySinglePrimitive: the array length 2147483647 exceeds the limit 1048576");
    // The size needed is 4 times 2147483647, which does not fit in 32 bits, so the reader must
    // multiply in a wider type. The byte left is MessageEnd.
    add("ArrayLengthNear2To31WithoutLimit", StreamBytes{}.Header().U8(15).I32(1).I32(kMaxInt).U8(8).End(), 22,
        "2147483647 Int32 values need at least 8589934588 bytes, but 1 are left", wide);
    add("NegativeArrayLength", StreamBytes{}.Header().U8(16).I32(1).I32(-1).End(), 22,
        "the array length -1 is negative");
    add("ArrayWithLowerBounds", StreamBytes{}.Header().U8(7).I32(1).U8(3).End(), 22,
        "arrays with lower bounds (array type 3) are not supported");
    add("UnknownArrayType", StreamBytes{}.Header().U8(7).I32(1).U8(6).End(), 22, "unknown array type 6");
    add("SingleArrayOfRankTwo", StreamBytes{}.Header().U8(7).I32(1).U8(0).I32(2).End(), 23,
        "a single or jagged array has rank 1, not 2");
    add("RankZero", StreamBytes{}.Header().U8(7).I32(1).U8(2).I32(0).End(), 23,
        "rank 0 is not between 1 and 32");
    // Each length is within the limit, but their product is 4294967296, which would wrap to 0 in
    // 32 bits. The error points to the second length, which takes the product over.
    add("LengthProductOverLimit",
        StreamBytes{}.Header().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).End(), 31,
        "the array holds more than 1048576 elements");

    // Id 1 exists but belongs to a string, which has no layout to borrow. The next case names an
    // id that has not appeared yet; unlike references, metadata ids cannot point forward.
    add("MetadataIdNotAClass", StreamBytes{}.Header().String(1, "a").U8(1).I32(2).I32(1).End(), 29,
        "ClassWithId: metadata id 1 does not name an earlier class record");
    add("MetadataIdLater", StreamBytes{}.Header().U8(1).I32(2).I32(5).End(), 22,
        "metadata id 5 does not name an earlier class record");

    StreamBytes oneValue = StreamBytes{}.Header().U8(15).I32(1).I32(1);  // its element type is at 26
    // The bytes ED A0 80 encode a lone surrogate, and the 80 in the next case is a continuation
    // byte with nothing before it.
    add("CharSurrogate", StreamBytes(oneValue).U8(3).Raw({0xED, 0xA0, 0x80}).End(), 27,
        "a Char value is not the UTF-8 form of one UTF-16 unit");
    add("CharStrayContinuation", StreamBytes(oneValue).U8(3).U8(0x80).End(), 27, "a Char value is not");
    add("DecimalWithExponent", StreamBytes(oneValue).U8(5).Text("1e5").End(), 27,
        "'1e5' is not a Decimal value");
    // A Decimal has a 96-bit magnitude, and this number is 2 to the power 96, one more than the
    // largest.
    add("DecimalPastTheRange", StreamBytes(oneValue).U8(5).Text("79228162514264337593543950336").End(), 27,
        "is not a Decimal value");
    // The last tick of the year 9999 is 3155378975999999999, so this value is just one too many.
    add("DateTimePast9999", StreamBytes(oneValue).U8(13).Fixed(std::uint64_t{3155378976000000000ULL}).End(),
        27, "DateTime ticks 3155378976000000000 are past the year 9999");
    add("ElementPrimitiveTypeNull", StreamBytes(oneValue).U8(17).End(), 26, "the element type is 17");

    // The second record starts at 24 + 18 = 42 and each one after it 9 bytes further on, so the
    // 65th, the first past the depth of 64, starts at 42 + 9 * 63 = 609.
    add("DeepNesting", Nested(100), 24 + 18 + 9 * 63, "records nest deeper than 64");
    Limits fewValues;
    fewValues.maxValues = 100;
    // A run record of five bytes stands for 1000 elements, so the length of the stream does not
    // bound the work. The elements behind a run count as values too.
    add("ValueLimit", StreamBytes{}.Header().U8(16).I32(1).I32(1000).U8(14).I32(1000).End(), 31,
        "more than 100 member declarations, member values and array elements", fewValues);
    Limits shortStream;
    shortStream.maxStreamBytes = 30;
    // The text of the string starts at byte 30, exactly where the limit falls, so its type, id and
    // length are still read.
    add("StreamSizeLimit", Start().String(3, "a longer string").End(), 30,
        "the stream passes the size limit of 30 bytes inside the string value", shortStream);
    Limits oneObject;
    oneObject.maxObjects = 1;
    add("ObjectLimit", StreamBytes{}.Header().String(1, "a").String(2, "b").End(), 24, "more than 1 objects",
        oneObject);
    // Libraries draw on the same allowance as objects, so the second library is refused although
    // the stream holds no object.
    add("LibraryLimit", StreamBytes{}.Header().Library(2, "a").Library(3, "b").End(), 24,
        "BinaryLibrary: the stream holds more than 1 objects and libraries", oneObject);
    Limits twoValues;
    twoValues.maxValues = 2;
    // Declaring a member already costs a value. The names start at 35, 37 and 39, and the third is
    // the one over the limit.
    add("MemberDeclarationLimit", Start().U8(5).I32(1).Text("C").I32(3).Text("a").Text("b").Text("c").End(),
        39, "more than 2 member declarations", twoValues);
    return cases;
}

class HostileStream : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileStream, IsRefusedWithItsOffsetAndRecord) {
    const Hostile& hostile = GetParam();
    Result<Document> document = Read(hostile.bytes, hostile.limits);
    // The ASSERT stops the test here, because error() has no meaning for a Result that succeeded.
    ASSERT_FALSE(document.ok());
    EXPECT_EQ(document.error().offset, hostile.offset) << document.error().ToString();
    EXPECT_THAT(document.error().ToString(), HasSubstr(hostile.message));
}

// The generator uses the case name alone, so a failing row shows up under its own name and can be
// run by itself.
INSTANTIATE_TEST_SUITE_P(Table, HostileStream, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return info.param.name; });

TEST(HostileLimits, NestingWithinARaisedLimitReads) {
    Limits deep;
    deep.maxDepth = 200;
    // The table refuses this same stream under the default limits. The 64 levels in the next line
    // are exactly the default depth, which shows that the limit itself is still allowed.
    EXPECT_TRUE(Read(Nested(100).Bytes(), deep).ok());
    EXPECT_TRUE(Read(Nested(64).Bytes()).ok());
}

TEST(HostileLimits, SharedObjectsReadWhenAllowed) {
    StreamBytes s = Start();
    // These are the bytes of the SharedClass case; only the flag in the limits differs.
    s.U8(5).I32(1).Text("C").I32(2).Text("a").Text("b").Raw({2, 2}).I32(2).Reference(3).Reference(3);
    s.U8(4).I32(3).Text("E").I32(0).End();
    Limits shared;
    shared.allowSharedObjects = true;
    EXPECT_TRUE(Read(s.Bytes(), shared).ok());
}

std::vector<std::vector<std::uint8_t>> SampleStreams() {
    std::vector<std::vector<std::uint8_t>> streams;
    for (const SampleDocument& sample : SampleDocuments()) {
        streams.push_back(*Write(sample.document));
    }
    return streams;
}

TEST(TruncatedStream, EveryPrefixOfEveryValidStreamIsRefused) {
    for (const std::vector<std::uint8_t>& stream : SampleStreams()) {
        // The loop starts with the empty prefix and stops one byte short of the whole stream, so
        // at the least the final MessageEnd is missing.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            std::span<const std::uint8_t> prefix(stream.data(), length);
            Result<Document> document = Read(prefix);
            ASSERT_FALSE(document.ok()) << "prefix of " << length << " bytes";
            // An error may point to the end of the prefix, where the next byte was due, but not
            // beyond it.
            EXPECT_LE(document.error().offset, length) << document.error().ToString();
        }
    }
}

// Whatever a changed byte does, the reader either refuses the stream or gives a document that the
// writer writes and the reader reads back as the same bytes.
TEST(MutatedStream, EveryChangedByteIsRefusedOrReadsAndRewritesStably) {
    for (const std::vector<std::uint8_t>& stream : SampleStreams()) {
        for (std::size_t i = 0; i < stream.size(); ++i) {
            // Two replacements depend on the byte: one flips its lowest bit, the other adds one
            // and wraps from 255 to 0. A replacement can equal the byte it replaces, and then the
            // unchanged stream is tested.
            for (std::uint8_t replacement :
                 {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x80},
                  static_cast<std::uint8_t>(stream[i] ^ 1), static_cast<std::uint8_t>(stream[i] + 1)}) {
                std::vector<std::uint8_t> mutated = stream;
                mutated[i] = replacement;
                Result<Document> document = Read(mutated);
                // A refusal counts as a pass, so only streams that the reader accepts go on to the
                // checks below.
                if (!document) {
                    continue;
                }
                Result<std::vector<std::uint8_t>> rewritten = Write(*document);
                ASSERT_TRUE(rewritten.ok()) << "byte " << i << ": " << rewritten.error().ToString();
                Result<Document> reread = Read(*rewritten);
                ASSERT_TRUE(reread.ok()) << "byte " << i << ": " << reread.error().ToString();
                // The second writing is compared with the first, not with the altered stream,
                // since the reader may accept a form that the writer would put differently.
                EXPECT_EQ(*Write(*reread), *rewritten) << "byte " << i;
            }
        }
    }
}

}  // namespace
}  // namespace annelid::testing
