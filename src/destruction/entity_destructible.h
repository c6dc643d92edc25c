#pragma once

#include "destruction/destructible.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "world/world.h"
#include "world/worm.h"

namespace annelid {

// An entity destroyed whole: it leaves the grid and swaps its intact look for
// its destroyed one.
class EntityDestructible : public Destructible {
public:
    World* world = nullptr;
    host::Ref<host::GameObject> main;
    host::Ref<host::GameObject> destroyed;

    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        Destructible::Describe(f);
        f.template Field<host::Ref<host::GameObject>>("main", &T::main)
            .template Field<host::Ref<host::GameObject>>("destroyed", &T::destroyed);
    }

    std::optional<CommandList> GetCommands(const HitSet& hits) override;

protected:
    void Start() override;
    void OnDestroyed(bool state) override;
};

// A worm segment destroyed whole; the chain behind it falls apart into loose bodies.
class WormDestructible : public EntityDestructible {
public:
    static void Describe(host::ComponentFields<WormDestructible>& f) { EntityDestructible::Describe(f); }

    annelid::Worm* worm() { return dynamic_cast<annelid::Worm*>(entity()); }
    std::optional<CommandList> GetCommands(const HitSet& hits) override;
};

}  // namespace annelid
