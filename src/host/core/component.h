#pragma once

#include <cstdint>
#include <memory>

#include "host/core/clock.h"
#include "host/core/gui_event.h"
#include "host/core/life.h"
#include "host/core/routine.h"

namespace host {

class GameObject;
class Scene;
class Transform;
struct ComponentType;

// A behaviour attached to a scene object. The scene calls the entry points:
//   Awake      once, when the object is first active in the hierarchy (or at once if it is);
//   OnEnable / OnDisable  whenever the component becomes (in)active and enabled;
//   Start      once, before its first fixed step or frame update after Awake, while enabled;
//   FixedUpdate, Update, LateUpdate, OnGui   while active and enabled, after Start;
//   OnDestroy  once, when the object or component is destroyed (only if Awake ran).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyRequested_; }

    // Runs `routine` at once up to its first wait. The routine belongs to this
    // component: it ends when the object is deactivated or destroyed (not when
    // only the component is disabled). Refused (returns 0) while inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The registry entry of this component's type, if it was registered.
    const ComponentType* Type() const;

    std::weak_ptr<const bool> Life() const { return life_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGui(const GuiEvent&) {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    LifeToken life_ = MakeLifeToken();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
    int executionOrder_ = 0;
};

}  // namespace host
