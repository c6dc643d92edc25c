#pragma once

#include "world/entity.h"
#include "world/world.h"

namespace annelid {

// Shows a split block's current cells (its edge mesh). The presentation puts one
// on the block's object; the rules only ask it to redraw.
class ISplitLook {
public:
    virtual ~ISplitLook() = default;
    virtual void ShowCells(World& world, const Entity& entity) = 0;
};

}  // namespace annelid
