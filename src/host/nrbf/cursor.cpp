/*
 * Reads a byte span front to back, keeping one position that moves only after a bounds check. Need
 * makes that check for U8, Bytes and Fixed, while LengthPrefixed builds on those reads and adds
 * its own limits. Failures leave through Fail as a thrown ReadFailure carrying the record name
 * last entered, so a record has to be entered before its fields are read for errors to name it.
 */
#include "host/nrbf/cursor.h"

#include <algorithm>
#include <bit>

#include "host/nrbf/encoding.h"
#include "host/nrbf/record.h"

// Fixed() copies raw bytes without swapping, so on a big-endian host the bytes 01 00 00 00 would
// read as 16777216 instead of 1.
static_assert(std::endian::native == std::endian::little,
              "the reader copies little-endian fields as they are");

namespace host::nrbf::detail {

Cursor::Cursor(std::span<const std::uint8_t> bytes, std::size_t limit)
    : data_(bytes.first(std::min(bytes.size(), limit))), clamped_(bytes.size() > limit) {}

void Cursor::EnterRecord(std::uint8_t recordType) {
    // The cast happens only for these values; 18 to 20 and those above 22 are named from the raw
    // number.
    if (recordType <= 17 || recordType == 21 || recordType == 22) {
        Enter(Name(static_cast<RecordType>(recordType)));
    } else {
        Enter(RecordName(recordType));
    }
}

void Cursor::Fail(std::size_t offset, std::string message) const {
    throw ReadFailure{Error{offset, record_, std::move(message)}};
}

void Cursor::Need(std::size_t count, std::string_view what) const {
    // Comparing with what is left, rather than adding to position_, keeps a huge count from
    // wrapping around.
    if (count <= Remaining()) {
        return;
    }
    std::string message = clamped_ ? "the stream passes the size limit of " + std::to_string(data_.size()) +
                                         " bytes inside " + std::string(what)
                                   : "the stream ends inside " + std::string(what);
    Fail(position_,
         message + " (" + std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) + " left)");
}

std::uint8_t Cursor::U8(std::string_view what) {
    Need(1, what);
    return data_[position_++];
}

std::string_view Cursor::Bytes(std::size_t count, std::string_view what) {
    Need(count, what);
    // The view points into the caller's buffer, so it lasts only as long as that buffer.
    std::string_view bytes(reinterpret_cast<const char*>(data_.data() + position_), count);
    position_ += count;
    return bytes;
}

std::string Cursor::LengthPrefixed(std::string_view what, std::int32_t maxBytes) {
    std::size_t start = position_;
    std::uint32_t length = 0;
    // Each byte gives seven bits, lowest group first, and its high bit says another follows: AC 02
    // is 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = U8(what);
        // The fifth byte may supply only bits 28 to 30, which keeps the length within a positive
        // Int32 and ends the loop.
        if (shift == 28) {
            if (byte > 0x07) {
                Fail(start, "the length of " + std::string(what) +
                                (byte & 0x80 ? " takes more than 5 bytes" : " exceeds 2147483647"));
            }
            length |= std::uint32_t{byte} << shift;
            break;
        }
        length |= std::uint32_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // A negative maxBytes counts as 0, so only an empty string passes.
    if (length > static_cast<std::uint32_t>(std::max(maxBytes, 0))) {
        Fail(start, "the length " + std::to_string(length) + " of " + std::string(what) +
                        " exceeds the limit " + std::to_string(maxBytes));
    }
    if (length > Remaining()) {
        // With clamped input Need throws here, blaming the size limit; otherwise the error points
        // at the length prefix.
        if (clamped_) {
            Need(length, what);
        }
        Fail(start, "the length " + std::to_string(length) + " of " + std::string(what) + " exceeds the " +
                        std::to_string(Remaining()) + " bytes left");
    }
    std::string_view bytes = Bytes(length, what);
    if (std::optional<std::size_t> bad = FindInvalidUtf8(bytes)) {
        // position_ is already past the text, so stepping back by length gives its first byte.
        Fail(position_ - length + *bad, std::string(what) + " is not valid UTF-8");
    }
    return std::string(bytes);
}

}  // namespace host::nrbf::detail
