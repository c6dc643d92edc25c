#pragma once

#include <span>
#include <vector>

#include "host/core/component.h"
#include "host/core/int2.h"
#include "host/core/math.h"
#include "host/core/registry.h"
#include "world/cell_list.h"

namespace annelid {

class World;

// Anything that stands on the grid: its anchor cell, facing, flags and the cells it
// covers. It holds logical state only; animation components read it.
class Entity : public host::Component {
public:
    host::Int2 position;
    // A unit grid direction.
    host::Int2 direction;
    // Never turns: the angle stays 0 and moves leave `direction` alone.
    bool globalDir = false;
    bool destroyed = false;
    bool completed = false;
    // A laser beam passes through.
    bool transparent = false;
    // Offsets from `position`, unrotated; replaced as a whole, never edited in place.
    CellList cells = MakeCells({});

    // Subclasses list these fields before their own, so templates can set them.
    template <class T>
    static void Describe(host::ComponentFields<T>& f) {
        f.template Field<host::Int2>("position", &T::position)
            .template Field<host::Int2>("direction", &T::direction)
            .template Field<bool>("globalDir", &T::globalDir)
            .template Field<bool>("destroyed", &T::destroyed)
            .template Field<bool>("completed", &T::completed)
            .template Field<bool>("transparent", &T::transparent)
            .template Field<CellList>("cells", &T::cells);
    }

    virtual void AddToWorld(World& world);
    virtual void RemoveFromWorld(World& world);
    // Destroys the scene object (at the end of the frame).
    virtual void Destroy();

    std::span<const host::Int2> Cells() const { return CellsOf(cells); }

    // Degrees about the vertical axis; 0 for an entity that never turns.
    float Angle() const;
    host::Mat4 GetMatrix() const;
    // Local +x points away from the facing, local +y is the facing turned a quarter turn.
    // Inline: power expansion maps every socket and source cell through these. The
    // four facings are exact integer maps; only an odd authored direction goes
    // through the matrix and rounding.
    host::Int2 FromLocalToWorld(host::Int2 local) const {
        const Facing facing = FacingOf();
        return facing == Facing::Other ? TurnedToWorld(local) : position + Turned(facing, local);
    }
    // FromLocalToWorld of every cell of `local`, appended to `out`: the facing is
    // worked out once for them all.
    void AppendToWorld(std::span<const host::Int2> local, std::vector<host::Int2>& out) const {
        const Facing facing = FacingOf();
        const host::Int2 anchor = position;
        for (host::Int2 offset : local)
            out.push_back(facing == Facing::Other ? TurnedToWorld(offset) : anchor + Turned(facing, offset));
    }
    host::Int2 FromWorldToLocal(host::Int2 world) const {
        const auto [ox, oy] = world - position;
        switch (FacingOf()) {
            case Facing::Identity:
                return {ox, oy};
            case Facing::Back:
                return {-ox, -oy};
            case Facing::Up:
                return {-oy, ox};
            case Facing::Down:
                return {oy, -ox};
            case Facing::Other:
                break;
        }
        return TurnedToLocal(world);
    }

    // The facing is one of the four whose maps above are exact inverses of each other.
    bool TurnsExactly() const { return FacingOf() != Facing::Other; }

private:
    enum class Facing { Identity, Back, Up, Down, Other };
    Facing FacingOf() const {
        if (globalDir)
            return Facing::Identity;
        if (direction == host::Int2{-1, 0} || direction == host::Int2{0, 0})
            return Facing::Identity;
        if (direction == host::Int2{1, 0})
            return Facing::Back;
        if (direction == host::Int2{0, 1})
            return Facing::Up;
        if (direction == host::Int2{0, -1})
            return Facing::Down;
        return Facing::Other;
    }
    // The quarter turn of an exact facing.
    static host::Int2 Turned(Facing facing, host::Int2 local) {
        const auto [lx, ly] = local;
        switch (facing) {
            case Facing::Back:
                return {-lx, -ly};
            case Facing::Up:
                return {ly, -lx};
            case Facing::Down:
                return {-ly, lx};
            case Facing::Identity:
            case Facing::Other:
                break;
        }
        return local;
    }
    host::Int2 TurnedToWorld(host::Int2 local) const;
    host::Int2 TurnedToLocal(host::Int2 world) const;
};

// A marker entity. Nothing registers it in the world, so it never blocks.
class EndPoint : public Entity {};

// A block or powered machine. Every machine is registered in the world at level start.
class Machine : public Entity {};

}  // namespace annelid
