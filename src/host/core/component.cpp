/*
 * Forwards a component's requests to its owner object and that object's scene, which hold the
 * clock, the routines and the type registry. The owner is still null while a component is being
 * constructed, so a constructor must not use these calls.
 */
#include "host/core/component.h"

#include "host/core/game_object.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace host {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

const Time& Component::time() const {
    return owner_->scene().time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Scene& s = owner_->scene();
    // Before Awake, or while the object is inactive, only the flag changes.
    if (owner_->ActiveInHierarchy() && awoken_ && !destroyRequested_) {
        if (enabled) {
            s.EnableComponent(*this);
        } else {
            s.DisableComponent(*this);
        }
    }
    s.MarkOrderDirty();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!owner_->ActiveInHierarchy() || destroyRequested_)
        return 0;
    return owner_->scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    owner_->scene().routines().Stop(id);
}

void Component::StopAllRoutines() {
    owner_->scene().routines().StopAll(*this);
}

// typeid of the dereferenced object gives its most derived type, so a subclass finds its own
// entry.
const ComponentType* Component::Type() const {
    return owner_->scene().registry().Find(typeid(*this));
}

}  // namespace host
