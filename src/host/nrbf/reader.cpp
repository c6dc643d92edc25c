/*
 * Turns a byte span into a Document in one forward pass, then runs the checks that need the whole
 * stream. Object records go through ReadObject to Add, which stores the object and pushes a Frame
 * if it has values to come; Drain then fills the innermost frame first. References and member-type
 * libraries may point forward, so they are queued with their offsets and checked after the last
 * record. Failures travel as exceptions until Read turns them into an Error.
 */
#include "host/nrbf/reader.h"

#include <new>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/nrbf/cursor.h"
#include "host/nrbf/graph.h"
#include "host/nrbf/primitive_io.h"
#include "host/nrbf/typing.h"

namespace host::nrbf {
namespace {

using detail::Cursor;
using detail::ReadFailure;
using detail::Slot;

// Bounds the loop over lengths in ReadBinaryArray, since the rank comes straight from the stream.
constexpr std::int32_t kMaxRank = 32;

// An object whose member values or elements are still to come.
struct Frame {
    ObjectIndex object = 0;
    // The total number of values the finished object has, not the number left. Progress is the
    // size of the object's stored value list, so there is no second counter to keep in step.
    std::size_t expected = 0;
    // Kept so that Drain can restore the record name for error messages after a nested object has
    // changed it.
    RecordType record = RecordType::ClassWithMembersAndTypes;
};

// A reference whose target may not have been read yet. The declared type is saved beside the site
// so that ResolveReferences can check the target against it later.
struct PendingReference {
    detail::ReferenceSite site;
    Slot slot;
};

// A library named by a member's ClassTypeInfo; it may be defined later in the stream.
struct PendingLibrary {
    std::int32_t id = 0;
    std::size_t offset = 0;
    std::string record;
};

// Reads records in one pass with an explicit stack of unfinished objects, so nesting costs heap, not
// call depth. Nothing is sized from a declared count before the bytes for it are known to be there.
class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const Limits& limits)
        : in_(bytes, limits.maxStreamBytes), limits_(limits) {}

    // The order matters: CheckGraph needs every reference to resolve, so ResolveReferences has to
    // run before it. The document is moved out at the end, so a reader is good for one call.
    Document Run() {
        ReadHeader();
        ReadRecords();
        CheckLibraries();
        ResolveReferences();
        CheckRoot();
        std::vector<detail::ReferenceSite> sites;
        for (const PendingReference& pending : references_) {
            sites.push_back(pending.site);
        }
        if (std::optional<Error> error = detail::CheckGraph(document_, sites, limits_.allowSharedObjects)) {
            throw ReadFailure{*error};
        }
        return std::move(document_);
    }

private:
    void ReadHeader() {
        in_.Enter("SerializedStreamHeader");
        std::uint8_t type = in_.U8("the first record type");
        if (type != 0) {
            in_.Fail(0, "the stream starts with " + RecordName(type) + ", not a SerializedStreamHeader");
        }
        document_.SetRootId(in_.I32("the root id"));
        document_.SetHeaderId(in_.I32("the header id"));
        std::size_t versionAt = in_.Offset();
        std::int32_t major = in_.I32("the major version");
        std::int32_t minor = in_.I32("the minor version");
        if (major != 1 || minor != 0) {
            in_.Fail(versionAt,
                     "version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
        }
    }

    void ReadRecords() {
        for (;;) {
            std::size_t at = in_.Offset();
            // Set before the type byte is read, so a stream that stops here is reported as lacking
            // its MessageEnd. EnterRecord replaces the name once the byte is known.
            in_.Enter("MessageEnd");
            std::uint8_t raw = in_.U8("the next record (no MessageEnd yet)");
            in_.EnterRecord(raw);
            switch (static_cast<RecordType>(raw)) {
                case RecordType::MessageEnd:
                    return;
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::ObjectNull:
                    break;  // a null root
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    ReadObject(static_cast<RecordType>(raw), at, std::nullopt);
                    // Completes the object and everything nested in it before the loop goes on.
                    // Without this, the object's member values would be taken for top-level
                    // records.
                    Drain();
                    break;
                case RecordType::SerializedStreamHeader:
                    in_.Fail(at, "a second header");
                default:
                    in_.Fail(at, Unexpected(raw) + " at the top level");
            }
        }
    }

    static std::string Unexpected(std::uint8_t raw) {
        // Separates record types that exist but are out of place from numbers with no meaning: 17
        // gives "is not allowed", 18 gives "unknown record type 18".
        bool known = raw <= 17 || raw == 21 || raw == 22;
        return known ? RecordName(raw) + " is not allowed" : "unknown record type " + std::to_string(raw);
    }

    void ReadLibrary() {
        std::size_t idAt = in_.Offset();
        // The type byte has already been consumed, so the record starts one byte before the id.
        // Libraries share the maxObjects limit with objects.
        CheckObjectCount(idAt - 1);
        std::int32_t id = in_.I32("the library id");
        std::string name = in_.LengthPrefixed("the library name", limits_.maxStringBytes);
        if (!document_.AddLibrary(Library{id, std::move(name)})) {
            in_.Fail(idAt, "library id " + std::to_string(id) + " is already defined");
        }
    }

    // Reads one object record (after its type byte). `slot` is the declared type of the value it
    // stands for, or none at the top level.
    ObjectIndex ReadObject(RecordType type, std::size_t at, std::optional<Slot> slot) {
        switch (type) {
            case RecordType::BinaryObjectString: {
                std::size_t idAt = in_.Offset();
                std::int32_t id = in_.I32("the object id");
                std::string text = in_.LengthPrefixed("the string value", limits_.maxStringBytes);
                // Zero pending values means Add pushes no frame: a string is complete as soon as
                // it is stored.
                return Add(Object{id, StringObject{std::move(text)}}, type, at, idAt, slot, 0);
            }
            case RecordType::ArraySinglePrimitive:
                return ReadPrimitiveArray(at, slot);
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::size_t idAt = in_.Offset();
                std::int32_t id = in_.I32("the object id");
                std::int32_t length = ReadLength("the array length");
                bool strings = type == RecordType::ArraySingleString;
                ObjectArray array{strings ? ArrayRecord::SingleString : ArrayRecord::SingleObject,
                                  BinaryArrayType::Single,
                                  {length},
                                  strings ? TypeInfo::String() : TypeInfo::Object(),
                                  {}};
                // The elements start out empty. The declared length goes only into the lengths and
                // the frame, and Drain adds elements as their records arrive.
                return Add(Object{id, std::move(array)}, type, at, idAt, slot,
                           static_cast<std::size_t>(length));
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(at, slot);
            default:
                // Both callers pass only object record types, so what remains here is one of the
                // three class records.
                return ReadClass(type, at, slot);
        }
    }

    ObjectIndex ReadClass(RecordType type, std::size_t at, std::optional<Slot> slot) {
        std::size_t idAt = in_.Offset();
        std::int32_t id = in_.I32("the object id");
        LayoutIndex layout = 0;
        // This record carries no member descriptions and borrows the layout of an earlier class
        // object. Add stores an object before its members are read, so a nested record can name
        // its own enclosing object: a list node with id 1 may hold a next node whose metadata id
        // is 1.
        if (type == RecordType::ClassWithId) {
            std::size_t metadataAt = in_.Offset();
            std::int32_t metadataId = in_.I32("the metadata id");
            std::optional<ObjectIndex> source = document_.Find(metadataId);
            const auto* model = source ? std::get_if<ClassObject>(&document_.At(*source).body) : nullptr;
            if (model == nullptr) {
                in_.Fail(metadataAt, "metadata id " + std::to_string(metadataId) +
                                         " does not name an earlier class record");
            }
            layout = model->layout;
        } else {
            layout = document_.AddLayout(ReadLayout(type));
        }
        std::size_t members = document_.Layouts()[layout].members.size();
        return Add(Object{id, ClassObject{layout, {}}}, type, at, idAt, slot, members);
    }

    ClassLayout ReadLayout(RecordType type) {
        ClassLayout layout;
        layout.name = in_.LengthPrefixed("the class name", limits_.maxStringBytes);
        std::size_t countAt = in_.Offset();
        std::int32_t count = in_.I32("the member count");
        if (count < 0) {
            in_.Fail(countAt, "member count " + std::to_string(count) + " is negative");
        }
        if (count > limits_.maxMemberCount) {
            in_.Fail(countAt, "member count " + std::to_string(count) + " exceeds the limit " +
                                  std::to_string(limits_.maxMemberCount));
        }
        std::unordered_set<std::string> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            // Each declared member is charged to the value limit before its name is read. Many
            // classes with long member lists therefore run into maxValues even if each one stays
            // within maxMemberCount.
            CountValues(1);
            std::size_t nameAt = in_.Offset();
            std::string name =
                in_.LengthPrefixed("the name of member " + std::to_string(i), limits_.maxStringBytes);
            if (!seen.insert(name).second) {
                in_.Fail(nameAt, "member name '" + name + "' appears twice in class '" + layout.name + "'");
            }
            layout.members.push_back(MemberInfo{std::move(name), {}});
        }
        // All BinaryType bytes come first, then the extra info of those that have one.
        for (MemberInfo& member : layout.members) {
            member.type.binaryType = ReadBinaryType("the binary type of member '" + member.name + "'");
        }
        for (MemberInfo& member : layout.members) {
            ReadAdditionalInfo(member.type, "member '" + member.name + "'");
        }
        if (type == RecordType::ClassWithMembersAndTypes) {
            std::size_t libraryAt = in_.Offset();
            std::int32_t library = in_.I32("the library id");
            // The class's own library must already be defined, unlike the libraries named by
            // member types, which ReadAdditionalInfo queues for CheckLibraries.
            if (document_.FindLibrary(library) == nullptr) {
                in_.Fail(libraryAt, "library " + std::to_string(library) +
                                        " is not defined by an earlier BinaryLibrary");
            }
            layout.libraryId = library;
        }
        return layout;
    }

    BinaryType ReadBinaryType(const std::string& what) {
        std::size_t at = in_.Offset();
        std::uint8_t raw = in_.U8(what);
        // Checked before the cast, so later switches on BinaryType see only values from 0 to 7.
        if (raw > 7) {
            in_.Fail(at, what + " is " + std::to_string(raw) + ", which is not a binary type");
        }
        return static_cast<BinaryType>(raw);
    }

    // Fills in just the fields that the binary type calls for; the types in the default case have
    // no further bytes in the stream. Class members and array elements both use it.
    void ReadAdditionalInfo(TypeInfo& type, const std::string& what) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitiveType = ReadValueType("the primitive type of " + what);
                break;
            case BinaryType::SystemClass:
                type.className = in_.LengthPrefixed("the class name of " + what, limits_.maxStringBytes);
                break;
            case BinaryType::Class: {
                type.className = in_.LengthPrefixed("the class name of " + what, limits_.maxStringBytes);
                std::size_t libraryAt = in_.Offset();
                type.libraryId = in_.I32("the library id of " + what);
                // The current record name is saved as well, because by the time CheckLibraries
                // runs the cursor has moved on to other records.
                libraries_.push_back(PendingLibrary{type.libraryId, libraryAt, in_.Record()});
                break;
            }
            default:
                break;
        }
    }

    PrimitiveType ReadValueType(const std::string& what) {
        std::size_t at = in_.Offset();
        std::uint8_t raw = in_.U8(what);
        std::optional<PrimitiveType> type = detail::ValuePrimitiveType(raw);
        if (!type) {
            in_.Fail(at, what + " is " + std::to_string(raw) + ", which no value can have");
        }
        return *type;
    }

    // Accepts zero, and rejects a negative length before callers convert it to an unsigned type.
    std::int32_t ReadLength(const std::string& what) {
        std::size_t at = in_.Offset();
        std::int32_t length = in_.I32(what);
        if (length < 0) {
            in_.Fail(at, what + " " + std::to_string(length) + " is negative");
        }
        if (length > limits_.maxArrayLength) {
            in_.Fail(at, what + " " + std::to_string(length) + " exceeds the limit " +
                             std::to_string(limits_.maxArrayLength));
        }
        return length;
    }

    // Rejects a count that the rest of the stream cannot hold before an element is read. For
    // instance, 1000 Int32 values at 4 bytes each need 4000 bytes, so the call fails if only 10
    // remain. It is a lower bound only: values of variable size can still run out later.
    void NeedValues(std::uint64_t count, PrimitiveType type, std::size_t at) {
        std::uint64_t bytes = count * detail::MinimumSize(type);
        if (bytes > in_.Remaining()) {
            in_.Fail(at, std::to_string(count) + " " + std::string(Name(type)) + " values need at least " +
                             std::to_string(bytes) + " bytes, but " + std::to_string(in_.Remaining()) +
                             " are left");
        }
    }

    ObjectIndex ReadPrimitiveArray(std::size_t at, std::optional<Slot> slot) {
        std::size_t idAt = in_.Offset();
        std::int32_t id = in_.I32("the object id");
        std::size_t lengthAt = in_.Offset();
        std::int32_t length = ReadLength("the array length");
        PrimitiveType type = ReadValueType("the element type");
        // The size check has to wait for the element type, which follows the length, but the error
        // points back at the length.
        NeedValues(static_cast<std::uint64_t>(length), type, lengthAt);
        // Stored first, so a bad id or a type mismatch fails before the elements are read.
        // Primitive elements cannot nest, so they are read right here and the array needs no
        // frame.
        ObjectIndex index =
            Add(Object{id, PrimitiveArray{type, {}}}, RecordType::ArraySinglePrimitive, at, idAt, slot, 0);
        for (std::int32_t i = 0; i < length; ++i) {
            Primitive value = detail::ReadPrimitive(in_, type);
            CountValues(1);
            std::get<PrimitiveArray>(document_.MutableAt(index).body).values.push_back(std::move(value));
        }
        return index;
    }

    ObjectIndex ReadBinaryArray(std::size_t at, std::optional<Slot> slot) {
        std::size_t idAt = in_.Offset();
        std::int32_t id = in_.I32("the object id");
        std::size_t typeAt = in_.Offset();
        std::uint8_t rawType = in_.U8("the array type");
        if (rawType >= 3 && rawType <= 5) {
            in_.Fail(typeAt, "arrays with lower bounds (array type " + std::to_string(rawType) +
                                 ") are not supported");
        }
        if (rawType > 5) {
            in_.Fail(typeAt, "unknown array type " + std::to_string(rawType));
        }
        auto arrayType = static_cast<BinaryArrayType>(rawType);
        std::size_t rankAt = in_.Offset();
        std::int32_t rank = in_.I32("the rank");
        if (rank < 1 || rank > kMaxRank) {
            in_.Fail(rankAt,
                     "rank " + std::to_string(rank) + " is not between 1 and " + std::to_string(kMaxRank));
        }
        // Only rectangular arrays may have more than one dimension; a jagged array is a rank 1
        // array whose elements are arrays.
        if (arrayType != BinaryArrayType::Rectangular && rank != 1) {
            in_.Fail(rankAt, "a single or jagged array has rank 1, not " + std::to_string(rank));
        }
        ObjectArray array{ArrayRecord::Binary, arrayType, {}, {}, {}};
        std::uint64_t total = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
            std::size_t lengthAt = in_.Offset();
            std::int32_t length = ReadLength("length " + std::to_string(r));
            total *= static_cast<std::uint64_t>(length);
            // Checked after each factor, not once after the loop, where a product of up to 32
            // lengths could have wrapped past 64 bits. With a limit of 1000000, lengths 2000 and
            // 1000 fail at the second one. A zero length makes the total 0 for good, so lengths 0
            // and 5 give an array with no elements and no frame.
            if (total > static_cast<std::uint64_t>(limits_.maxArrayLength)) {
                in_.Fail(lengthAt,
                         "the array holds more than " + std::to_string(limits_.maxArrayLength) + " elements");
            }
            array.lengths.push_back(length);
        }
        array.elementType.binaryType = ReadBinaryType("the binary type of the elements");
        ReadAdditionalInfo(array.elementType, "the elements");
        // Other element types cannot be checked this way, because one null-run record can stand
        // for many elements and a long array may take very few bytes.
        if (array.elementType.binaryType == BinaryType::Primitive) {
            NeedValues(total, array.elementType.primitiveType, typeAt);
        }
        return Add(Object{id, std::move(array)}, RecordType::BinaryArray, at, idAt, slot,
                   static_cast<std::size_t>(total));
    }

    // Checks and stores a new object, and schedules its values.
    ObjectIndex Add(Object object, RecordType type, std::size_t at, std::size_t idAt,
                    std::optional<Slot> slot, std::size_t values) {
        // At the top level there is no slot, so any object is accepted. Otherwise the object must
        // fit the declared type before it enters the document.
        if (slot && !detail::Holds(*slot, object)) {
            in_.Fail(at, detail::Describe(document_, object) + " cannot stand for a value declared " +
                             detail::Describe(*slot));
        }
        // Zero is refused because CheckRoot reads a root id of 0 as no root. Negative ids pass
        // here, though ReadValue rejects member references to them.
        if (object.id == 0) {
            in_.Fail(idAt, "object id 0 is not allowed");
        }
        if (std::optional<ObjectIndex> existing = document_.Find(object.id)) {
            in_.Fail(idAt, "object id " + std::to_string(object.id) +
                               " is already used by the record at offset " +
                               std::to_string(document_.OriginOf(*existing).offset));
        }
        CheckObjectCount(at);
        // The result is dereferenced without a test, so the id checks above must come first. The
        // second argument is true for top-level objects.
        ObjectIndex index =
            *document_.AddObject(std::move(object), !slot.has_value(), Document::Origin{at, type});
        if (values > 0) {
            // A holder stays on the stack while its children are read, so the stack size is the
            // nesting depth. With a limit of 2, an object and its child both fit and a grandchild
            // with values fails, while a string or an empty array at that level passes because it
            // needs no frame.
            if (stack_.size() >= limits_.maxDepth) {
                in_.Fail(at, "records nest deeper than " + std::to_string(limits_.maxDepth));
            }
            stack_.push_back(Frame{index, values, type});
        }
        return index;
    }

    void CheckObjectCount(std::size_t at) {
        if (document_.Objects().size() + document_.Libraries().size() >= limits_.maxObjects) {
            in_.Fail(at, "the stream holds more than " + std::to_string(limits_.maxObjects) +
                             " objects and libraries");
        }
    }

    // Reads values until every object begun so far is complete.
    void Drain() {
        while (!stack_.empty()) {
            // A copy, not a reference: ReadValue may push a child's frame, and growing the vector
            // would leave a reference to the old element dangling.
            Frame frame = stack_.back();
            std::size_t filled = ValuesOf(frame.object).size();
            // Filled can never pass expected, since ReadValue adds one value at a time or a run of
            // nulls that it has checked against the space left. Comparing for equality is
            // therefore enough.
            if (filled == frame.expected) {
                stack_.pop_back();
                continue;
            }
            in_.Enter(Name(frame.record));
            ReadValue(frame, filled);
        }
    }

    // Only class objects and object arrays ever get a frame, so whatever is not a class here must
    // be an ObjectArray.
    std::vector<Value>& ValuesOf(ObjectIndex index) {
        Object& object = document_.MutableAt(index);
        if (auto* cls = std::get_if<ClassObject>(&object.body)) {
            return cls->values;
        }
        return std::get<ObjectArray>(object.body).elements;
    }

    std::string Position(ObjectIndex holder, std::size_t position) const {
        return detail::DescribePosition(document_, document_.At(holder), position);
    }

    // The declared type of an object's value at `position`.
    Slot SlotAt(ObjectIndex index, std::size_t position) const {
        const Object& holder = document_.At(index);
        if (const auto* array = std::get_if<ObjectArray>(&holder.body)) {
            return detail::SlotOf(array->elementType);
        }
        return detail::SlotOf(document_.LayoutOf(std::get<ClassObject>(holder.body)).members[position].type);
    }

    // Adds exactly one value, or one run of nulls, to the frame's object. The position must be the
    // number of values already stored, as Drain passes it.
    void ReadValue(const Frame& frame, std::size_t position) {
        bool inArray = std::holds_alternative<ObjectArray>(document_.At(frame.object).body);
        Slot slot = SlotAt(frame.object, position);
        if (slot.type == BinaryType::Primitive) {
            // Tested ahead of the read so that a truncated stream is reported with the member or
            // element it broke off at. The position text is built only on this failing path, not
            // for every value.
            if (in_.Remaining() < detail::MinimumSize(slot.primitive)) {
                in_.Need(detail::MinimumSize(slot.primitive),
                         "the value of " + Position(frame.object, position));
            }
            Append(frame.object, detail::ReadPrimitive(in_, slot.primitive));
            return;
        }
        for (;;) {
            std::size_t at = in_.Offset();
            if (in_.Remaining() == 0) {
                in_.Need(1, "the value of " + Position(frame.object, position));
            }
            std::uint8_t raw = in_.U8("a value record");
            in_.EnterRecord(raw);
            auto type = static_cast<RecordType>(raw);
            switch (type) {
                // A library definition may stand in front of a value without being one, so the
                // loop goes on to the next record for the same position.
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    Append(frame.object, Null{});
                    return;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A class member takes one value per record, so even a run of one null is
                    // refused there.
                    if (!inArray) {
                        in_.Fail(at, "a run of nulls cannot be " + Position(frame.object, position));
                    }
                    std::size_t countAt = in_.Offset();
                    std::int64_t count = type == RecordType::ObjectNullMultiple256
                                             ? in_.U8("the null count")
                                             : in_.I32("the null count");
                    std::size_t left = frame.expected - position;
                    // The count is held in a signed 64-bit integer so that a negative one is
                    // caught before the unsigned comparison. In an array of 10 with 4 elements
                    // filled, 6 are left: a run of 6 completes it and a run of 7 fails.
                    if (count < 1 || static_cast<std::uint64_t>(count) > left) {
                        in_.Fail(countAt, "a run of " + std::to_string(count) + " nulls does not fit the " +
                                              std::to_string(left) + " elements left");
                    }
                    // Charged before the resize, because a record of only five bytes can ask for a
                    // very large number of elements.
                    CountValues(static_cast<std::size_t>(count));
                    ValuesOf(frame.object).resize(position + static_cast<std::size_t>(count), Null{});
                    return;
                }
                case RecordType::MemberReference: {
                    std::size_t idAt = in_.Offset();
                    std::int32_t id = in_.I32("the referenced id");
                    if (id <= 0) {
                        in_.Fail(idAt, "a reference to id " + std::to_string(id) +
                                           "; only positive ids are referenced");
                    }
                    // Queued with the offset of the record itself, since the target may still come
                    // later in the stream. The value is stored at once as a bare id, so the
                    // holder's count moves on.
                    references_.push_back(PendingReference{{frame.object, position, id, at}, slot});
                    Append(frame.object, Reference{id});
                    return;
                }
                case RecordType::MemberPrimitiveTyped: {
                    // A boxed value carries its own type, so it fits only where the declared type
                    // is Object.
                    if (slot.type != BinaryType::Object) {
                        in_.Fail(at, "a boxed primitive cannot be " + Position(frame.object, position) +
                                         ", declared " + detail::Describe(slot));
                    }
                    PrimitiveType boxed = ReadValueType("the primitive type");
                    Append(frame.object, detail::ReadPrimitive(in_, boxed));
                    return;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: {
                    ObjectIndex child = ReadObject(type, at, slot);
                    // ReadObject has stored the child and perhaps pushed its frame, but none of
                    // the child's framed values are read yet. Appending now moves the holder past
                    // this position; Drain then finishes the child before it returns to the
                    // holder.
                    Append(frame.object, Inline{child});
                    return;
                }
                default:
                    in_.Fail(at, Unexpected(raw) + " as " + Position(frame.object, position));
            }
        }
    }

    void Append(ObjectIndex holder, Value value) {
        CountValues(1);
        ValuesOf(holder).push_back(std::move(value));
    }

    // Keeps one total for the whole stream, and callers charge it before they store. A class with
    // 3 members costs 3 for its declarations and 3 for its values; a second object reusing that
    // layout adds only its 3 values, making 9.
    void CountValues(std::size_t count) {
        values_ += count;
        if (values_ > limits_.maxValues) {
            in_.Fail(in_.Offset(), "the stream holds more than " + std::to_string(limits_.maxValues) +
                                       " member declarations, member values and array elements");
        }
    }

    void CheckLibraries() {
        for (const PendingLibrary& pending : libraries_) {
            if (document_.FindLibrary(pending.id) == nullptr) {
                // Restores the name of the record that held the type, so the error names that
                // record and not the last one read.
                in_.Enter(pending.record);
                in_.Fail(pending.offset, "a member type names library " + std::to_string(pending.id) +
                                             ", which the stream never defines");
            }
        }
    }

    void ResolveReferences() {
        in_.Enter("MemberReference");
        for (const PendingReference& pending : references_) {
            const detail::ReferenceSite& site = pending.site;
            // With all records read, targets before and after the reference are found alike. A
            // missing target or one of the wrong type fails at the reference, not at the target.
            std::optional<ObjectIndex> target = document_.Find(site.id);
            if (!target) {
                in_.Fail(site.offset, "object " + std::to_string(site.id) + " is not in the stream");
            }
            const Object& object = document_.At(*target);
            if (!detail::Holds(pending.slot, object)) {
                in_.Fail(site.offset, "object " + std::to_string(site.id) + " is " +
                                          detail::Describe(document_, object) + ", which " +
                                          Position(site.holder, site.position) + " (declared " +
                                          detail::Describe(pending.slot) + ") cannot hold");
            }
        }
    }

    void CheckRoot() {
        // A root id of 0 means the stream has no root object. Otherwise the id must name an object
        // in the stream, and the error points to offset 1, where the root id follows the header's
        // type byte.
        if (document_.RootId() != 0 && !document_.Find(document_.RootId())) {
            in_.Enter("SerializedStreamHeader");
            in_.Fail(1, "root object " + std::to_string(document_.RootId()) + " is not in the stream");
        }
    }

    Cursor in_;
    // Held by reference, so the caller's limits must outlive the reader; Read guarantees this by
    // keeping the reader local.
    const Limits& limits_;
    Document document_;
    std::vector<Frame> stack_;
    std::vector<PendingReference> references_;
    std::vector<PendingLibrary> libraries_;
    std::size_t values_ = 0;
};

}  // namespace

// Standard library exceptions and read failures both come back as errors in the result. Only a
// ReadFailure carries a position of its own; the other two report offset 0 and no record name. The
// bad_alloc handler must stay ahead of the std::exception one, which would otherwise catch it
// first.
Result<Document> Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    try {
        StreamReader reader(bytes, limits);
        return reader.Run();
    } catch (const ReadFailure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        return Error{0, "", "out of memory while reading the stream"};
    } catch (const std::exception& error) {
        return Error{0, "", std::string("the stream could not be read: ") + error.what()};
    }
}

}  // namespace host::nrbf
