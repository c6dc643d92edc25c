/*
 * Writes and reads generic .NET dictionaries and hash sets as the classes BinaryFormatter stores
 * them in. AddDictionary and AddHashSet create the comparer, the entries array and the collection
 * object in a Builder, with type names put together by Generic and a bucket count from
 * BucketCount. DictionaryPairs and HashSetElements go the other way: both let EntriesArray check
 * the members and find the array, and treat a bucket count of zero as an empty collection.
 */
#include "host/nrbf/collections.h"

#include <array>
#include <limits>

namespace host::nrbf {
namespace {

// The bucket sizes .NET's HashHelpers grows through.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// The limit at which ExpandPrime stops doubling. It is 64 bits wide like the sizes compared with
// it, so doubling a 32-bit size cannot overflow.
constexpr std::int64_t kMaxPrimeArrayLength = 0x7FEFFFFD;

// Tries odd divisors up to the square root. GetPrime calls it for odd numbers above the end of the
// table, so small inputs such as 1 do not arise.
bool IsPrime(std::int64_t candidate) {
    if ((candidate & 1) == 0) {
        return candidate == 2;
    }
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

// Gives the first table entry that is not below the minimum: 0 gives 3, 14 gives 17. Larger
// minimums are searched for by testing numbers.
std::int64_t GetPrime(std::int64_t minimum) {
    for (std::int32_t prime : kPrimes) {
        if (prime >= minimum) {
            return prime;
        }
    }
    // Setting the lowest bit makes the start odd, and steps of 2 then pass over the even numbers.
    for (std::int64_t candidate = minimum | 1; candidate < std::numeric_limits<std::int32_t>::max();
         candidate += 2) {
        // The second condition passes over some primes, as .NET's HashHelpers does, and the sizes
        // have to agree with it.
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0) {
            return candidate;
        }
    }
    return minimum;
}

// Doubles, then rounds up to a prime: 7 becomes 14 and then 17. A doubling that would cross the
// limit yields the limit itself.
std::int64_t ExpandPrime(std::int64_t size) {
    std::int64_t doubled = 2 * size;
    if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > size) {
        return kMaxPrimeArrayLength;
    }
    return GetPrime(doubled);
}

// Every argument gets brackets of its own inside the outer pair, so two arguments A and B give
// Name[[A],[B]]. The inner brackets are needed because a qualified name contains commas itself.
std::string Generic(std::string_view definition, std::initializer_list<const ClrType*> arguments) {
    std::string name(definition);
    name += '[';
    bool first = true;
    for (const ClrType* argument : arguments) {
        name += first ? "[" : ",[";
        name += argument->QualifiedName();
        name += ']';
        first = false;
    }
    return name + ']';
}

// The member type of a T[] member, which .NET declares by the array's own class name.
MemberType ArrayMemberType(const ClrType& element) {
    // Arrays of primitives, strings and plain objects have member types of their own. Other
    // elements keep their binary type and library, and the class name gains a pair of brackets.
    switch (element.member.binaryType) {
        case BinaryType::Primitive:
            return MemberType::PrimitiveArrayOf(element.member.primitiveType);
        case BinaryType::String:
            return MemberType::StringArray();
        case BinaryType::Object:
            return MemberType::ObjectArray();
        default:
            break;
    }
    MemberType type = element.member;
    type.className = element.fullName + "[]";
    return type;
}

std::int32_t Version(const CollectionState& state, std::size_t count) {
    // Without a given version the number of entries is used, so three entries give 3. The count is
    // capped so that the cast to 32 bits cannot overflow.
    return state.version.value_or(
        static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

ClrType ClrType::Int32() {
    return {"System.Int32", std::string(kMscorlib), MemberType::PrimitiveOf(PrimitiveType::Int32),
            ComparerKind::Generic};
}

ClrType ClrType::String() {
    return {"System.String", std::string(kMscorlib), MemberType::String(), ComparerKind::Generic};
}

ClrType ClrType::UserClass(const Builder& builder, std::string fullName, LibraryRef library) {
    // The member type copies the name before the return statement moves it away.
    MemberType member = MemberType::Class(fullName, library);
    return {std::move(fullName), builder.LibraryName(library), std::move(member), ComparerKind::Object};
}

// An enum differs from a class here just in its comparer, which ComparerTypeName turns into a
// different class name.
ClrType ClrType::UserEnum(const Builder& builder, std::string fullName, LibraryRef library) {
    ClrType type = UserClass(builder, std::move(fullName), library);
    type.comparer = ComparerKind::Enum;
    return type;
}

std::string DictionaryTypeName(const ClrType& key, const ClrType& value) {
    return Generic("System.Collections.Generic.Dictionary`2", {&key, &value});
}

std::string KeyValuePairTypeName(const ClrType& key, const ClrType& value) {
    return Generic("System.Collections.Generic.KeyValuePair`2", {&key, &value});
}

std::string HashSetTypeName(const ClrType& element) {
    return Generic("System.Collections.Generic.HashSet`1", {&element});
}

// The object comparer is the fallback after the switch. The name serves both as the class of the
// comparer object and as the declared type of the Comparer member, so the two agree.
std::string ComparerTypeName(const ClrType& type) {
    switch (type.comparer) {
        case ComparerKind::Generic:
            return Generic("System.Collections.Generic.GenericEqualityComparer`1", {&type});
        case ComparerKind::Enum:
            return Generic("System.Collections.Generic.EnumEqualityComparer`1", {&type});
        case ComparerKind::Object:
            break;
    }
    return Generic("System.Collections.Generic.ObjectEqualityComparer`1", {&type});
}

// Replays the growth of a collection filled one by one, because the result differs from the
// nearest prime: 20 entries go through 3, 7, 17 and end at 37, although 23 would hold them. No
// entries give 0, which the reading side takes as empty.
std::int32_t BucketCount(std::size_t adds) {
    if (adds == 0) {
        return 0;
    }
    std::int64_t size = GetPrime(0);
    // The count is capped at the limit, so the loop ends there even for larger counts.
    while (size < static_cast<std::int64_t>(std::min<std::size_t>(adds, kMaxPrimeArrayLength)) &&
           size < kMaxPrimeArrayLength) {
        size = ExpandPrime(size);
    }
    return static_cast<std::int32_t>(size);
}

MemberType DictionaryMemberType(const ClrType& key, const ClrType& value) {
    return MemberType::SystemClass(DictionaryTypeName(key, value));
}

// Entries keep their order, and keys are not compared for duplicates. The order in which nodes are
// created here does not affect the ids, since those are assigned in Build.
ObjectRef AddDictionary(Builder& builder, const ClrType& key, const ClrType& value,
                        std::vector<std::pair<Item, Item>> entries, CollectionState state) {
    std::string pairName = KeyValuePairTypeName(key, value);
    std::string comparerName = ComparerTypeName(key);
    ObjectRef comparer = builder.SystemClass(comparerName).Ref();
    std::vector<Item> pairs;
    for (auto& [entryKey, entryValue] : entries) {
        // Each pair is a new struct object, as a value type may be used only once in a graph.
        pairs.emplace_back(builder.SystemStruct(pairName)
                               .Add("key", key.member, std::move(entryKey))
                               .Add("value", value.member, std::move(entryValue))
                               .Ref());
    }
    // The count must be read before the pairs are moved into the array.
    std::size_t count = pairs.size();
    ObjectRef array = builder.BinaryArray(MemberType::SystemClass(pairName), std::move(pairs));
    return builder.SystemClass(DictionaryTypeName(key, value))
        .Int32("Version", Version(state, count))
        .Add("Comparer", MemberType::SystemClass(comparerName), comparer)
        .Int32("HashSize", state.buckets.value_or(BucketCount(count)))
        .Add("KeyValuePairs", MemberType::SystemClass(pairName + "[]"), array)
        .Ref();
}

// HashSet is declared with the library named by kSystemCore, whereas the dictionary is a system
// class without one. This is why the builder is needed here; asking again for the library returns
// the same handle.
MemberType HashSetMemberType(Builder& builder, const ClrType& element) {
    return MemberType::Class(HashSetTypeName(element), builder.Library(std::string(kSystemCore)));
}

// The element type decides the form of the array: primitives, strings and plain objects get their
// compact records, and other types a binary array.
ObjectRef AddHashSet(Builder& builder, const ClrType& element, std::vector<Item> elements,
                     CollectionState state) {
    std::string comparerName = ComparerTypeName(element);
    ObjectRef comparer = builder.SystemClass(comparerName).Ref();
    std::size_t count = elements.size();
    MemberType arrayType = ArrayMemberType(element);
    ObjectRef array{};
    switch (arrayType.binaryType) {
        case BinaryType::PrimitiveArray: {
            std::vector<Primitive> values;
            for (Item& item : elements) {
                if (auto* primitive = std::get_if<Primitive>(&item)) {
                    values.push_back(std::move(*primitive));
                }
            }
            // The sizes differ only if some item was null or an object handle, for which a
            // primitive array has no place.
            if (values.size() == elements.size()) {
                array = builder.PrimitiveArray(element.member.primitiveType, std::move(values));
            } else {
                array = builder.BinaryArray(element.member,
                                            std::move(elements));  // the writer names the odd one out
            }
            break;
        }
        case BinaryType::StringArray:
            array = builder.StringArray(std::move(elements));
            break;
        case BinaryType::ObjectArray:
            array = builder.ObjectArray(std::move(elements));
            break;
        default:
            // The array record takes the type of one element, while the Elements member below is
            // declared with the array type.
            array = builder.BinaryArray(element.member, std::move(elements));
            break;
    }
    return builder.Class(HashSetTypeName(element), builder.Library(std::string(kSystemCore)))
        .Int32("Version", Version(state, count))
        .Add("Comparer", MemberType::SystemClass(comparerName), comparer)
        .Int32("Capacity", state.buckets.value_or(BucketCount(count)))
        .Add("Elements", std::move(arrayType), array)
        .Ref();
}

namespace {

// The array a collection keeps its entries in, or none when `sizeMember` says there are no buckets.
Result<std::optional<ArrayView>> EntriesArray(const ClassView& collection, std::string_view sizeMember,
                                              std::string_view arrayMember) {
    // Version is not used afterwards, but requiring it together with the size and the comparer
    // rejects a class that is not such a collection.
    for (std::string_view required : {std::string_view("Version"), sizeMember}) {
        if (Result<std::int32_t> number = collection.GetInt32(required); !number) {
            return number.error();
        }
    }
    // The member just has to exist; its value is not looked at, so a null comparer passes.
    if (Result<const Value*> comparer = collection.Member("Comparer"); !comparer) {
        return comparer.error();
    }
    // The loop above has already returned if this number could not be read, so the result is
    // unwrapped directly.
    std::int32_t size = *collection.GetInt32(sizeMember);
    if (size < 0) {
        return collection.Fail(std::string(sizeMember) + " " + std::to_string(size) + " is negative");
    }
    // A missing array counts as empty, whatever the size says.
    if (size == 0 || !collection.Has(arrayMember)) {
        return std::optional<ArrayView>{};
    }
    Result<std::optional<ArrayView>> array = collection.GetArray(arrayMember);
    // An array member that is present but null contradicts a positive bucket count and is reported
    // as an error, unlike a missing one.
    if (array && !array->has_value()) {
        return collection.Fail(std::string(arrayMember) + " is null but " + std::string(sizeMember) + " is " +
                               std::to_string(size));
    }
    return array;
}

}  // namespace

// Returns the pairs in stored order, or the first error met, in which case the pairs already read
// are dropped. An empty dictionary gives an empty vector and no error.
Result<std::vector<ClassView>> DictionaryPairs(const ClassView& dictionary) {
    Result<std::optional<ArrayView>> array = EntriesArray(dictionary, "HashSize", "KeyValuePairs");
    if (!array) {
        return array.error();
    }
    std::vector<ClassView> pairs;
    if (!array->has_value()) {
        return pairs;
    }
    // The first star unwraps the Result and the second the optional, both tested above.
    const ArrayView& entries = **array;
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        Result<std::optional<ClassView>> pair = entries.GetClass(i);
        if (!pair) {
            return pair.error();
        }
        if (!pair->has_value()) {
            return entries.Fail("pair " + std::to_string(i) + " of the dictionary is null");
        }
        // A pair is recognised by its two members and not by its class name, which appears just in
        // the message.
        if (!(*pair)->Has("key") || !(*pair)->Has("value")) {
            return (*pair)->Fail("class '" + (*pair)->Name() + "' is not a pair of 'key' and 'value'");
        }
        pairs.push_back(**pair);
    }
    return pairs;
}

// The elements are returned as a view and not unpacked, so checking their type is left to the
// caller. A set without buckets also gives a view, so callers need no separate case for it.
Result<ArrayView> HashSetElements(const ClassView& set) {
    Result<std::optional<ArrayView>> array = EntriesArray(set, "Capacity", "Elements");
    if (!array) {
        return array.error();
    }
    if (!array->has_value()) {
        return ArrayView::None(set.Doc(), set.Index());
    }
    return **array;
}

}  // namespace host::nrbf
