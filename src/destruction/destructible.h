#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "commands/command.h"
#include "host/core/component.h"
#include "host/core/int2.h"
#include "host/core/registry.h"
#include "world/entity.h"
#include "world/entity_hooks.h"

namespace annelid {

using HitSet = std::unordered_set<host::Int2>;
using HitList = std::vector<host::Int2>;

// Told of every change of a destructible's destroyed state.
class IDestructibleEvents {
public:
    virtual ~IDestructibleEvents() = default;
    // `hitPoints`: the grid cells hit, when the destruction cut only some cells.
    virtual void OnDestroyed(bool destroyed, const std::optional<HitList>& hitPoints) = 0;
};

// What bombs and lasers hit: a part of an entity that knows the commands that
// destroy it and how it looks destroyed and whole.
class Destructible : public host::Component, public IDestructibleState {
public:
    bool destructible = true;
    annelid::Entity* _entity = nullptr;
    std::optional<HitList> hitPoints;
    std::vector<IDestructibleEvents*> listeners;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        f.template Field<bool>("destructible", &T::destructible);
    }

    annelid::Entity* entity();
    void AddListener(IDestructibleEvents& events) { listeners.push_back(&events); }
    void SetHitPoints(std::optional<HitList> points) { hitPoints = std::move(points); }
    // Shows the state, sets the entity's flag and tells the listeners.
    void Destroyed(bool state) override;

    // The commands that destroy this for a blast over `hits` (grid cells); none
    // for a kind that cannot be destroyed.
    virtual std::optional<CommandList> GetCommands(const HitSet& hits);

protected:
    void Start() override;
    virtual void OnDestroyed(bool) {}
};

// A presentation part that reacts to the destructible on its own object.
class DestructibleListener : public host::Component, public IDestructibleEvents {
protected:
    void Start() override;
};

}  // namespace annelid
