#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/transform.h"

namespace host {

class Scene;

// A node of the scene hierarchy: a name, tag and layer, an active flag, a
// transform, and the components it owns. Created and destroyed only through the Scene.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy has been asked for (now or later); the object is still usable until it goes.
    bool IsDestroyed() const { return destroyRequested_; }

    // Adds a component of type T, running its creation entry points now if the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds a registered component type by name; nullptr for an unknown name.
    Component* AddComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_)
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_)
                out.push_back(t);
        }
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    // Depth-first, pre-order, this object first. Inactive objects (and everything
    // under them) are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy_)
                continue;
            if (T* found = go.GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // Calls `visit(object)` in pre-order until it returns false.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_)
            return true;
        if (!visit(*this))
            return false;
        for (Transform* child : transform_.Children()) {
            if (!child->gameObject().VisitSubtree(includeInactive, visit))
                return false;
        }
        return true;
    }

    std::weak_ptr<const bool> Life() const { return life_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the scene once the object is placed
    bool destroyRequested_ = false;
    bool placed_ = false;  // in the hierarchy (a root or under a parent), not mid-build
    size_t index_ = 0;     // slot in the scene's object list
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_ = MakeLifeToken();
};

}  // namespace host
