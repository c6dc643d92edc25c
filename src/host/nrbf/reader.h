#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/nrbf/document.h"
#include "host/nrbf/result.h"

namespace host::nrbf {

// Bounds on what one stream may make the reader hold. The defaults are far above any save file and
// far below what would hurt the game.
struct Limits {
    std::size_t maxStreamBytes = std::size_t{16} << 20;  // up to and including MessageEnd
    std::int32_t maxStringBytes = 4 << 20;               // one string, in UTF-8 bytes
    std::int32_t maxMemberCount = 4096;                  // members of one class
    std::int32_t maxArrayLength = 1 << 20;               // elements of one array, all ranks
    std::size_t maxValues = std::size_t{1} << 21;        // member declarations, member values, array elements
    std::size_t maxObjects = std::size_t{1} << 20;       // objects and libraries
    std::size_t maxDepth = 64;                           // records nested inside one another's values
    bool allowSharedObjects = false;  // a class or array held by two values (strings may be)
};

// Reads one stream: header, records, MessageEnd; bytes after MessageEnd are ignored. On success every
// reference names an object of a kind its member allows, and no chain of values leads back to where it
// started. Never throws.
Result<Document> Read(std::span<const std::uint8_t> bytes, const Limits& limits = {});

}  // namespace host::nrbf
