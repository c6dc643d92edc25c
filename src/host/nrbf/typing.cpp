/*
 * Decides which objects may stand for a declared slot, and words the types, objects and positions
 * that error messages name. Holds is the rule itself; ValuePrimitiveType turns a raw type byte
 * into a checked type, and MinimumSize gives that type's lower bound in the stream. Nothing here
 * keeps state or changes the document.
 */
#include "host/nrbf/typing.h"

namespace host::nrbf::detail {

std::string Describe(Slot slot) {
    switch (slot.type) {
        case BinaryType::Primitive:
            return std::string(Name(slot.primitive));
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray of " + std::string(Name(slot.primitive));
        default:
            return std::string(Name(slot.type));
    }
}

std::string Describe(const Document& document, const Object& object) {
    if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
        // The index is checked first so that an object whose layout is not in the document still
        // gets a description.
        if (cls->layout < document.Layouts().size()) {
            return "class '" + document.Layouts()[cls->layout].name + "'";
        }
        return "a class";
    }
    if (std::holds_alternative<StringObject>(object.body)) {
        return "a string";
    }
    if (const auto* array = std::get_if<PrimitiveArray>(&object.body)) {
        return "an ArraySinglePrimitive of " + std::string(Name(array->elementType));
    }
    // ObjectArray is the one alternative left, so this get cannot throw.
    switch (std::get<ObjectArray>(object.body).record) {
        case ArrayRecord::SingleObject:
            return "an ArraySingleObject";
        case ArrayRecord::SingleString:
            return "an ArraySingleString";
        case ArrayRecord::Binary:
            break;
    }
    return "a BinaryArray";
}

// Compares kinds of record only: class names and libraries are not looked at, so a true result
// does not mean the declared class matches.
bool Holds(Slot slot, const Object& object) {
    const auto* array = std::get_if<ObjectArray>(&object.body);
    const auto* primitives = std::get_if<PrimitiveArray>(&object.body);
    switch (slot.type) {
        // Primitive slots hold bare bytes, so no object can stand for one.
        case BinaryType::Primitive:
            return false;
        case BinaryType::String:
            return std::holds_alternative<StringObject>(object.body);
        case BinaryType::Object:
            return true;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // Array members are declared as classes named "T[]".
            return !std::holds_alternative<StringObject>(object.body);
        // A BinaryArray passes for ObjectArray and StringArray alike; just the opposite single
        // form is refused.
        case BinaryType::ObjectArray:
            return array && array->record != ArrayRecord::SingleString;
        case BinaryType::StringArray:
            return array && array->record != ArrayRecord::SingleObject;
        case BinaryType::PrimitiveArray:
            // A primitive array comes in two shapes: ArraySinglePrimitive, or a BinaryArray with
            // bare primitive elements. Both must match the slot's type exactly, so Int32 elements
            // do not fit a UInt32 slot.
            if (primitives) {
                return primitives->elementType == slot.primitive;
            }
            return array && array->record == ArrayRecord::Binary &&
                   array->elementType.binaryType == BinaryType::Primitive &&
                   array->elementType.primitiveType == slot.primitive;
    }
    return false;
}

std::optional<PrimitiveType> ValuePrimitiveType(std::uint8_t raw) {
    // 4 has no enumerator, and 17 and 18 are Null and String. Testing before the cast keeps later
    // switches to known types: 8 gives Int32, 17 gives nullopt.
    if (raw == 0 || raw == 4 || raw > 16) {
        return std::nullopt;
    }
    return static_cast<PrimitiveType>(raw);
}

// A lower bound, not the exact size: 1000 Int64 values need at least 8000 bytes, so a larger count
// than the remaining bytes allow can be refused before memory is set aside.
std::size_t MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Decimal:  // a length byte and at least one digit
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Boolean, Byte and SByte take one byte; a Char takes one or more, being UTF-8.
        default:
            return 1;
    }
}

std::string DescribePosition(const Document& document, const Object& holder, std::size_t position) {
    if (const auto* cls = std::get_if<ClassObject>(&holder.body)) {
        if (cls->layout < document.Layouts().size()) {
            const ClassLayout& layout = document.Layouts()[cls->layout];
            if (position < layout.members.size()) {
                return "member '" + layout.members[position].name + "' of class '" + layout.name + "'";
            }
        }
        return "member " + std::to_string(position) + " of a class";
    }
    return "element " + std::to_string(position) + " of the array";
}

}  // namespace host::nrbf::detail
