#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/core/component.h"
#include "host/core/field_codec.h"

namespace host {

struct ComponentField {
    std::string name;
    std::function<FieldValue(const Component&)> encode;
    std::function<bool(Component&, const FieldValue&, DecodeContext&)> decode;
};

// A method that authored event lists and animation-clip events call by name.
// The argument is null for methods without one.
using ComponentMethod = std::function<void(Component&, const FieldValue& argument)>;

// What the engine knows about a component type: how to create it, where it
// runs in the frame, its authored fields and its callable methods.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;
    std::map<std::string, ComponentMethod, std::less<>> methods;

    const ComponentField* FindField(std::string_view fieldName) const;
    const ComponentMethod* FindMethod(std::string_view methodName) const;
};

// The builder a component's `static void Describe(host::ComponentFields<T>&)` fills.
template <class T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : type_(type) {}

    template <class M>
    ComponentFields& Field(std::string name, M T::*member) {
        static_assert(Encodable<M>, "no FieldCodec for this field type");
        type_.fields.push_back(
            {std::move(name),
             [member](const Component& c) { return FieldCodec<M>::Encode(static_cast<const T&>(c).*member); },
             [member](Component& c, const FieldValue& v, DecodeContext& ctx) {
                 return FieldCodec<M>::Decode(v, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }
    ComponentFields& Method(std::string name, void (T::*method)()) {
        type_.methods[std::move(name)] = [method](Component& c, const FieldValue&) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    template <class A>
    ComponentFields& Method(std::string name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        type_.methods[std::move(name)] = [method](Component& c, const FieldValue& argument) {
            Arg value{};
            DecodeContext ctx;
            if (!argument.IsNull())
                FieldCodec<Arg>::Decode(argument, value, ctx);
            (static_cast<T&>(c).*method)(value);
        };
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
concept DescribedComponent = requires(ComponentFields<T>& f) {
    T::Describe(f);
};

// Maps component type names to their ComponentType. Areas register their
// types once at start (an explicit Register...Components function per area,
// so nothing depends on static initialisation surviving the linker).
class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    // Registers T under `name`; registering the same type again returns the
    // first entry. T needs a default constructor; its fields and methods come
    // from `static void Describe(host::ComponentFields<T>&)` if it has one.
    template <class T>
    ComponentType& Add(std::string name, int executionOrder = 0) {
        static_assert(std::is_base_of_v<Component, T>);
        if (ComponentType* existing = FindMutable(typeid(T)))
            return *existing;
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->executionOrder = executionOrder;
        type->create = [] { return std::make_unique<T>(); };
        if constexpr (DescribedComponent<T>) {
            ComponentFields<T> fields(*type);
            T::Describe(fields);
        }
        return Insert(std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<const ComponentType*> All() const;

private:
    ComponentType* FindMutable(std::type_index type);
    ComponentType& Insert(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

}  // namespace host
