#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/core/int2.h"

namespace annelid {

// Writes straight into a string that keeps its size between keys: only the
// bytes up to `Size()` belong to the key, so a record costs no resize (which
// would clear the bytes it is about to write) and no shrink afterwards.
class KeyWriter {
public:
    explicit KeyWriter(std::string& out) : out_(out) {}
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    size_t Size() const { return at_; }
    std::string_view Bytes() const { return {out_.data(), at_}; }
    // Makes room for `most` more bytes; the string only ever grows.
    void Reserve(size_t most) {
        if (at_ + most > out_.size())
            out_.resize(std::max(at_ + most, out_.size() * 2));
    }
    void Append(std::string_view bytes) {
        Reserve(bytes.size());
        std::copy(bytes.begin(), bytes.end(), out_.data() + at_);
        at_ += bytes.size();
    }

    // Zigzag varint: grid numbers are small, so most take one byte. The caller
    // has reserved kMostPerNumber bytes for it.
    void Put(int32_t value) {
        auto v = (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
        char* p = out_.data() + at_;
        while (v >= 0x80) {
            *p++ = static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<char>(v);
        at_ = static_cast<size_t>(p - out_.data());
    }
    void PutCell(host::Int2 cell) {
        Put(cell.x);
        Put(cell.y);
    }

    static constexpr size_t kMostPerNumber = 5;

private:
    std::string& out_;
    size_t at_ = 0;
};

// The flags of an entity's record in a key.
namespace key_flags {
constexpr int32_t kOnGrid = 1;
constexpr int32_t kDestroyed = 2;
constexpr int32_t kCompleted = 4;
// The cells are the ones it started with, so they are not written.
constexpr int32_t kStartShape = 8;
// A worm segment with a parent: the parent's cell follows.
constexpr int32_t kHasParent = 16;
}  // namespace key_flags

// One entity's record: flags, anchor, facing (absent for one that never
// turns), the cells unless it has its start shape, the parent's cell.
struct EntityRecord {
    int32_t flags = 0;
    host::Int2 position;
    std::optional<host::Int2> direction;
    std::span<const host::Int2> cells;
    host::Int2 parentPosition;
};

inline void PutEntityRecord(KeyWriter& key, const EntityRecord& record) {
    key.Reserve(KeyWriter::kMostPerNumber * (8 + 2 * record.cells.size()));
    key.Put(record.flags);
    key.PutCell(record.position);
    if (record.direction)
        key.PutCell(*record.direction);
    if (!(record.flags & key_flags::kStartShape)) {
        key.Put(static_cast<int32_t>(record.cells.size()));
        for (host::Int2 cell : record.cells)
            key.PutCell(cell);
    }
    if (record.flags & key_flags::kHasParent)
        key.PutCell(record.parentPosition);
}

}  // namespace annelid
