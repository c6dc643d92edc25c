#pragma once

namespace annelid {

// What the machine animations read of the powered actions on their object.
// The laser action and the pushing action implement these, so the
// animations need nothing else of them and the actions know of no animation.

// The destroying laser (ActionLaser).
class ILaserActionView {
public:
    virtual ~ILaserActionView() = default;
    // How far the beam reaches now, in cells; below 1 it is blocked at once.
    virtual float LaserDistance() const = 0;
};

// The piston (ActionPushBodies).
class IPushBodiesView {
public:
    virtual ~IPushBodiesView() = default;
    virtual bool Expanded() const = 0;
};

}  // namespace annelid
