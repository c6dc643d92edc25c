#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "host/nrbf/document.h"
#include "host/nrbf/result.h"

// Whole-document checks that make a walk from any object finite (internal to host_nrbf).
namespace host::nrbf::detail {

// Where a MemberReference was read: its holder, the member or element position, the id, the offset.
struct ReferenceSite {
    ObjectIndex holder = 0;
    std::size_t position = 0;
    std::int32_t id = 0;
    std::size_t offset = 0;
};

// The values an object holds: class members or array elements; none for strings and primitive arrays.
std::span<const Value> ValuesOf(const Object& object);

// An error for a cycle anywhere in the document, or, unless `allowShared`, for a class or array held
// by two values. Every reference must already resolve. Uses an explicit stack.
std::optional<Error> CheckGraph(const Document& document, std::span<const ReferenceSite> references,
                                bool allowShared);

}  // namespace host::nrbf::detail
