/*
 * Steps a worm forward after saving its segments' places head first, which lets Unexecute restore
 * them by index.
 */
#include "commands/worm_move_command.h"

namespace annelid {

void WormMoveCommand::Keep(const Worm& segment) {
    if (kept_ < kKeptInPlace) {
        places_[kept_] = {segment.direction, segment.position};
    } else {
        // With four places filled, the fifth segment goes to index 0 here.
        morePlaces_.push_back({segment.direction, segment.position});
    }
    ++kept_;
}

void WormMoveCommand::Execute() {
    kept_ = 0;
    morePlaces_.clear();
    for (const Worm* w = &snake; w; w = w->child)
        Keep(*w);
    snake.direction = direction;
    // Runs while the head still stands on its old cell, which the first body segment takes over.
    snake.MoveBody();
    snake.position += direction;
}

void WormMoveCommand::Unexecute() {
    size_t k = 0;
    for (Worm* w = &snake; w && k < kept_; w = w->child, ++k) {
        w->direction = Place(k).direction;
        w->position = Place(k).position;
    }
}

}  // namespace annelid
