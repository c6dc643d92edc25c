#pragma once

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/life.h"
#include "world/worm.h"

namespace annelid {

// Told when a head picks up a body.
class IHeadEvents {
public:
    virtual ~IHeadEvents() = default;
    virtual void OnBodyPickup() = 0;
};

// The segment the player steers; it answers for its whole chain.
class Head : public Worm {
public:
    // This is the selected head.
    bool inUsage = false;
    // The material bodies take when they join this worm (an asset name).
    std::string pickupMaterial;
    // The object whose renderer shows the selection highlight.
    host::Ref<host::GameObject> headRenderer;
    std::vector<IHeadEvents*> listeners;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        Worm::Describe(f);
        f.template Field<std::string>("pickupMaterial", &T::pickupMaterial)
            .template Field<host::Ref<host::GameObject>>("headRenderer", &T::headRenderer);
    }

    Worm* First() const override { return const_cast<Head*>(this); }
    bool InUse() const override { return true; }
    bool HasPower() const override { return true; }
    // The whole chain, walking from the head along the child links.
    void AddToWorld(World& world) override;
    void RemoveFromWorld(World& world) override;

    // The last segment; the head itself when it has no body.
    Worm& GetLastBody();
    host::Int2 LastBodyDirection();
    // Pulls the body one step after the head; the caller moves the head's own cell.
    void MoveBody();
    void MoveBodyBackwards(host::Int2 lastDir);
    // Links `body` at the tail where it lies. Returns the old last segment, or null
    // (and changes nothing) when the body is this head or already has a parent.
    Worm* AddBody(Worm& body);
    // As AddBody, for a caller that knows the tail: `last` must be GetLastBody().
    Worm* AddBodyBehind(Worm& body, Worm& last);
    // Links a picked-up body at the tail and moves it onto the tail's cell, facing
    // along the chain. Returns false (nothing happens) when the body is already in use.
    bool AppendBody(Worm& body, host::Int2 originalWormDir);
    // Unlinks the last segment and gives it back its default look.
    void RemoveBody(Worm& body);

    void Select();
    void Deselect();
    // OnSelect on every segment, head to tail.
    void Notify(bool selected);
    void AddHeadListener(IHeadEvents& listener);

private:
    void SetHighlight(float value);
};

}  // namespace annelid
