#include "destruction/destructible.h"

#include "host/core/game_object.h"

namespace annelid {

annelid::Entity* Destructible::entity() {
    if (!_entity)
        _entity = gameObject().GetComponent<annelid::Entity>();
    return _entity;
}

void Destructible::Start() {
    _entity = gameObject().GetComponent<annelid::Entity>();
}

// Whole again, the latest cut is history: a restart makes blocks whole through
// here rather than through the cut's undo, and must not leave its cells behind.
void Destructible::Destroyed(bool state) {
    if (!state)
        hitPoints.reset();
    OnDestroyed(state);
    if (annelid::Entity* e = entity())
        e->destroyed = state;
    for (IDestructibleEvents* listener : listeners)
        listener->OnDestroyed(state, hitPoints);
}

std::optional<CommandList> Destructible::GetCommands(const HitSet&) {
    return std::nullopt;
}

void DestructibleListener::Start() {
    if (auto* destructible = gameObject().GetComponent<Destructible>())
        destructible->AddListener(*this);
}

}  // namespace annelid
