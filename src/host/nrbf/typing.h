#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/nrbf/document.h"

// What a declared member or element type admits, shared by the reader and the writer (internal).
namespace host::nrbf::detail {

// The part of a TypeInfo that decides how a value is read: bare bytes or a record, and which records.
struct Slot {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
};

inline Slot SlotOf(const TypeInfo& type) {
    return {type.binaryType, type.primitiveType};
}

// "Int32", "String", "PrimitiveArray of Byte", "Class" ...
std::string Describe(Slot slot);
// "a string", "class 'LevelSlotInfo'", "an ArraySinglePrimitive of Int32" ...
std::string Describe(const Document& document, const Object& object);

// Whether an object may stand for a value of this slot, inline or through a reference.
bool Holds(Slot slot, const Object& object);

// A primitive type that a member, array or boxed value may carry (not Null or String); nullopt otherwise.
std::optional<PrimitiveType> ValuePrimitiveType(std::uint8_t raw);
// Fewest stream bytes one value of the type takes (so declared counts can be checked before reading).
std::size_t MinimumSize(PrimitiveType type);

// "member 'x' of class 'Y'" or "element 3 of the array".
std::string DescribePosition(const Document& document, const Object& holder, std::size_t position);

}  // namespace host::nrbf::detail
