#pragma once

#include <cstdint>

#include "world/entity.h"
#include "world/multicast.h"

namespace annelid {

// One segment of a worm chain, linked parent (toward the head) to child.
class Worm : public Entity {
public:
    Worm* parent = nullptr;
    Worm* child = nullptr;
    // The head of the chain this segment belongs to.
    Worm* _first = nullptr;
    // Place in the chain; animations use it as a phase offset.
    int32_t id = 0;
    bool inUse = false;
    // Raised on every segment when its head is selected or deselected.
    Multicast<bool> OnSelect;
    // Raised when the segment gets a parent (with the chain's head) or loses it (with none).
    Multicast<Worm*> OnParent;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        Entity::Describe(f);
        f.template Field<int32_t>("id", &T::id).template Field<bool>("inUse", &T::inUse);
    }

    // Destroys the object and cuts the segment out of its chain (no callbacks).
    void Destroy() override;
    virtual Worm* First() const { return _first; }
    virtual void SetFirst(Worm* first) { _first = first; }
    virtual void SetInUse(bool value) { inUse = value; }
    virtual bool InUse() const { return inUse; }
    virtual bool HasPower() const { return false; }
    // Follows the parent one step; the tail moves first, so each segment still sees
    // its parent's old cell.
    virtual void UpdateMove(Worm& parentPos);
    virtual void UpdateMoveBackwards(host::Int2 direction);

    void SetChild(Worm& child);
    void SetParent(Worm& parent);
    void RemoveChild();
    void RemoveParent();
};

// A body segment: in use exactly while it has a parent.
class Body : public Worm {
public:
    bool InUse() const override { return parent != nullptr; }
};

}  // namespace annelid
