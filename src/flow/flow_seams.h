#pragma once

#include <functional>

#include "host/core/math.h"

namespace host {
class Transform;
}

namespace annelid {

class LevelSlot;

// The camera as the game flow drives it: the screen cover between places, the
// turn of the world map, and the camera handed to a cut-scene. The camera
// manager implements it.
class IFlowCamera {
public:
    using Action = std::function<void()>;

    virtual ~IFlowCamera() = default;
    // Covers (animated with `enter`, else at once), runs `action`, uncovers
    // (half a second later and animated with `exit`, else at once), runs `after`.
    virtual void StartScreenTransition(Action action, Action after, bool enter, bool exit) = 0;
    // Turns the map so that it is seen along `dir`.
    virtual void OrbitVector(host::Vec3 dir) = 0;
    virtual float OrbitDistance() const = 0;
    // A free camera is moved by neither the orbit nor the follow camera.
    virtual void SetFreeCamera(bool free) = 0;
    // The transform a cut-scene takes over; none without a camera.
    virtual host::Transform* CameraTransform() = 0;
};

// The mix between the map's and the level's music, and the map's reverb. The
// audio manager will implement it; without one nothing is heard.
class IFlowAudio {
public:
    virtual ~IFlowAudio() = default;
    // At once: menuSound and the target both become `volume`.
    virtual void SetMenuVolume(float volume) = 0;
    // Glides toward `volume`.
    virtual void SetTargetMenu(float volume) = 0;
    virtual void SetReverb(float amount) = 0;
};

// The choice of a slot on the world map, as the game flow uses it: which slot
// was chosen, completing it, and switching the choosing off while a level or a
// cut-scene is on. The level slot manager implements it.
class ISlotSelection {
public:
    virtual ~ISlotSelection() = default;
    virtual LevelSlot* CurrentSlot() const = 0;
    virtual void SetCurrentSlot(LevelSlot* slot) = 0;
    // The current slot, completed by play: its hooks run and its children check their unlock.
    virtual void MarkComplete() = 0;
    virtual void SetProcessing(bool on) = 0;
    // Called with the slot the player chose.
    virtual void SetLoadLevel(std::function<void(LevelSlot*)> load) = 0;
};

}  // namespace annelid
