/*
 * Turns animation curves into field values and back, accepting both the short list forms and the
 * named record forms. Decoding descends from curve to key list to key to number, and on the way
 * back up a failure gets field names and key indexes put in front of the message in the context. A
 * curve is built in a local and handed to the caller only when all of it has decoded.
 */
#include "animation/curve_field.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace host {

namespace {

constexpr std::array<std::pair<std::string_view, WrapMode>, 3> kWrapNames = {{
    {"Clamp", WrapMode::Clamp},
    {"Loop", WrapMode::Loop},
    {"PingPong", WrapMode::PingPong},
}};

// A mode outside the table is written as Clamp, so the result is a name that DecodeWrap accepts.
std::string WrapName(WrapMode mode) {
    for (const auto& [name, value] : kWrapNames) {
        if (value == mode)
            return std::string(name);
    }
    return "Clamp";
}

// Names must match the table exactly, case included. A value that is no string and an unknown name
// end in the same message, with out unchanged.
bool DecodeWrap(const FieldValue& value, WrapMode& out, DecodeContext& ctx) {
    if (value.IsString()) {
        for (const auto& [name, mode] : kWrapNames) {
            if (name == value.AsString()) {
                out = mode;
                return true;
            }
        }
    }
    return ctx.Fail("expected Clamp, Loop or PingPong");
}

bool Number(const FieldValue& value, float& out, DecodeContext& ctx) {
    if (!value.IsNumber())
        return ctx.Fail(std::string("expected a number, got ") + value.KindName());
    out = static_cast<float>(value.AsNumber());
    return true;
}

// A two-item list or a record without tangents leaves the tangents at the Keyframe defaults. The
// key may be partly written when decoding fails, so callers must drop it then.
bool DecodeKey(const FieldValue& value, Keyframe& key, DecodeContext& ctx) {
    if (value.IsList()) {
        const auto& items = value.AsList();
        if (items.size() != 2 && items.size() != 4)
            return ctx.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        float* targets[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (size_t i = 0; i < items.size(); ++i) {
            if (!Number(items[i], *targets[i], ctx))
                return false;
        }
    } else if (value.IsRecord()) {
        for (const auto& [name, item] : value.AsRecord()) {
            float* target = name == "time"         ? &key.time
                            : name == "value"      ? &key.value
                            : name == "inTangent"  ? &key.inTangent
                            : name == "outTangent" ? &key.outTangent
                                                   : nullptr;
            if (!target)
                return ctx.Fail("unknown key field '" + name + "'");
            if (!Number(item, *target, ctx))
                return ctx.Fail("'" + name + "': " + ctx.error);
        }
        if (!value.AsRecord().contains("time") || !value.AsRecord().contains("value"))
            return ctx.Fail("a key needs \"time\" and \"value\"");
    } else {
        return ctx.Fail(std::string("expected a key, got ") + value.KindName());
    }
    // Also catches numbers that became infinite when narrowed to float. Tangents are not tested,
    // so an infinite tangent passes.
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
        return ctx.Fail("a key's time and value must be finite");
    return true;
}

// Adds to the curve it is given, so callers pass a new one. With [[0, 1], [0, 2]] the second key
// is turned down and the message starts with "key 1", counting from zero.
bool DecodeKeys(const FieldValue& value, AnimationCurve& curve, DecodeContext& ctx) {
    if (!value.IsList())
        return ctx.Fail(std::string("\"keys\" must be a list, got ") + value.KindName());
    for (size_t i = 0; i < value.AsList().size(); ++i) {
        Keyframe key;
        if (!DecodeKey(value.AsList()[i], key, ctx))
            return ctx.Fail("key " + std::to_string(i) + ": " + ctx.error);
        if (curve.AddKey(key) < 0)
            return ctx.Fail("key " + std::to_string(i) + ": a second key at time " +
                            std::to_string(key.time));
    }
    return true;
}

}  // namespace

// Writes the four-number key form and both wrap modes every time, even at their defaults. Float to
// double is exact, so narrowing in Number gives the same floats back.
FieldValue FieldCodec<AnimationCurve>::Encode(const AnimationCurve& curve) {
    FieldValue::List keys;
    for (const Keyframe& k : curve.keys()) {
        keys.push_back(FieldValue::List{FieldValue(double(k.time)), FieldValue(double(k.value)),
                                        FieldValue(double(k.inTangent)), FieldValue(double(k.outTangent))});
    }
    FieldValue::Record record;
    record["keys"] = keys;
    record["preWrapMode"] = WrapName(curve.preWrapMode);
    record["postWrapMode"] = WrapName(curve.postWrapMode);
    return record;
}

bool FieldCodec<AnimationCurve>::Decode(const FieldValue& value, AnimationCurve& out, DecodeContext& ctx) {
    // Fields missing from a record keep what a new AnimationCurve has; a record without "keys" is
    // accepted.
    AnimationCurve curve;
    if (value.IsList()) {
        if (!DecodeKeys(value, curve, ctx))
            return false;
        out = std::move(curve);
        return true;
    }
    if (!value.IsRecord())
        return ctx.Fail(std::string("expected a curve, got ") + value.KindName());
    for (const auto& [name, item] : value.AsRecord()) {
        bool ok = false;
        if (name == "keys") {
            ok = DecodeKeys(item, curve, ctx);
        } else if (name == "preWrapMode") {
            ok = DecodeWrap(item, curve.preWrapMode, ctx);
        } else if (name == "postWrapMode") {
            ok = DecodeWrap(item, curve.postWrapMode, ctx);
        } else {
            return ctx.Fail("unknown curve field '" + name + "'");
        }
        if (!ok)
            return ctx.Fail("'" + name + "': " + ctx.error);
    }
    out = std::move(curve);
    return true;
}

}  // namespace host
