/*
 * Finds the controller that answers for an object standing in the way. The plain version remembers
 * the one beside it, even when that is null; the worm version follows parent links on each call,
 * so its answer keeps up when segments are attached or detached.
 */
#include "movement/movement_controller_retriever.h"

#include "host/core/game_object.h"
#include "movement/movement_controller.h"

namespace annelid {

void MovementControllerRetriever::SetUp() {
    controller = gameObject().GetComponent<MovementController>();
    setUp_ = true;
}

MovementController* MovementControllerRetriever::GetMovementController() {
    if (!setUp_)
        SetUp();
    return controller;
}

void MovementControllerRetrieverWorm::SetUp() {
    MovementControllerRetriever::SetUp();
    worm = gameObject().GetComponent<Worm>();
}

MovementController* MovementControllerRetrieverWorm::GetMovementController() {
    if (!setUp_)
        SetUp();
    if (!worm)
        return controller;
    Worm* first = worm;
    while (first->parent)
        first = first->parent;
    return first == worm ? controller : first->gameObject().GetComponent<MovementController>();
}

}  // namespace annelid
