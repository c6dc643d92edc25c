/*
 * Turns a Document into a byte stream by walking its objects depth first with a stack of its own
 * instead of recursion. Run writes the header and passes each top-level object to WriteObject,
 * which emits the start of its record and, if the object holds values, pushes a frame. Drain then
 * writes the values of the topmost frame one by one; an inline object puts a new frame on top, so
 * its values come out before its holder's next one. Checks run along the way, and the ones that
 * need the whole walk run at the end. A failed check throws WriteFailure, which Write turns into
 * an Error, so no partial stream is returned.
 */
#include "host/nrbf/writer.h"

#include <bit>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <unordered_set>

#include "host/nrbf/encoding.h"
#include "host/nrbf/graph.h"
#include "host/nrbf/output.h"
#include "host/nrbf/primitive_io.h"
#include "host/nrbf/typing.h"

static_assert(std::endian::native == std::endian::little, "the writer copies values as little-endian fields");

namespace host::nrbf {
namespace {

using detail::Slot;

// Carries an Error from a failed check up to Write. It does not derive from std::exception, so
// Write needs a separate handler for it.
struct WriteFailure {
    Error error;
};

// An object whose values are still to be written.
struct Frame {
    ObjectIndex object = 0;
    // Index of the next value to write; the object is finished when this equals its number of
    // values.
    std::size_t position = 0;
};

// What CheckReferences needs after the walk: who holds the reference, the type declared at that
// place, and the offset to report if the target is wrong.
struct WrittenReference {
    ObjectIndex holder = 0;
    std::size_t position = 0;
    std::int32_t id = 0;
    std::size_t offset = 0;
    Slot slot;
};

class StreamWriter {
public:
    // Both vectors are sized once, to be indexed by object and by layout. The document is kept by
    // reference, so it must outlive the writer and stay unchanged while it runs.
    explicit StreamWriter(const Document& document)
        : document_(document),
          written_(document.Objects().size(), false),
          layoutOwners_(document.Layouts().size()) {}

    std::vector<std::uint8_t> Run() {
        record_ = "SerializedStreamHeader";
        // A root id of 0 is let through without a lookup; any other id must belong to an object.
        if (document_.RootId() != 0 && !document_.Find(document_.RootId())) {
            Fail("root object " + std::to_string(document_.RootId()) + " is not in the document");
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        out_.I32(document_.RootId());
        out_.I32(document_.HeaderId());
        out_.I32(1);
        out_.I32(0);
        for (ObjectIndex index : document_.TopLevel()) {
            // A top-level object stands in no value, so there is no declared type to hold it
            // against. Draining before the next one starts keeps its values directly behind its
            // own record.
            WriteObject(index, std::nullopt);
            Drain();
        }
        // Libraries that no record asked for are written here, so they are not lost; those already
        // out are skipped.
        for (const Library& library : document_.Libraries()) {
            EnsureLibrary(library.id);
        }
        // Both checks need the finished walk: the first reads the flags set by WriteObject, the
        // second the list gathered by Drain.
        CheckEveryObjectWritten();
        CheckReferences();
        record_ = "MessageEnd";
        out_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return out_.Take();
    }

private:
    // Reports the current output offset and the record named in record_, so record_ must be set
    // before a check that can fail. A check made before a record's first byte gives the place
    // where that record would have begun.
    [[noreturn]] void Fail(std::string message) const {
        throw WriteFailure{Error{out_.Offset(), record_, std::move(message)}};
    }

    void Text(std::string_view text, std::string_view what) {
        // The limit is that of a signed 32-bit length.
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail(std::string(what) + " is longer than 2147483647 bytes");
        }
        if (detail::FindInvalidUtf8(text)) {
            Fail(std::string(what) + " is not valid UTF-8");
        }
        out_.LengthPrefixed(text);
    }

    // Writes a library record the first time its id is needed. It emits a whole record, so callers
    // must call it before the first byte of their own record; called later, it would land in the
    // middle of that record.
    void EnsureLibrary(std::int32_t id) {
        if (writtenLibraries_.contains(id)) {
            return;
        }
        const Library* library = document_.FindLibrary(id);
        if (library == nullptr) {
            Fail("library " + std::to_string(id) + " is not in the document");
        }
        // Errors inside the library record should name it, while the caller's later errors should
        // name the caller's record, so the outer name is put aside and restored. The
        // missing-library error above still names the record that asked for it.
        std::string outer = std::move(record_);
        record_ = "BinaryLibrary";
        out_.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.I32(id);
        Text(library->name, "the library name");
        writtenLibraries_.insert(id);
        record_ = std::move(outer);
    }

    void EnsureLibraries(const TypeInfo& type) {
        // Class is the one type whose additional info carries a library id; see
        // WriteAdditionalInfo.
        if (type.binaryType == BinaryType::Class) {
            EnsureLibrary(type.libraryId);
        }
    }

    // Writes the start of an object's record. Strings and primitive arrays are complete on return,
    // while class objects and object arrays leave their values to Drain through Push. The slot is
    // the declared type of the value the object stands in, empty for a top-level object.
    void WriteObject(ObjectIndex index, std::optional<Slot> slot) {
        // The index can come straight from an Inline value, so it is checked before it is used for
        // a lookup.
        if (index >= written_.size()) {
            Fail("inline object index " + std::to_string(index) + " is not in the document");
        }
        const Object& object = document_.At(index);
        // A provisional name for errors, replaced once the record kind is chosen below.
        record_ = std::string(Name(document_.OriginOf(index).record));
        if (written_[index]) {
            Fail("object " + std::to_string(object.id) +
                 " is written twice; an inline object stands in one value");
        }
        // Set before any value is written, so an object that contains itself inline, directly or
        // through others, fails at its second visit instead of looping forever.
        written_[index] = true;
        if (slot && !detail::Holds(*slot, object)) {
            Fail(detail::Describe(document_, object) + " cannot stand for a value declared " +
                 detail::Describe(*slot));
        }
        if (object.id == 0) {
            Fail("object id 0 is not allowed");
        }
        if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
            WriteClass(index, object.id, *cls);
        } else if (const auto* text = std::get_if<StringObject>(&object.body)) {
            record_ = "BinaryObjectString";
            out_.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            out_.I32(object.id);
            Text(text->value, "the string value");
        } else if (const auto* primitives = std::get_if<PrimitiveArray>(&object.body)) {
            WritePrimitiveArray(object.id, *primitives);
        } else {
            WriteObjectArray(index, object.id, std::get<ObjectArray>(object.body));
        }
    }

    // The first object of a layout writes the full description and becomes its owner; later ones
    // name the owner's id instead. If objects 4 and 9 share a layout and 4 comes first, 9 is
    // written as ClassWithId with the ids 9 and 4.
    void WriteClass(ObjectIndex index, std::int32_t id, const ClassObject& cls) {
        if (cls.layout >= document_.Layouts().size()) {
            Fail("class layout " + std::to_string(cls.layout) + " is not in the document");
        }
        const ClassLayout& layout = document_.Layouts()[cls.layout];
        // Drain uses a value's position as the index of its member, so the two counts must agree.
        if (cls.values.size() != layout.members.size()) {
            Fail("class '" + layout.name + "' has " + std::to_string(layout.members.size()) +
                 " members but " + std::to_string(cls.values.size()) + " values");
        }
        std::optional<std::int32_t>& owner = layoutOwners_[cls.layout];
        if (owner) {
            record_ = "ClassWithId";
            out_.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out_.I32(id);
            out_.I32(*owner);
        } else {
            WriteLayout(id, layout);
            // Recorded only after the layout is written, since a later ClassWithId relies on that
            // description standing earlier in the stream.
            owner = id;
        }
        Push(index, cls.values.size());
    }

    // Works in two stages: all type checks and library records come first, then the record itself.
    // The order matters because EnsureLibrary writes to the same output.
    void WriteLayout(std::int32_t id, const ClassLayout& layout) {
        record_ = layout.IsSystem() ? "SystemClassWithMembersAndTypes" : "ClassWithMembersAndTypes";
        if (layout.libraryId) {
            EnsureLibrary(*layout.libraryId);
        }
        // The views point into the layout's own strings, which outlive this set.
        std::unordered_set<std::string_view> names;
        for (const MemberInfo& member : layout.members) {
            if (!names.insert(member.name).second) {
                Fail("member name '" + member.name + "' appears twice in class '" + layout.name + "'");
            }
            CheckType(member.type, "member '" + member.name + "' of class '" + layout.name + "'");
            EnsureLibraries(member.type);
        }
        if (layout.members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("class '" + layout.name + "' has too many members");
        }
        out_.U8(static_cast<std::uint8_t>(layout.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                                            : RecordType::ClassWithMembersAndTypes));
        out_.I32(id);
        Text(layout.name, "the class name");
        out_.I32(static_cast<std::int32_t>(layout.members.size()));
        // Names, type bytes and additional info go out as three separate runs, not member by
        // member. An Int32 member followed by a String member gives two names, two type bytes and
        // then one primitive type byte, as String adds nothing.
        for (const MemberInfo& member : layout.members) {
            Text(member.name, "a member name");
        }
        for (const MemberInfo& member : layout.members) {
            out_.U8(static_cast<std::uint8_t>(member.type.binaryType));
        }
        for (const MemberInfo& member : layout.members) {
            WriteAdditionalInfo(member.type);
        }
        // The id closes the record; the library itself was written at the top of this method.
        if (layout.libraryId) {
            out_.I32(*layout.libraryId);
        }
    }

    // Must run before the type is written, as WriteAdditionalInfo takes it as it is. The first
    // test catches enum values outside the range 0 to 7, which a cast can produce.
    void CheckType(const TypeInfo& type, const std::string& what) {
        if (static_cast<std::uint8_t>(type.binaryType) > 7) {
            Fail(what + " has no valid binary type");
        }
        bool primitive =
            type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::PrimitiveArray;
        // The primitive type has a meaning only for these two binary types, so it is ignored for
        // the others.
        if (primitive && !detail::ValuePrimitiveType(static_cast<std::uint8_t>(type.primitiveType))) {
            Fail(what + " is declared with primitive type " + std::string(Name(type.primitiveType)) +
                 ", which no value can have");
        }
    }

    void WriteAdditionalInfo(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.U8(static_cast<std::uint8_t>(type.primitiveType));
                break;
            case BinaryType::SystemClass:
                Text(type.className, "a member class name");
                break;
            case BinaryType::Class:
                Text(type.className, "a member class name");
                out_.I32(type.libraryId);
                break;
            // The remaining types are fully described by their type byte.
            default:
                break;
        }
    }

    // Narrows a size to the signed 32-bit count used in the stream, failing instead of wrapping.
    std::int32_t Count(std::size_t count, std::string_view what) const {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail(std::string(what) + " exceeds 2147483647");
        }
        return static_cast<std::int32_t>(count);
    }

    // Writes the whole array at once, without a frame, because its elements are plain values that
    // cannot contain other objects.
    void WritePrimitiveArray(std::int32_t id, const PrimitiveArray& array) {
        record_ = "ArraySinglePrimitive";
        if (!detail::ValuePrimitiveType(static_cast<std::uint8_t>(array.elementType))) {
            Fail("no array element can have primitive type " + std::string(Name(array.elementType)));
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        out_.I32(id);
        out_.I32(Count(array.values.size(), "the array length"));
        out_.U8(static_cast<std::uint8_t>(array.elementType));
        for (std::size_t i = 0; i < array.values.size(); ++i) {
            // Elements carry no type of their own in the stream, so one of another type would be
            // read as the declared one and could shift everything after it.
            if (TypeOf(array.values[i]) != array.elementType) {
                Fail("element " + std::to_string(i) + " is " + std::string(Name(TypeOf(array.values[i]))) +
                     " in an array of " + std::string(Name(array.elementType)));
            }
            WritePrimitive(array.values[i]);
        }
    }

    void WriteObjectArray(ObjectIndex index, std::int32_t id, const ObjectArray& array) {
        // The product is checked after each factor, so it is at most 2147483647 before the next
        // multiplication and cannot overflow 64 bits. Lengths 3 and 4 give 12 and need exactly 12
        // elements; a length of 0 needs none.
        std::uint64_t total = 1;
        for (std::int32_t length : array.lengths) {
            if (length < 0) {
                Fail("array length " + std::to_string(length) + " is negative");
            }
            total *= static_cast<std::uint64_t>(length);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail("the array holds more than 2147483647 elements");
            }
        }
        // With no lengths the total would stay 1 and match an array of one element, so that case
        // is tested separately.
        if (array.lengths.empty() || total != array.elements.size()) {
            Fail("the array lengths do not multiply to its " + std::to_string(array.elements.size()) +
                 " elements");
        }
        switch (array.record) {
            case ArrayRecord::SingleObject:
            case ArrayRecord::SingleString: {
                bool strings = array.record == ArrayRecord::SingleString;
                record_ = strings ? "ArraySingleString" : "ArraySingleObject";
                TypeInfo expected = strings ? TypeInfo::String() : TypeInfo::Object();
                // These records store just an id and a length, so any other rank, array type or
                // element type would be lost.
                if (array.lengths.size() != 1 || array.arrayType != BinaryArrayType::Single ||
                    array.elementType != expected) {
                    Fail("a single array has one length and elements of type " +
                         std::string(Name(expected.binaryType)));
                }
                out_.U8(static_cast<std::uint8_t>(strings ? RecordType::ArraySingleString
                                                          : RecordType::ArraySingleObject));
                out_.I32(id);
                out_.I32(array.lengths[0]);
                break;
            }
            case ArrayRecord::Binary: {
                record_ = "BinaryArray";
                if (static_cast<std::uint8_t>(array.arrayType) > 2) {
                    Fail("unknown array type");
                }
                // Rank 0 was refused above, which leaves 1 to 32 for a rectangular array and
                // exactly 1 for the other kinds.
                if (array.lengths.size() > 32 ||
                    (array.arrayType != BinaryArrayType::Rectangular && array.lengths.size() != 1)) {
                    Fail("rank " + std::to_string(array.lengths.size()) + " does not suit the array type");
                }
                CheckType(array.elementType, "the array element type");
                // Has to precede the record's type byte, as in WriteLayout.
                EnsureLibraries(array.elementType);
                out_.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
                out_.I32(id);
                out_.U8(static_cast<std::uint8_t>(array.arrayType));
                out_.I32(static_cast<std::int32_t>(array.lengths.size()));
                for (std::int32_t length : array.lengths) {
                    out_.I32(length);
                }
                out_.U8(static_cast<std::uint8_t>(array.elementType.binaryType));
                WriteAdditionalInfo(array.elementType);
                break;
            }
        }
        Push(index, array.elements.size());
    }

    // An object without values is complete once the start of its record is written, so it gets no
    // frame.
    void Push(ObjectIndex index, std::size_t values) {
        if (values > 0) {
            stack_.push_back(Frame{index, 0});
        }
    }

    // Writes values until the stack is empty. Each pass handles one value, or one run of nulls, of
    // the topmost object and moves its position on. Deep nesting therefore grows the vector and
    // not the call stack.
    void Drain() {
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            const Object& holder = document_.At(frame.object);
            std::span<const Value> values = detail::ValuesOf(holder);
            if (frame.position == values.size()) {
                stack_.pop_back();
                continue;
            }
            // Set again on each pass, since the value before may have left the name of another
            // record here.
            record_ = std::string(Name(document_.OriginOf(frame.object).record));
            bool inArray = std::holds_alternative<ObjectArray>(holder.body);
            // All elements of an array share one declared type, while each class member has its
            // own.
            Slot slot = inArray ? detail::SlotOf(std::get<ObjectArray>(holder.body).elementType)
                                : detail::SlotOf(document_.LayoutOf(std::get<ClassObject>(holder.body))
                                                     .members[frame.position]
                                                     .type);
            std::size_t position = frame.position;
            const Value& value = values[position];
            // A value declared primitive is written bare, without a record type. This comes before
            // the other cases because the same Primitive in an Object slot needs a
            // MemberPrimitiveTyped record around it.
            if (slot.type == BinaryType::Primitive) {
                const auto* primitive = std::get_if<Primitive>(&value);
                if (primitive == nullptr || TypeOf(*primitive) != slot.primitive) {
                    Fail(detail::DescribePosition(document_, holder, position) + " must be a bare " +
                         std::string(Name(slot.primitive)));
                }
                WritePrimitive(*primitive);
                ++frame.position;
                continue;
            }
            if (std::holds_alternative<Null>(value)) {
                std::size_t run = 1;
                // Only array elements are merged; each null class member gets its own record. For
                // the elements A, null, null, null, B the run at position 1 is 3, and writing goes
                // on at position 4.
                while (inArray && position + run < values.size() &&
                       std::holds_alternative<Null>(values[position + run])) {
                    ++run;
                }
                WriteNulls(run);
                frame.position += run;
            } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
                // The boxed form names its own type, which fits only a value declared as Object.
                if (slot.type != BinaryType::Object) {
                    Fail(detail::DescribePosition(document_, holder, position) + " is declared " +
                         detail::Describe(slot) + " and cannot hold a boxed primitive");
                }
                record_ = "MemberPrimitiveTyped";
                out_.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
                out_.U8(static_cast<std::uint8_t>(TypeOf(*primitive)));
                WritePrimitive(*primitive);
                ++frame.position;
            } else if (const auto* reference = std::get_if<Reference>(&value)) {
                record_ = "MemberReference";
                if (reference->id <= 0) {
                    Fail(detail::DescribePosition(document_, holder, position) + " refers to id " +
                         std::to_string(reference->id) + "; only positive ids are referenced");
                }
                // The target may be written later in the stream, so the check waits for
                // CheckReferences. The offset is taken before the record type goes out and so
                // marks the start of this record.
                references_.push_back(
                    WrittenReference{frame.object, position, reference->id, out_.Offset(), slot});
                out_.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
                out_.I32(reference->id);
                ++frame.position;
            } else {
                ++frame.position;  // before WriteObject pushes and moves the stack
                WriteObject(std::get<Inline>(value).index, slot);
            }
        }
    }

    // Picks the shortest form for a run of at least 1: one byte for a single null, two bytes for 2
    // to 255, and five from 256 on, where the count no longer fits in a byte.
    void WriteNulls(std::size_t run) {
        if (run == 1) {
            record_ = "ObjectNull";
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (run < 256) {
            record_ = "ObjectNullMultiple256";
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            out_.U8(static_cast<std::uint8_t>(run));
        } else {
            record_ = "ObjectNullMultiple";
            out_.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            out_.I32(Count(run, "a run of nulls"));
        }
    }

    // Turns a problem reported by the encoder into a failure at the current offset and record.
    void WritePrimitive(const Primitive& value) {
        if (std::optional<std::string> problem = detail::WritePrimitive(out_, value)) {
            Fail(*problem);
        }
    }

    // Finds objects the walk never reached, including a group that is inline only within itself.
    void CheckEveryObjectWritten() {
        for (ObjectIndex index = 0; index < written_.size(); ++index) {
            if (!written_[index]) {
                record_ = std::string(Name(document_.OriginOf(index).record));
                Fail("object " + std::to_string(document_.At(index).id) +
                     " is neither a top-level record nor inline in a value");
            }
        }
    }

    // Checks that each reference has a target and that the target suits the declared type. It
    // throws directly, because Fail would report the end of the stream instead of the offset saved
    // with the reference.
    void CheckReferences() {
        for (const WrittenReference& reference : references_) {
            std::optional<ObjectIndex> target = document_.Find(reference.id);
            std::string where =
                detail::DescribePosition(document_, document_.At(reference.holder), reference.position);
            if (!target) {
                throw WriteFailure{Error{reference.offset, "MemberReference",
                                         where + " refers to object " + std::to_string(reference.id) +
                                             ", which is not in the document"}};
            }
            if (!detail::Holds(reference.slot, document_.At(*target))) {
                throw WriteFailure{Error{reference.offset, "MemberReference",
                                         where + " (declared " + detail::Describe(reference.slot) +
                                             ") refers to " +
                                             detail::Describe(document_, document_.At(*target))}};
            }
        }
    }

    const Document& document_;
    detail::Output out_;
    // Name of the record being written, used only in errors.
    std::string record_;
    // One flag for each object, by index.
    std::vector<bool> written_;
    std::vector<std::optional<std::int32_t>> layoutOwners_;  // the object whose record carries the layout
    std::unordered_set<std::int32_t> writtenLibraries_;
    // The last frame is the object being written; those below it wait for it to finish.
    std::vector<Frame> stack_;
    std::vector<WrittenReference> references_;
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const Document& document) {
    try {
        StreamWriter writer(document);
        return writer.Run();
    } catch (const WriteFailure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand before the general
        // one.
        return Error{0, "", "out of memory while writing the stream"};
    } catch (const std::exception& error) {
        return Error{0, "", std::string("the document could not be written: ") + error.what()};
    }
}

}  // namespace host::nrbf
