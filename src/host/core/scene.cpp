/*
 * Owns the scene's objects and drives their components through each frame. Objects begin detached,
 * built from a name, a template or a copy; Place puts them into the hierarchy, and RefreshActive
 * then works out which are active and calls Awake, OnEnable and OnDisable. Step runs the phases in
 * a fixed order: FlushStarts calls Start before a component's first update, and UpdateOrder
 * supplies the sorted list that the phases walk. Destroy only marks and queues, and RunDueDestroys
 * frees the memory after those walks, so their raw pointers stay valid. Changes to activity or
 * membership must mark the cached order dirty.
 */
#include "host/core/scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "host/core/object_template.h"
#include "host/core/registry.h"

namespace host {

namespace {

// Links in a template are paths from its root: "" is the root, "A/B" names
// descendants by name (the first match wins among equal names).
class TemplateLinks final : public ILinkResolver {
public:
    void Add(const std::string& path, GameObject& object) { byPath_.emplace(path, &object); }
    GameObject* Resolve(const ObjectLink& link, std::string& error) const override {
        // A link that already holds an object wins over its path; the path is looked up only when
        // the pointer is null.
        if (link.object)
            return link.object;
        auto it = byPath_.find(link.path);
        if (it != byPath_.end())
            return it->second;
        error = "no object at path '" + link.path + "' in the template";
        return nullptr;
    }

private:
    std::map<std::string, GameObject*> byPath_;
};

// A copy points its references into the copied subtree at the copy's own
// objects; references to anything outside stay as they were.
class CopyLinks final : public ILinkResolver {
public:
    // Keeps a reference to the map, so the map must outlive this resolver and be complete before
    // the first field is decoded.
    explicit CopyLinks(const std::unordered_map<const GameObject*, GameObject*>& copies) : copies_(copies) {}
    GameObject* Resolve(const ObjectLink& link, std::string&) const override {
        auto it = copies_.find(link.object);
        // An object left out of the copy, such as a child already marked for destruction, is not
        // in the map, so a link to it still names the original. A null link stays null.
        return it == copies_.end() ? link.object : it->second;
    }

private:
    const std::unordered_map<const GameObject*, GameObject*>& copies_;
};

std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

// Only the pointer is kept, so a registry passed in has to outlive the scene. Null selects the
// global one.
Scene::Scene(const ComponentRegistry* registry)
    : registry_(registry ? registry : &ComponentRegistry::Global()) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Every object gets its OnDisable/OnDestroy before any memory goes, so
    // listeners can still unsubscribe from services that live in the scene.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) {
        if (root->placed_)
            DestroyNow(*root);
    }
    // Coroutine frames go before the objects, because the destructors of their locals may still
    // reach components. Clearing objects_ afterwards also frees detached objects, which the loop
    // above passes over.
    routines_.Collect();
    objects_.clear();
}

GameObject& Scene::CreateDetached(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    // Each object knows its slot in objects_, which lets removal swap it with the last entry
    // instead of searching. Code that moves entries must keep index_ in step.
    object->index_ = objects_.size();
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    return ref;
}

// Marks the whole subtree as placed and then attaches it. No entry point is called from here
// directly; callers set the final pose first and then call RefreshActive, which treats unplaced
// objects as inactive.
void Scene::Place(GameObject& object, Transform* parent) {
    object.VisitSubtree(true, [](const GameObject& go) {
        const_cast<GameObject&>(go).placed_ = true;
        return true;
    });
    object.transform_.AttachTo(parent, -1);
}

GameObject& Scene::NewObject(std::string name, Transform* parent) {
    GameObject& object = CreateDetached(std::move(name));
    Place(object, parent);
    RefreshActive(object);
    MarkOrderDirty();
    return object;
}

// Recomputes activity for the object and everything below it, then notifies only the objects whose
// state changed. Deactivations are handled before activations.
void Scene::RefreshActive(GameObject& object) {
    // Flags first for the whole subtree, so entry points see a settled hierarchy.
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    auto update = [&](auto& self, GameObject& go, bool parentActive) -> void {
        bool active = go.placed_ && go.activeSelf_ && parentActive;
        if (active != go.activeInHierarchy_) {
            go.activeInHierarchy_ = active;
            (active ? activated : deactivated).push_back(&go);
        }
        for (Transform* child : go.transform_.Children())
            self(self, child->gameObject(), active);
    };
    const Transform* parent = object.transform_.Parent();
    // A root has no parent to switch it off, so it counts as having an active one.
    update(update, object, parent ? parent->gameObject().activeInHierarchy_ : true);
    if (activated.empty() && deactivated.empty())
        return;
    MarkOrderDirty();

    for (GameObject* go : deactivated) {
        Ref<GameObject> alive(go);
        for (size_t i = 0; i < go->components_.size() && alive.Alive(); ++i) {
            Component& c = *go->components_[i];
            // Routines are stopped here because DisableComponent does not do it. Once their object
            // goes inactive they are not resumed, even if it is activated again later.
            routines_.StopAll(c);
            DisableComponent(c);
        }
    }
    for (GameObject* go : activated) {
        if (!go->activeInHierarchy_)
            continue;  // switched off again by an earlier Awake
        // An index loop with the size read each time, since Awake or OnEnable may add components
        // to this same object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.destroyRequested_)
                continue;
            Awaken(c);
            if (c.enabled_ && go->activeInHierarchy_)
                EnableComponent(c);
        }
    }
}

void Scene::Awaken(Component& component) {
    if (component.awoken_)
        return;
    // Set before the call, so that a nested activation from inside Awake cannot run it a second
    // time.
    component.awoken_ = true;
    component.Awake();
}

// The enabledCalled_ flag pairs the calls: OnEnable runs only if the last call was not already
// OnEnable, and DisableComponent calls OnDisable only after an OnEnable. Both change the flag
// before the call, so re-entry finds it settled.
void Scene::EnableComponent(Component& component) {
    if (component.enabledCalled_ || !component.enabled_ || !component.owner_->activeInHierarchy_)
        return;
    component.enabledCalled_ = true;
    MarkOrderDirty();
    component.OnEnable();
    // A component can be queued more than once, by being disabled and enabled again before its
    // Start. FlushStarts skips the extra entries through started_.
    if (!component.started_)
        QueueStart(component);
}

void Scene::DisableComponent(Component& component) {
    if (!component.enabledCalled_)
        return;
    component.enabledCalled_ = false;
    MarkOrderDirty();
    component.OnDisable();
}

void Scene::QueueStart(Component& component) {
    pendingStarts_.emplace_back(&component);
}

void Scene::FlushStarts() {
    // Start may create or enable components, which queue new entries. Taking the batch out first
    // keeps the iteration valid, and the outer loop repeats until nothing is left.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        // Stable, so equal orders keep the sequence in which they were queued: orders 10, 0, -5, 0
        // run as -5, first 0, second 0, 10. References no longer alive sort as 0 and are skipped
        // below.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            int oa = a.Alive() ? a.Raw()->executionOrder_ : 0;
            int ob = b.Alive() ? b.Raw()->executionOrder_ : 0;
            return oa < ob;
        });
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            // A component that is inactive now loses its place in the queue, but EnableComponent
            // queues it again because started_ is still false.
            if (!c || c->started_ || c->destroyRequested_ || !c->IsActiveAndEnabled())
                continue;
            c->started_ = true;
            // UpdateOrder lists only started components, so the cached list is out of date from
            // here on.
            MarkOrderDirty();
            c->Start();
        }
    }
}

// Rebuilds the list only when something marked it dirty. Equal execution orders keep the order of
// the hierarchy visit. Callers copy the result before calling components, as a call may dirty the
// order and a nested rebuild would change the vector being walked.
const std::vector<Component*>& Scene::UpdateOrder() {
    if (orderDirty_) {
        updateOrder_.clear();
        VisitAll(false, [&](const GameObject& go) {
            for (const auto& c : go.components_) {
                if (c->enabled_ && c->started_ && !c->destroyRequested_)
                    updateOrder_.push_back(c.get());
            }
            return true;
        });
        std::stable_sort(
            updateOrder_.begin(), updateOrder_.end(),
            [](const Component* a, const Component* b) { return a->executionOrder_ < b->executionOrder_; });
        orderDirty_ = false;
    }
    return updateOrder_;
}

namespace {
// Components can be disabled or destroyed by an earlier call in the same pass.
bool StillRuns(const Component& c) {
    return c.enabled() && !c.IsDestroyed() && c.IsActiveAndEnabled();
}
}  // namespace

// Collects frame time and spends it in whole steps. With a step of 0.02, a frame of 0.05 runs two
// steps and carries 0.01 over, while a frame of 0.01 may run none.
void Scene::FixedSteps(double deltaTime) {
    fixedAccumulator_ += deltaTime;
    const double step = time_.fixedDeltaTime;
    // Rounding can leave the sum a hair short of a full step; the tolerance, a millionth of a
    // step, still lets that step run in this frame.
    const double epsilon = step * 1e-6;
    int steps = 0;
    while (fixedAccumulator_ + epsilon >= step && steps < maxFixedSteps_) {
        fixedAccumulator_ -= step;
        ++steps;
        ++fixedStepCount_;
        time_.fixedTime += step;
        // Inside the loop, so that a component enabled during one step gets its Start before its
        // first FixedUpdate in the next.
        FlushStarts();
        frameSnapshot_ = UpdateOrder();
        for (Component* c : frameSnapshot_) {
            if (StillRuns(*c))
                c->FixedUpdate();
        }
        routines_.ResumeFixedStepWaiters(fixedStepCount_);
    }
    // At the cap, the backlog of whole steps is dropped so slow frames cannot pile up ever more
    // work. With a cap of 5 and a step of 0.02, a frame of 0.25 leaves 0.15 after five steps, and
    // the remainder kept is 0.01.
    if (steps == maxFixedSteps_)
        fixedAccumulator_ = std::fmod(std::max(fixedAccumulator_, 0.0), step);
    // The tolerance can let a step take slightly more than was collected, which leaves a tiny
    // negative rest.
    if (fixedAccumulator_ < 0.0)
        fixedAccumulator_ = 0.0;
}

void Scene::Step(double deltaTime) {
    ++time_.frameCount;
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    // Set before any component runs, so waits begun in this frame are measured from it. A
    // NextFrame awaited in Update of frame 10 is marked 10 and resumes in frame 11.
    routines_.now = time_.time;
    routines_.frame = time_.frameCount;

    if (hooks_.pollInput)
        hooks_.pollInput();
    FixedSteps(deltaTime);
    // Needed even after FixedSteps, which may have run no step at all or whose last step may have
    // queued new components.
    FlushStarts();

    frameSnapshot_ = UpdateOrder();
    for (Component* c : frameSnapshot_) {
        if (StillRuns(*c))
            c->Update();
    }
    routines_.ResumeFrameWaiters(time_.time, time_.frameCount);

    // Taken afresh to pick up changes made by Update and the routines. A component first enabled
    // there has not had its Start, so it is absent until the next frame.
    frameSnapshot_ = UpdateOrder();
    for (Component* c : frameSnapshot_) {
        if (StillRuns(*c))
            c->LateUpdate();
    }

    if (hooks_.guiEvents) {
        for (const GuiEvent& event : hooks_.guiEvents()) {
            // Rebuilt for each event, so what one event's handlers switch on or off already counts
            // for the next event.
            frameSnapshot_ = UpdateOrder();
            for (Component* c : frameSnapshot_) {
                if (StillRuns(*c))
                    c->OnGui(event);
            }
        }
    }
    if (hooks_.render)
        hooks_.render();
    // Comes after the last walk over frameSnapshot_, since this is where components are actually
    // freed.
    RunDueDestroys();
    if (hooks_.endOfFrame)
        hooks_.endOfFrame();
}

// Without a delay the object is marked at once, so FindByName and FindWithTag pass over it, but
// its memory stays until RunDueDestroys. A delayed request leaves it unmarked until then: at time
// 2.0 with a delay of 0.5 it is due at 2.5.
void Scene::Destroy(GameObject& object, double delay) {
    if (delay <= 0.0)
        object.destroyRequested_ = true;
    pendingDestroys_.push_back({Ref<GameObject>(&object), {}, time_.time + std::max(delay, 0.0)});
}

void Scene::Destroy(Component& component, double delay) {
    if (delay <= 0.0) {
        component.destroyRequested_ = true;
        MarkOrderDirty();
    }
    pendingDestroys_.push_back({{}, Ref<Component>(&component), time_.time + std::max(delay, 0.0)});
}

void Scene::RunDueDestroys() {
    const double now = time_.time + 1e-9;
    // OnDisable and OnDestroy may request further destruction, so the queue is split again until
    // nothing is due. The small tolerance on now absorbs rounding in the summed times.
    for (;;) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : pendingDestroys_)
            (p.due <= now ? due : later).push_back(std::move(p));
        pendingDestroys_ = std::move(later);
        if (due.empty())
            break;
        for (PendingDestroy& p : due) {
            if (GameObject* object = p.object.Get()) {
                DestroyNow(*object);
            } else if (Component* component = p.component.Get()) {
                DestroyComponentNow(*component);
            }
        }
    }
}

// Works in passes over the whole subtree: mark and disable everything, then call OnDestroy, then
// free. During OnDestroy the other objects of the subtree therefore still exist.
void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.VisitSubtree(true, [&](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    for (GameObject* go : subtree) {
        go->destroyRequested_ = true;
        for (auto& c : go->components_) {
            c->destroyRequested_ = true;
            routines_.StopAll(*c);
            DisableComponent(*c);
        }
    }
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            // OnDestroy is the counterpart of Awake, so a component that was never active gets
            // neither.
            if (c.awoken_)
                c.OnDestroy();
        }
    }
    // Frees the stopped routines while their owners still exist, because locals in a coroutine
    // frame may refer to the component.
    routines_.Collect();
    object.transform_.DetachFromParent();
    object.placed_ = false;
    MarkOrderDirty();
    for (GameObject* go : subtree) {
        // Read anew for each object, since earlier removals may have moved it. Removing slot 1 of
        // 5 moves the object from slot 4 into slot 1, updates its index_ and drops the last slot.
        size_t index = go->index_;
        if (index + 1 != objects_.size()) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->index_ = index;
        }
        objects_.pop_back();
    }
}

void Scene::DestroyComponentNow(Component& component) {
    component.destroyRequested_ = true;
    routines_.StopAll(component);
    DisableComponent(component);
    if (component.awoken_)
        component.OnDestroy();
    routines_.Collect();
    auto& list = component.owner_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    MarkOrderDirty();
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    VisitAll(includeInactive, [&](const GameObject& go) {
        if (go.Name() == name && !go.IsDestroyed())
            found = const_cast<GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitAll(false, [&](const GameObject& go) {
        if (go.CompareTag(tag) && !go.IsDestroyed())
            found = const_cast<GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

// The template's root pose is relative to the parent, while the overload called below takes the
// final pose, so it is converted through the parent first.
GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    const TemplateNode& root = objectTemplate.root;
    Vec3 position = root.position;
    Quat rotation = root.rotation;
    if (parent) {
        position = parent->TransformPoint(position);
        rotation = parent->Rotation() * rotation;
    }
    return Instantiate(objectTemplate, position, rotation, parent);
}

// Builds the objects and components first and decodes fields afterwards, so a link can name an
// object that appears later in the template. The result is detached and no Awake has run. The
// caller must pass an empty error; any text in it counts as failure and gives null.
GameObject* Scene::BuildTemplate(const ObjectTemplate& objectTemplate, std::string& error) {
    TemplateLinks links;
    struct Pending {
        Component* component;
        const ComponentType* type;
        const FieldValue::Record* fields;
        std::string path;
    };
    std::vector<Pending> pending;
    // For a template root named Robot, the path "Arm/Hand" is reported as object 'Robot/Arm/Hand'.
    auto where = [&](const std::string& path) {
        return "object '" +
               (path.empty() ? objectTemplate.root.name : objectTemplate.root.name + "/" + path) + "'";
    };
    auto build = [&](auto& self, const TemplateNode& node, const std::string& path,
                     GameObject* parentObject) -> GameObject* {
        GameObject& go = CreateDetached(node.name);
        go.tag_ = node.tag;
        go.layer_ = node.layer;
        go.activeSelf_ = node.active;
        go.transform_.localPosition_ = node.position;
        go.transform_.localRotation_ = node.rotation;
        go.transform_.localScale_ = node.scale;
        if (parentObject) {
            go.transform_.parent_ = &parentObject->transform_;
            parentObject->transform_.children_.push_back(&go.transform_);
        }
        links.Add(path, go);
        for (const TemplateComponent& tc : node.components) {
            const ComponentType* type = registry_->Find(tc.type);
            if (!type) {
                // Keeps the first error only; the build goes on, so the subtree is complete when
                // it is discarded below.
                if (error.empty())
                    error = where(path) + ": unknown component type '" + tc.type + "'";
                continue;
            }
            auto component = type->create();
            component->enabled_ = tc.enabled;
            Component* raw = component.get();
            go.Attach(std::move(component));
            pending.push_back({raw, type, &tc.fields, path});
        }
        for (const TemplateNode& child : node.children)
            self(self, child, ChildPath(path, child.name), &go);
        return &go;
    };
    GameObject* root = build(build, objectTemplate.root, "", nullptr);

    for (const Pending& p : pending) {
        if (!error.empty())
            break;
        for (const auto& [name, value] : *p.fields) {
            const ComponentField* field = p.type->FindField(name);
            std::string prefix = where(p.path) + ", component '" + p.type->name + "', field '" + name + "': ";
            if (!field) {
                error = prefix + "no such field";
                break;
            }
            DecodeContext ctx;
            ctx.links = &links;
            ctx.assets = assets_;
            if (!field->decode(*p.component, value, ctx)) {
                error = prefix + ctx.error;
                break;
            }
        }
    }
    if (!error.empty()) {
        DiscardDetached(*root);
        return nullptr;
    }
    return root;
}

// Frees a subtree that was never placed. Its components have not been awoken, so there is no
// OnDisable or OnDestroy to call.
void Scene::DiscardDetached(GameObject& root) {
    std::vector<GameObject*> subtree;
    root.VisitSubtree(true, [&](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    for (GameObject* go : subtree) {
        size_t index = go->index_;
        if (index + 1 != objects_.size()) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->index_ = index;
        }
        objects_.pop_back();
    }
}

// Does a full trial build and throws the result away, so component constructors and field decoders
// do run. An empty string means the template can be instantiated.
std::string Scene::CheckTemplate(const ObjectTemplate& objectTemplate) {
    std::string error;
    if (GameObject* root = BuildTemplate(objectTemplate, error))
        DiscardDetached(*root);
    return error;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation,
                               Transform* parent) {
    std::string error;
    GameObject* root = BuildTemplate(objectTemplate, error);
    // Templates are checked when their file loads, so a failure here is a bug in code that built one.
    if (!root)
        throw std::logic_error("template '" + objectTemplate.name + "': " + error);
    Place(*root, parent);
    // The pose is set after Place, when the parent is known, and before RefreshActive, so Awake
    // and OnEnable already see the object where it belongs.
    root->transform_.SetPositionAndRotation(position, rotation);
    RefreshActive(*root);
    MarkOrderDirty();
    return *root;
}

GameObject& Scene::Copy(const GameObject& original, Transform* parent) {
    Vec3 position = original.transform().LocalPosition();
    Quat rotation = original.transform().LocalRotation();
    if (parent) {
        position = parent->TransformPoint(position);
        rotation = parent->Rotation() * rotation;
    }
    return Copy(original, position, rotation, parent);
}

// Copies in two passes like BuildTemplate, but reads from live objects. Only fields registered for
// a component type carry over; its other members keep what the constructor gave them. The copy is
// attached only once complete, so it can be placed under the original without containing itself.
GameObject& Scene::Copy(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    std::unordered_map<const GameObject*, GameObject*> copies;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto build = [&](auto& self, const GameObject& source, GameObject* parentObject) -> GameObject& {
        GameObject& go = CreateDetached(source.name_);
        go.tag_ = source.tag_;
        go.layer_ = source.layer_;
        go.activeSelf_ = source.activeSelf_;
        go.transform_.localPosition_ = source.transform_.localPosition_;
        go.transform_.localRotation_ = source.transform_.localRotation_;
        go.transform_.localScale_ = source.transform_.localScale_;
        if (parentObject) {
            go.transform_.parent_ = &parentObject->transform_;
            parentObject->transform_.children_.push_back(&go.transform_);
        }
        copies[&source] = &go;
        for (const auto& c : source.components_) {
            if (c->destroyRequested_)
                continue;
            // Looks up the dynamic type of the component, so a derived class needs its own
            // registration.
            const ComponentType* type = registry_->Find(typeid(*c));
            if (!type)
                throw std::logic_error(std::string("cannot copy an unregistered component: ") +
                                       typeid(*c).name());
            auto component = type->create();
            component->enabled_ = c->enabled_;
            Component* raw = component.get();
            go.Attach(std::move(component));
            pairs.emplace_back(c.get(), raw);
        }
        for (Transform* child : source.transform_.Children()) {
            if (!child->gameObject().destroyRequested_)
                self(self, child->gameObject(), &go);
        }
        return go;
    };
    GameObject& root = build(build, original, nullptr);

    CopyLinks links(copies);
    for (const auto& [source, copy] : pairs) {
        const ComponentType* type = registry_->Find(typeid(*source));
        for (const ComponentField& field : type->fields) {
            DecodeContext ctx;
            ctx.links = &links;
            ctx.assets = assets_;
            // Values travel through the same encode and decode as authored data, which is what
            // lets CopyLinks redirect references between copied objects.
            if (!field.decode(*copy, field.encode(*source), ctx)) {
                throw std::logic_error("copy of '" + original.Name() + "': component '" + type->name +
                                       "' field '" + field.name + "': " + ctx.error);
            }
        }
    }
    Place(root, parent);
    root.transform_.SetPositionAndRotation(position, rotation);
    RefreshActive(root);
    MarkOrderDirty();
    return root;
}

}  // namespace host
