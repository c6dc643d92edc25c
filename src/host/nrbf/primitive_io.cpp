/*
 * Converts single primitive values between stream bytes and Primitive variants, with no record or
 * type tag around them. ReadPrimitive picks the format from the type its caller already knows,
 * while WritePrimitive picks it from the alternative the variant holds. Both apply the same rules
 * to Char, Decimal and DateTime: reading reports a breach through the cursor, writing returns the
 * reason as text before a byte goes out.
 */
#include "host/nrbf/primitive_io.h"

#include <type_traits>

#include "host/nrbf/encoding.h"

namespace host::nrbf::detail {
namespace {

constexpr std::int32_t kMaxDecimalText = 64;

// Names the variant alternative explicitly, so a narrow type such as int8_t is stored as itself
// instead of depending on which numeric alternative a conversion would choose.
template <class T>
Primitive Fixed(Cursor& in, std::string_view what) {
    return Primitive{std::in_place_type<T>, in.Fixed<T>(what)};
}

}  // namespace

Primitive ReadPrimitive(Cursor& in, PrimitiveType type) {
    std::size_t at = in.Offset();
    switch (type) {
        case PrimitiveType::Boolean:
            // Any nonzero byte reads as true, but writing emits only 0 or 1, so a byte of 5 comes
            // back as 1 after a round trip.
            return in.U8("a Boolean value") != 0;
        case PrimitiveType::Byte:
            return Primitive{std::in_place_type<std::uint8_t>, in.U8("a Byte value")};
        case PrimitiveType::SByte:
            return Fixed<std::int8_t>(in, "an SByte value");
        case PrimitiveType::Char: {
            std::uint8_t lead = in.U8("a Char value");
            // The lead byte decides how many more bytes belong to the value. For E2 82 AC the
            // length is 3, so two further bytes are fetched and the unit is U+20AC. A lead byte
            // with no positive length skips decoding and fails below.
            int length = CharSequenceLength(lead);
            std::string bytes(1, static_cast<char>(lead));
            if (length > 1) {
                bytes += in.Bytes(static_cast<std::size_t>(length - 1), "a Char value");
            }
            std::optional<char16_t> unit = length > 0 ? DecodeChar(bytes) : std::nullopt;
            if (!unit) {
                in.Fail(at, "a Char value is not the UTF-8 form of one UTF-16 unit");
            }
            return *unit;
        }
        case PrimitiveType::Decimal: {
            std::string text = in.LengthPrefixed("a Decimal value", kMaxDecimalText);
            if (!IsDecimalText(text)) {
                in.Fail(at, "'" + text + "' is not a Decimal value");
            }
            return Decimal{std::move(text)};
        }
        case PrimitiveType::Double:
            return Fixed<double>(in, "a Double value");
        case PrimitiveType::Int16:
            return Fixed<std::int16_t>(in, "an Int16 value");
        case PrimitiveType::Int32:
            return Fixed<std::int32_t>(in, "an Int32 value");
        case PrimitiveType::Int64:
            return Fixed<std::int64_t>(in, "an Int64 value");
        case PrimitiveType::Single:
            return Fixed<float>(in, "a Single value");
        case PrimitiveType::TimeSpan:
            return TimeSpan{in.Fixed<std::int64_t>("a TimeSpan value")};
        case PrimitiveType::DateTime: {
            DateTime value{in.Fixed<std::uint64_t>("a DateTime value")};
            // Only the tick count is range-checked; the full 64-bit raw value is what gets stored,
            // and WritePrimitive writes that raw value back.
            if (value.Ticks() > kMaxDateTimeTicks) {
                in.Fail(at, "DateTime ticks " + std::to_string(value.Ticks()) + " are past the year 9999");
            }
            return value;
        }
        case PrimitiveType::UInt16:
            return Fixed<std::uint16_t>(in, "a UInt16 value");
        case PrimitiveType::UInt32:
            return Fixed<std::uint32_t>(in, "a UInt32 value");
        case PrimitiveType::UInt64:
            return Fixed<std::uint64_t>(in, "a UInt64 value");
        // These two have no bare form, so they leave the switch and fail at the starting offset
        // with nothing consumed.
        case PrimitiveType::Null:
        case PrimitiveType::String:
            break;
    }
    in.Fail(at, "no value has primitive type " + std::string(Name(type)));
}

std::optional<std::string> WritePrimitive(Output& out, const Primitive& value) {
    return std::visit(
        [&](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out.U8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, char16_t>) {
                std::optional<std::string> bytes = EncodeChar(v);
                // Tested before the first U8 call, which is what keeps the output unchanged on
                // failure. Decimal and DateTime below follow the same order.
                if (!bytes) {
                    return "a Char value is a lone surrogate";
                }
                for (char c : *bytes) {
                    out.U8(static_cast<std::uint8_t>(c));
                }
            } else if constexpr (std::is_same_v<T, Decimal>) {
                if (!IsDecimalText(v.text)) {
                    return "'" + v.text + "' is not a Decimal value";
                }
                out.LengthPrefixed(v.text);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                out.Fixed(v.ticks);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                if (v.Ticks() > kMaxDateTimeTicks) {
                    return "DateTime ticks " + std::to_string(v.Ticks()) + " are past the year 9999";
                }
                out.Fixed(v.raw);
            } else {
                out.Fixed(v);
            }
            return std::nullopt;
        },
        value);
}

}  // namespace host::nrbf::detail
