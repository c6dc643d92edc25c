#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/field_value.h"
#include "host/core/game_object.h"
#include "host/core/int2.h"
#include "host/core/life.h"
#include "host/core/math.h"

namespace host {

class Component;

// Finds the live object an authored link names: a path inside a template being
// instantiated, or the copy of an object inside a subtree being copied.
class ILinkResolver {
public:
    virtual ~ILinkResolver() = default;
    // nullptr (with `error` set) when the link names nothing; a null link is not an error.
    virtual GameObject* Resolve(const ObjectLink& link, std::string& error) const = 0;
};

// Shared authored assets (materials, meshes, sounds, styles) by kind and name.
class IAssetResolver {
public:
    virtual ~IAssetResolver() = default;
    virtual std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const = 0;
};

// Where decoded values look up links and assets, and where a failure says why.
struct DecodeContext {
    const ILinkResolver* links = nullptr;
    const IAssetResolver* assets = nullptr;
    std::string error;
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
};

// How a field type turns into an authored value and back. Specialize for new
// value types (at global scope: `template <> struct host::FieldCodec<MyType>`).
template <class T, class Enable = void>
struct FieldCodec;

// Name tables for enums written by name in authored files, e.g.
//   HOST_ENUM_NAMES(PositionState, {"Terrain", PositionState::Terrain}, {"Void", PositionState::Void})
// Enums without a table are written as integers.
template <class E>
struct EnumNames;

#define HOST_ENUM_NAMES(EnumType, ...)                                                   \
    template <>                                                                          \
    struct host::EnumNames<EnumType> {                                                   \
        static constexpr std::pair<std::string_view, EnumType> values[] = {__VA_ARGS__}; \
    }

template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::values;
};

template <class T>
class RecordFields;

// Plain records (a start position, a spawn entry) describe their fields with
//   static void Describe(host::RecordFields<T>& f) { f.Field("cell", &T::cell); }
template <class T>
concept DescribedRecord = requires(RecordFields<T>& f) {
    T::Describe(f);
};

template <class T>
concept Encodable = requires(const T& v, T& out, const FieldValue& fv, DecodeContext& ctx) {
    { FieldCodec<T>::Encode(v) } -> std::convertible_to<FieldValue>;
    { FieldCodec<T>::Decode(fv, out, ctx) } -> std::same_as<bool>;
};

template <>
struct FieldCodec<bool> {
    static FieldValue Encode(bool v) { return v; }
    static bool Decode(const FieldValue& v, bool& out, DecodeContext& ctx) {
        if (!v.IsBool())
            return ctx.Fail(std::string("expected true or false, got ") + v.KindName());
        out = v.AsBool();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static FieldValue Encode(T v) { return static_cast<int64_t>(v); }
    static bool Decode(const FieldValue& v, T& out, DecodeContext& ctx) {
        if (!v.IsInteger())
            return ctx.Fail(std::string("expected an integer, got ") + v.KindName());
        int64_t i = v.AsInteger();
        if (!std::in_range<T>(i))
            return ctx.Fail("integer " + std::to_string(i) + " is out of range");
        out = static_cast<T>(i);
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static FieldValue Encode(T v) { return static_cast<double>(v); }
    static bool Decode(const FieldValue& v, T& out, DecodeContext& ctx) {
        if (!v.IsNumber())
            return ctx.Fail(std::string("expected a number, got ") + v.KindName());
        out = static_cast<T>(v.AsNumber());
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldValue Encode(const std::string& v) { return v; }
    static bool Decode(const FieldValue& v, std::string& out, DecodeContext& ctx) {
        if (!v.IsString())
            return ctx.Fail(std::string("expected a string, got ") + v.KindName());
        out = v.AsString();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Under = std::underlying_type_t<E>;
    static FieldValue Encode(E v) {
        if constexpr (HasEnumNames<E>) {
            for (const auto& [name, value] : EnumNames<E>::values) {
                if (value == v)
                    return std::string(name);
            }
        }
        return static_cast<int64_t>(static_cast<Under>(v));
    }
    static bool Decode(const FieldValue& v, E& out, DecodeContext& ctx) {
        if constexpr (HasEnumNames<E>) {
            if (v.IsString()) {
                for (const auto& [name, value] : EnumNames<E>::values) {
                    if (name == v.AsString()) {
                        out = value;
                        return true;
                    }
                }
                std::string known;
                for (const auto& [name, value] : EnumNames<E>::values)
                    known += (known.empty() ? "" : ", ") + std::string(name);
                return ctx.Fail("unknown value '" + v.AsString() + "' (expected one of " + known + ")");
            }
        }
        if (!v.IsInteger())
            return ctx.Fail(std::string("expected a name or an integer, got ") + v.KindName());
        out = static_cast<E>(static_cast<Under>(v.AsInteger()));
        return true;
    }
};

namespace detail {
bool DecodeFloats(const FieldValue& v, float* out, int count, const char* const* names, DecodeContext& ctx);
}

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static FieldValue Encode(const V& v) {
        FieldValue::List list;
        for (int i = 0; i < N; ++i)
            list.emplace_back(static_cast<double>(v[i]));
        return list;
    }
    static bool Decode(const FieldValue& v, V& out, DecodeContext& ctx) {
        static const char* const names[] = {"x", "y", "z", "w"};
        return detail::DecodeFloats(v, &out[0], N, names, ctx);
    }
};

// Rotations are authored as Euler angles in degrees [x, y, z] or as [x, y, z, w].
template <>
struct FieldCodec<Quat> {
    static FieldValue Encode(const Quat& q);
    static bool Decode(const FieldValue& v, Quat& out, DecodeContext& ctx);
};

// Colours are authored as [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static FieldValue Encode(const Color& c);
    static bool Decode(const FieldValue& v, Color& out, DecodeContext& ctx);
};

template <>
struct FieldCodec<Int2> {
    static FieldValue Encode(Int2 v) { return FieldValue::List{FieldValue(v.x), FieldValue(v.y)}; }
    static bool Decode(const FieldValue& v, Int2& out, DecodeContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static FieldValue Encode(const std::vector<T>& items) {
        FieldValue::List list;
        list.reserve(items.size());
        for (const T& item : items)
            list.push_back(FieldCodec<T>::Encode(item));
        return list;
    }
    static bool Decode(const FieldValue& v, std::vector<T>& out, DecodeContext& ctx) {
        if (!v.IsList())
            return ctx.Fail(std::string("expected a list, got ") + v.KindName());
        std::vector<T> items;
        items.reserve(v.AsList().size());
        for (size_t i = 0; i < v.AsList().size(); ++i) {
            T item{};
            if (!FieldCodec<T>::Decode(v.AsList()[i], item, ctx)) {
                return ctx.Fail("item " + std::to_string(i) + ": " + ctx.error);
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

// Immutable shared values (cell lists): a copy gets its own instance.
template <class T>
struct FieldCodec<std::shared_ptr<const T>, std::enable_if_t<!std::is_base_of_v<Component, T>>> {
    static FieldValue Encode(const std::shared_ptr<const T>& v) {
        return v ? FieldCodec<T>::Encode(*v) : FieldValue();
    }
    static bool Decode(const FieldValue& v, std::shared_ptr<const T>& out, DecodeContext& ctx) {
        if (v.IsNull()) {
            out = nullptr;
            return true;
        }
        T value{};
        if (!FieldCodec<T>::Decode(v, value, ctx))
            return false;
        out = std::make_shared<const T>(std::move(value));
        return true;
    }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static FieldValue Encode(const std::optional<T>& v) {
        return v ? FieldCodec<T>::Encode(*v) : FieldValue();
    }
    static bool Decode(const FieldValue& v, std::optional<T>& out, DecodeContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        T value{};
        if (!FieldCodec<T>::Decode(v, value, ctx))
            return false;
        out = std::move(value);
        return true;
    }
};

namespace detail {
bool ResolveLink(const FieldValue& v, GameObject*& out, DecodeContext& ctx);
}

template <>
struct FieldCodec<GameObject*> {
    static FieldValue Encode(GameObject* v) { return v ? FieldValue(ObjectLink{"", v, ""}) : FieldValue(); }
    static bool Decode(const FieldValue& v, GameObject*& out, DecodeContext& ctx) {
        return detail::ResolveLink(v, out, ctx);
    }
};

// A reference to a component: the object it sits on plus its position among
// the components of the field's type there.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldValue Encode(T* v) {
        if (!v)
            return FieldValue();
        ObjectLink link{"", &v->gameObject(), ""};
        return link;
    }
    static bool Decode(const FieldValue& v, T*& out, DecodeContext& ctx) {
        GameObject* object = nullptr;
        if (!detail::ResolveLink(v, object, ctx))
            return false;
        if (!object) {
            out = nullptr;
            return true;
        }
        out = object->GetComponent<T>();
        if (!out)
            return ctx.Fail("object '" + object->Name() + "' has no component of the referenced type");
        return true;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static FieldValue Encode(const Ref<T>& v) { return FieldCodec<T*>::Encode(v.Get()); }
    static bool Decode(const FieldValue& v, Ref<T>& out, DecodeContext& ctx) {
        T* raw = nullptr;
        if (!FieldCodec<T*>::Decode(v, raw, ctx))
            return false;
        out = Ref<T>(raw);
        return true;
    }
};

// A named field of T: how to read it into an authored value and write it back.
template <class T>
struct FieldAccessor {
    std::string name;
    std::function<FieldValue(const T&)> encode;
    std::function<bool(T&, const FieldValue&, DecodeContext&)> decode;
};

// The authored fields of a record or component type, listed by its Describe.
template <class T>
class RecordFields {
public:
    template <class M>
    RecordFields& Field(std::string name, M T::*member) {
        static_assert(Encodable<M>, "no FieldCodec for this field type");
        fields_.push_back({std::move(name), [member](const T& t) { return FieldCodec<M>::Encode(t.*member); },
                           [member](T& t, const FieldValue& v, DecodeContext& ctx) {
                               return FieldCodec<M>::Decode(v, t.*member, ctx);
                           }});
        return *this;
    }
    const std::vector<FieldAccessor<T>>& fields() const { return fields_; }

protected:
    std::vector<FieldAccessor<T>> fields_;
};

template <DescribedRecord T>
struct FieldCodec<T> {
    static const RecordFields<T>& Table() {
        static const RecordFields<T> table = [] {
            RecordFields<T> f;
            T::Describe(f);
            return f;
        }();
        return table;
    }
    static FieldValue Encode(const T& v) {
        FieldValue::Record record;
        for (const auto& field : Table().fields())
            record[field.name] = field.encode(v);
        return record;
    }
    // Missing fields keep their defaults; unknown fields are an error, so a
    // misspelt name in a file is caught.
    static bool Decode(const FieldValue& v, T& out, DecodeContext& ctx) {
        if (!v.IsRecord())
            return ctx.Fail(std::string("expected a record, got ") + v.KindName());
        T value{};
        for (const auto& [key, item] : v.AsRecord()) {
            const FieldAccessor<T>* field = nullptr;
            for (const auto& f : Table().fields()) {
                if (f.name == key)
                    field = &f;
            }
            if (!field)
                return ctx.Fail("unknown field '" + key + "'");
            if (!field->decode(value, item, ctx))
                return ctx.Fail("field '" + key + "': " + ctx.error);
        }
        out = std::move(value);
        return true;
    }
};

}  // namespace host
