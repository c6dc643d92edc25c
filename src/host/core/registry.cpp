/*
 * Lookup tables for component types, by name and by C++ type, and for the fields and methods
 * within one type. The registry owns each type through types_, while both maps hold plain pointers
 * into it. A lookup that finds nothing returns null, so callers must check.
 */
#include "host/core/registry.h"

namespace host {

const ComponentField* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& field : fields) {
        if (field.name == fieldName)
            return &field;
    }
    return nullptr;
}

const ComponentMethod* ComponentType::FindMethod(std::string_view methodName) const {
    auto it = methods.find(methodName);
    return it == methods.end() ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call and shared by all later ones.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& type : types_)
        out.push_back(type.get());
    return out;
}

ComponentType* ComponentRegistry::FindMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

ComponentType& ComponentRegistry::Insert(std::unique_ptr<ComponentType> type) {
    ComponentType& ref = *type;
    // Registering a name or type again redirects its map entry to the newcomer; the earlier object
    // stays in types_, so pointers already handed out remain valid.
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(type));
    return ref;
}

}  // namespace host
