/*
 * Adds components to a scene object and switches the object on or off, leaving activation itself
 * to the scene. Both ways of adding a component meet in Attach, which sets the owner and execution
 * order before the scene can awaken it.
 */
#include "host/core/game_object.h"

#include "host/core/registry.h"
#include "host/core/scene.h"

namespace host {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Before placement only the flag is recorded.
    if (placed_)
        scene_->RefreshActive(*this);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = scene_->registry().Find(typeName);
    if (!type)
        return nullptr;
    auto component = type->create();
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    if (const ComponentType* type = scene_->registry().Find(typeid(*component))) {
        component->executionOrder_ = type->executionOrder;
    }
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->MarkOrderDirty();
    if (activeInHierarchy_) {
        scene_->Awaken(ref);
        // Read after Awaken, so a component that disables itself or asks for destruction there is
        // not enabled.
        if (ref.enabled_ && !ref.destroyRequested_)
            scene_->EnableComponent(ref);
    }
}

}  // namespace host
