#include "commands/worm_move_command.h"

namespace annelid {

void WormMoveCommand::Execute() {
    size_t segments = 0;
    for (const Worm* w = &snake; w; w = w->child)
        ++segments;
    lastBody.clear();
    lastBody.reserve(segments);
    for (Worm* w = &snake; w; w = w->child)
        lastBody.push_back({w->direction, w->position});
    snake.direction = direction;
    snake.MoveBody();
    snake.position += direction;
}

void WormMoveCommand::Unexecute() {
    size_t k = 0;
    for (Worm* w = &snake; w && k < lastBody.size(); w = w->child, ++k) {
        w->direction = lastBody[k].direction;
        w->position = lastBody[k].position;
    }
}

}  // namespace annelid
