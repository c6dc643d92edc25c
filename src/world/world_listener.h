#pragma once

namespace annelid {

class Entity;

// Receives the world's events: the level loop and the power simulation listen.
class IWorldListener {
public:
    virtual ~IWorldListener() = default;
    // An entity was created during play.
    virtual void OnEntityAdded(Entity& e) = 0;
    // An entity created during play was removed.
    virtual void OnEntityRemoved(Entity& e) = 0;
    // Something that can change the power network moved or was destroyed;
    // `addDelay` asks for a pause before the next step.
    virtual void OnPowerUpdate(bool addDelay) = 0;
    // A worm reached its goal.
    virtual void OnEndTouch() = 0;
};

}  // namespace annelid
