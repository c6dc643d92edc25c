#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/nrbf/builder.h"
#include "host/nrbf/view.h"

// The serialized forms of .NET's Dictionary`2 and HashSet`1: writing them through a Builder, and
// reading their entries back through views.
namespace host::nrbf {

inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kSystemCore =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Which equality comparer .NET Framework picks by default for a type.
enum class ComparerKind : std::uint8_t { Generic, Enum, Object };

// A .NET type as a generic argument: its name and assembly, how a member of it is declared, and its
// default comparer.
struct ClrType {
    std::string fullName;
    std::string assembly;
    MemberType member;
    ComparerKind comparer = ComparerKind::Object;

    // "System.Int32, mscorlib, Version=4.0.0.0, ..."
    std::string QualifiedName() const { return fullName + ", " + assembly; }

    static ClrType Int32();
    static ClrType String();
    // A reference type of ours, declared as a Class member.
    static ClrType UserClass(const Builder& builder, std::string fullName, LibraryRef library);
    // An Int32-backed enumeration of ours.
    static ClrType UserEnum(const Builder& builder, std::string fullName, LibraryRef library);
};

std::string DictionaryTypeName(const ClrType& key, const ClrType& value);
std::string KeyValuePairTypeName(const ClrType& key, const ClrType& value);
std::string HashSetTypeName(const ClrType& element);
std::string ComparerTypeName(const ClrType& type);

// The bucket count .NET's Dictionary and HashSet reach after `adds` insertions and no removals.
std::int32_t BucketCount(std::size_t adds);

// What a real collection's history would have set; by default the count of entries as the version
// and BucketCount(entries) as the size.
struct CollectionState {
    std::optional<std::int32_t> version;
    std::optional<std::int32_t> buckets;
};

// A Dictionary`2 of the given pairs, its comparer and its KeyValuePairs array (always written, empty
// or not). Hold it through a member of type DictionaryMemberType().
ObjectRef AddDictionary(Builder& builder, const ClrType& key, const ClrType& value,
                        std::vector<std::pair<Item, Item>> entries, CollectionState state = {});
MemberType DictionaryMemberType(const ClrType& key, const ClrType& value);

// A HashSet`1 (a System.Core class) of the given elements, its comparer and its Elements array.
ObjectRef AddHashSet(Builder& builder, const ClrType& element, std::vector<Item> elements,
                     CollectionState state = {});
MemberType HashSetMemberType(Builder& builder, const ClrType& element);

// The pair records (classes with `key` and `value`) of a Dictionary`2, record 4 or 5. A missing
// KeyValuePairs member or a HashSize of 0 means an empty map, as .NET reads it.
Result<std::vector<ClassView>> DictionaryPairs(const ClassView& dictionary);
// The elements of a HashSet`1; a missing Elements member or a Capacity of 0 means an empty set.
Result<ArrayView> HashSetElements(const ClassView& set);

}  // namespace host::nrbf
