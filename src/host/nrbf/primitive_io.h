#pragma once

#include <optional>
#include <string>

#include "host/nrbf/cursor.h"
#include "host/nrbf/output.h"
#include "host/nrbf/record.h"

// Bare primitive values on the wire, one rule set for reading and writing (internal to host_nrbf).
namespace host::nrbf::detail {

// One value of `type` (never Null or String); a Char must be one UTF-16 unit, a Decimal invariant
// text, a DateTime no later than the year 9999.
Primitive ReadPrimitive(Cursor& in, PrimitiveType type);

// Nullopt when written; otherwise why the value has no valid form, and nothing is written.
std::optional<std::string> WritePrimitive(Output& out, const Primitive& value);

}  // namespace host::nrbf::detail
