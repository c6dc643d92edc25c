#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"

namespace annelid {

// dynamic_cast<T*> for the casts every step and shove makes: whether a
// component's type is a T is a fact about the type, so it is worked out once
// per type and thread, and every later cast is a short table scan.
template <class T, class C>
T* CastTo(C* component) {
    static_assert(std::is_base_of_v<host::Component, T>, "a component type");
    static_assert(std::is_base_of_v<host::Component, std::remove_const_t<C>>, "a component");
    if (!component)
        return nullptr;
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*component);
    for (const auto& [t, isT] : known) {
        if (t == type)
            return isT ? static_cast<T*>(component) : nullptr;
    }
    T* cast = dynamic_cast<T*>(component);
    known.emplace_back(type, cast != nullptr);
    return cast;
}

// GetComponent<T>, through CastTo.
template <class T>
T* ComponentOfType(const host::GameObject& object) {
    for (const auto& component : object.Components()) {
        T* t = CastTo<T>(component.get());
        if (t && !component->IsDestroyed())
            return t;
    }
    return nullptr;
}

}  // namespace annelid
