#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/clock.h"
#include "host/core/game_object.h"
#include "host/core/gui_event.h"
#include "host/core/routine_scheduler.h"

namespace host {

class ComponentRegistry;
class IAssetResolver;
struct ObjectTemplate;

// What the frame loop calls outside the scene: the device layers plug in here,
// and headless runs leave them empty.
struct FrameHooks {
    std::function<void()> pollInput;                   // before anything else in the frame
    std::function<std::vector<GuiEvent>()> guiEvents;  // events handed to OnGui this frame
    std::function<void()> render;                      // after the GUI events; the game draws after Step
    std::function<void()> endOfFrame;                  // after due destroys (input resets, stats)
};

// Owns every scene object and runs the frame. One frame (Step) is, in order:
//   1. poll input;
//   2. the fixed-rate steps that fit the elapsed time, each: pending Starts,
//      FixedUpdate, then routines waiting for the fixed step;
//   3. pending Starts;
//   4. Update, in execution order, then hierarchy order;
//   5. routines waiting for a frame, for seconds or for a condition;
//   6. LateUpdate, in the same order;
//   7. GUI events, to OnGui;
//   8. the render hook;
//   9. destroys that are due, then the end-of-frame hook.
// Drawing is not part of Step: the game's window leaves the render hook empty
// and draws the scene once Step returns (App in app/level_app.cpp), so a
// picture never shows an object whose destroy fell due in its frame.
class Scene {
public:
    explicit Scene(const ComponentRegistry* registry = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const ComponentRegistry& registry() const { return *registry_; }
    // Where authored fields that name shared assets (meshes, materials) find them.
    void SetAssetResolver(const IAssetResolver* assets) { assets_ = assets; }
    const IAssetResolver* assetResolver() const { return assets_; }
    const Time& time() const { return time_; }
    void SetFixedDeltaTime(double seconds) { time_.fixedDeltaTime = seconds; }
    // At most this many fixed steps run in one frame; the rest of a long frame is dropped.
    void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps; }
    FrameHooks& hooks() { return hooks_; }
    RoutineScheduler& routines() { return routines_; }

    void Step(double deltaTime);

    // An empty object (a transform only) under `parent`, or at the top level.
    GameObject& NewObject(std::string name, Transform* parent = nullptr);
    // The template's tree with its components and authored values. The root is
    // placed at `position`/`rotation` in world space.
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // The template's tree under `parent`, keeping the template root's local placement.
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    // A copy of a live object with every component and its current authored
    // values. References into the copied subtree point at the copy's own objects.
    GameObject& Copy(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    GameObject& Copy(const GameObject& original, Transform* parent = nullptr);
    // Empty when the template would instantiate; otherwise what is wrong, naming
    // the object path, the component and the field. Runs no entry point.
    std::string CheckTemplate(const ObjectTemplate& objectTemplate);

    // Destroys at the end of the frame, or at the end of the first frame at
    // least `delay` seconds later. Children go with their parent.
    void Destroy(GameObject& object, double delay = 0.0);
    void Destroy(Component& component, double delay = 0.0);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // Calls `visit` on every object in hierarchy order (roots in order, each
    // subtree pre-order) until it returns false.
    template <class F>
    void VisitAll(bool includeInactive, F&& visit) const {
        for (GameObject* root : roots_) {
            if (!root->VisitSubtree(includeInactive, visit))
                return;
        }
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& CreateDetached(std::string name);
    GameObject* BuildTemplate(const ObjectTemplate& objectTemplate, std::string& error);
    void DiscardDetached(GameObject& root);
    void Place(GameObject& object, Transform* parent);
    void RefreshActive(GameObject& object);
    void Awaken(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void FlushStarts();
    const std::vector<Component*>& UpdateOrder();
    void MarkOrderDirty() { orderDirty_ = true; }
    void RunDueDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void FixedSteps(double deltaTime);

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0.0;
    };

    const ComponentRegistry* registry_;
    const IAssetResolver* assets_ = nullptr;
    Time time_;
    FrameHooks hooks_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Component*> updateOrder_;
    std::vector<Component*> frameSnapshot_;
    bool orderDirty_ = true;
    double fixedAccumulator_ = 0.0;
    long long fixedStepCount_ = 0;
    int maxFixedSteps_ = 8;
    bool tearingDown_ = false;
};

}  // namespace host
