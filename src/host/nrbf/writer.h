#pragma once

#include <cstdint>
#include <vector>

#include "host/nrbf/document.h"
#include "host/nrbf/result.h"

namespace host::nrbf {

// Writes a Document as one stream: header, the TopLevel() objects in order with inline objects where
// their values stand, libraries just before the first record that needs them, MessageEnd. A class
// layout's first object gets the full record, later ones ClassWithId; runs of null array elements are
// merged. The document is checked as it is written (values against declared types, ids, libraries,
// every object written once), so the stream reads back to the same document. Never throws.
Result<std::vector<std::uint8_t>> Write(const Document& document);

}  // namespace host::nrbf
