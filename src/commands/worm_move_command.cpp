#include "commands/worm_move_command.h"

namespace annelid {

void WormMoveCommand::Execute() {
    size_t segments = 0;
    for (const Worm* w = &snake; w; w = w->child)
        ++segments;
    lastBodyDirections.clear();
    lastBodyPositions.clear();
    lastBodyDirections.reserve(segments);
    lastBodyPositions.reserve(segments);
    for (Worm* w = &snake; w; w = w->child) {
        lastBodyDirections.push_back(w->direction);
        lastBodyPositions.push_back(w->position);
    }
    snake.direction = direction;
    snake.MoveBody();
    snake.position += direction;
}

void WormMoveCommand::Unexecute() {
    size_t k = 0;
    for (Worm* w = &snake; w && k < lastBodyPositions.size(); w = w->child, ++k) {
        w->direction = lastBodyDirections[k];
        w->position = lastBodyPositions[k];
    }
}

}  // namespace annelid
