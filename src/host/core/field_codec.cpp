/*
 * Converts between stored field values and rotations, colours, cells and object links. A decoder
 * that cannot read its input returns the result of ctx.Fail with a message. Rotations and numeric
 * colours share DecodeFloats, which accepts a list in fixed order or a record keyed by component
 * name.
 */
#include "host/core/field_codec.h"

#include <cstdio>

namespace host {

namespace detail {

// `names` must hold `count` entries. A failure partway leaves `out` partly written, which is why
// the decoders below read into local arrays first.
bool DecodeFloats(const FieldValue& v, float* out, int count, const char* const* names, DecodeContext& ctx) {
    std::string expected = "expected a list of " + std::to_string(count) + " numbers";
    if (v.IsList()) {
        const auto& list = v.AsList();
        if (static_cast<int>(list.size()) != count) {
            return ctx.Fail(expected + ", got " + std::to_string(list.size()));
        }
        for (int i = 0; i < count; ++i) {
            if (!list[i].IsNumber())
                return ctx.Fail(expected + ", item " + std::to_string(i) + " is " + list[i].KindName());
            out[i] = static_cast<float>(list[i].AsNumber());
        }
        return true;
    }
    if (v.IsRecord()) {
        // A record may leave components out: {y: 2} read as x, y, z gives 0, 2, 0. Unknown keys
        // are refused, so a misspelt name does not silently become 0.
        for (int i = 0; i < count; ++i)
            out[i] = 0.0f;
        for (const auto& [key, item] : v.AsRecord()) {
            int index = -1;
            for (int i = 0; i < count; ++i) {
                if (key == names[i])
                    index = i;
            }
            if (index < 0)
                return ctx.Fail("unknown component '" + key + "'");
            if (!item.IsNumber())
                return ctx.Fail("component '" + key + "' is " + item.KindName());
            out[index] = static_cast<float>(item.AsNumber());
        }
        return true;
    }
    return ctx.Fail(expected + ", got " + v.KindName());
}

bool ResolveLink(const FieldValue& v, GameObject*& out, DecodeContext& ctx) {
    if (v.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!v.IsLink())
        return ctx.Fail(std::string("expected an object reference, got ") + v.KindName());
    const ObjectLink& link = v.AsLink();
    // Without a resolver the object pointer held in the link is used directly, even if it is null.
    if (!ctx.links) {
        out = link.object;
        return true;
    }
    std::string error;
    out = ctx.links->Resolve(link, error);
    // A null result counts as a failure only when the resolver gave an error text; otherwise the
    // reference decodes to null.
    if (!out && !error.empty())
        return ctx.Fail(error);
    return true;
}

}  // namespace detail

FieldValue FieldCodec<Quat>::Encode(const Quat& q) {
    return FieldValue::List{FieldValue(q.x), FieldValue(q.y), FieldValue(q.z), FieldValue(q.w)};
}

bool FieldCodec<Quat>::Decode(const FieldValue& v, Quat& out, DecodeContext& ctx) {
    // Only a list of three is read as Euler angles; a record goes on to the quaternion branch,
    // whatever keys it has.
    if (v.IsList() && v.AsList().size() == 3) {
        Vec3 euler;
        static const char* const names[] = {"x", "y", "z"};
        if (!detail::DecodeFloats(v, &euler[0], 3, names, ctx))
            return false;
        out = Euler(euler);
        return true;
    }
    float xyzw[4];
    static const char* const names[] = {"x", "y", "z", "w"};
    if (!detail::DecodeFloats(v, xyzw, 4, names, ctx)) {
        return ctx.Fail("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    }
    // The stored order puts w last while the constructor takes it first: [0, 0, 0, 1] becomes
    // Quat(1, 0, 0, 0). Normalizing lets hand-written values be of other than unit length.
    out = glm::normalize(Quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]));
    return true;
}

FieldValue FieldCodec<Color>::Encode(const Color& c) {
    return FieldValue::List{FieldValue(c.r), FieldValue(c.g), FieldValue(c.b), FieldValue(c.a)};
}

bool FieldCodec<Color>::Decode(const FieldValue& v, Color& out, DecodeContext& ctx) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        // The length is tested as well because %2x also accepts a single digit: "#12345" would
        // otherwise pass as 12, 34, 5.
        if (s.size() == 7 && s[0] == '#')
            ok = std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#')
            ok = std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!ok)
            return ctx.Fail("expected a colour like \"#ff8800\" or \"#ff8800cc\", got \"" + s + "\"");
        // Each byte is scaled to 0..1, so "#ff8800" gives 1, about 0.533, and 0.
        out = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (v.IsList() && v.AsList().size() == 3) {
        float rgb[3];
        static const char* const names[] = {"r", "g", "b"};
        if (!detail::DecodeFloats(v, rgb, 3, names, ctx))
            return false;
        out = Color{rgb[0], rgb[1], rgb[2], 1.0f};
        return true;
    }
    float rgba[4];
    static const char* const names[] = {"r", "g", "b", "a"};
    if (!detail::DecodeFloats(v, rgba, 4, names, ctx))
        return ctx.Fail("expected a colour [r, g, b] or [r, g, b, a]");
    out = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

bool FieldCodec<Int2>::Decode(const FieldValue& v, Int2& out, DecodeContext& ctx) {
    // The order of the tests matters: the items are looked at only once the value is known to be a
    // list of two.
    if (!v.IsList() || v.AsList().size() != 2 || !v.AsList()[0].IsInteger() || !v.AsList()[1].IsInteger()) {
        return ctx.Fail(std::string("expected a cell [x, y] of two integers, got ") + v.KindName());
    }
    int64_t x = v.AsList()[0].AsInteger();
    int64_t y = v.AsList()[1].AsInteger();
    // Checked before the cast, which would otherwise wrap: 4294967297 would turn into cell
    // coordinate 1.
    if (!std::in_range<int32_t>(x) || !std::in_range<int32_t>(y))
        return ctx.Fail("cell coordinate out of range");
    out = Int2(static_cast<int32_t>(x), static_cast<int32_t>(y));
    return true;
}

}  // namespace host
