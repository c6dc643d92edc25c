#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The neutral model of a binary object stream: records, class layouts and values. Nothing here names a
// type from the stream; a class is its name plus named, typed members.
namespace host::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Only the zero-based forms; arrays with lower bounds are refused.
enum class BinaryArrayType : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// Record names as they appear in error messages; unknown values read "record type N".
std::string RecordName(std::uint8_t recordType);
std::string_view Name(RecordType type);
std::string_view Name(BinaryType type);
std::string_view Name(PrimitiveType type);

// A decimal kept as its invariant text ("-1000.5"); checked on read and write, never converted.
struct Decimal {
    std::string text;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

struct TimeSpan {
    std::int64_t ticks = 0;  // 100 ns units
    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

struct DateTime {
    std::uint64_t raw = 0;  // bits 0-61 ticks since 0001-01-01, bits 62-63 kind
    std::uint64_t Ticks() const { return raw & ((std::uint64_t{1} << 62) - 1); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// One primitive value; the alternative says which PrimitiveType it is (char16_t is Char).
using Primitive =
    std::variant<bool, std::uint8_t, char16_t, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                 std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

PrimitiveType TypeOf(const Primitive& value);

// How a member or an array element is declared.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;  // Primitive and PrimitiveArray only
    std::string className;                              // SystemClass and Class only
    std::int32_t libraryId = 0;                         // Class only

    static TypeInfo PrimitiveOf(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static TypeInfo PrimitiveArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::Null, {}, 0}; }
    static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::Null, {}, 0}; }
    static TypeInfo ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, 0}; }
    static TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, 0}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
    }
    static TypeInfo Class(std::string name, std::int32_t library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), library};
    }

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// A class's name and members, shared by every object written with it (ClassWithId reuses one).
struct ClassLayout {
    std::string name;
    std::vector<MemberInfo> members;
    std::optional<std::int32_t> libraryId;  // none: a system class

    bool IsSystem() const { return !libraryId.has_value(); }
    std::optional<std::size_t> IndexOf(std::string_view member) const;
    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

struct Library {
    std::int32_t id = 0;
    std::string name;
    friend bool operator==(const Library&, const Library&) = default;
};

using ObjectIndex = std::uint32_t;  // position in Document::Objects()
using LayoutIndex = std::uint32_t;  // position in Document::Layouts()

struct Null {
    friend bool operator==(const Null&, const Null&) = default;
};

// A MemberReference: the object with this id, wherever the stream holds it.
struct Reference {
    std::int32_t id = 0;
    friend bool operator==(const Reference&, const Reference&) = default;
};

// An object record written in place of the value (value types, first use of a string).
struct Inline {
    ObjectIndex index = 0;
    friend bool operator==(const Inline&, const Inline&) = default;
};

// A member value or an array element.
using Value = std::variant<Null, Primitive, Reference, Inline>;

struct ClassObject {
    LayoutIndex layout = 0;
    std::vector<Value> values;  // one per layout member, in member order
    friend bool operator==(const ClassObject&, const ClassObject&) = default;
};

struct StringObject {
    std::string value;
    friend bool operator==(const StringObject&, const StringObject&) = default;
};

// ArraySinglePrimitive: bare values of one type.
struct PrimitiveArray {
    PrimitiveType elementType = PrimitiveType::Int32;
    std::vector<Primitive> values;
    friend bool operator==(const PrimitiveArray&, const PrimitiveArray&) = default;
};

enum class ArrayRecord : std::uint8_t { SingleObject, SingleString, Binary };

// ArraySingleObject, ArraySingleString, or a BinaryArray (whose elements may be bare primitives).
// `lengths` has one entry per rank and their product is elements.size(); the single forms have one
// length and element type Object or String.
struct ObjectArray {
    ArrayRecord record = ArrayRecord::SingleObject;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    TypeInfo elementType;
    std::vector<Value> elements;
    friend bool operator==(const ObjectArray&, const ObjectArray&) = default;
};

struct Object {
    std::int32_t id = 0;
    std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray> body;
    friend bool operator==(const Object&, const Object&) = default;
};

}  // namespace host::nrbf
