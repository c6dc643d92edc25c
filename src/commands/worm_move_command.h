#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "commands/command.h"
#include "world/head.h"
#include "world/world.h"

namespace annelid {

// The selected worm takes one step: the head moves, every body segment moves
// into the cell of the segment in front of it.
class WormMoveCommand : public Command {
public:
    WormMoveCommand(World& world, Head& snake, host::Int2 direction)
        : snake(snake), world(world), direction(direction) {}

    Head& snake;
    World& world;
    host::Int2 direction;
    // A segment's facing and cell before the step.
    struct SegmentPlace {
        host::Int2 direction;
        host::Int2 position;
    };

    void Prepare() override { snake.RemoveFromWorld(world); }
    void Execute() override;
    void Unexecute() override;
    void Done() override { snake.AddToWorld(world); }
    std::string_view TypeName() const override { return "WormMoveCommand"; }

private:
    // Every turn makes a step, and most worms are a few segments long: their
    // places, head first, live in the command itself; a longer worm's last
    // segments spill into `morePlaces_`.
    static constexpr size_t kKeptInPlace = 4;
    void Keep(const Worm& segment);
    const SegmentPlace& Place(size_t k) const {
        return k < kKeptInPlace ? places_[k] : morePlaces_[k - kKeptInPlace];
    }

    std::array<SegmentPlace, kKeptInPlace> places_{};
    std::vector<SegmentPlace> morePlaces_;
    size_t kept_ = 0;
};

}  // namespace annelid
