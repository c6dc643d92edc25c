/*
 * Works out what a shove in some direction would set moving. GetObstacles looks one step ahead of
 * a controller's cells and gathers the controllers standing there; EvaluateMovement repeats this
 * from controller to controller until no new one turns up or something blocks. Neither runs a
 * command: the caller asks the resulting controllers for theirs. Both go through the virtual
 * GetCells, FromThisObject and IsPushable, so a derived class decides what counts as its own shape
 * and whether it yields.
 */
#include "movement/movement_controller.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "movement/component_of_type.h"
#include "movement/movement_controller_retriever.h"

namespace annelid {

namespace {

bool Holds(std::span<MovementController* const> set, const MovementController* c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

void MovementController::Start() {
    entity = gameObject().GetComponent<annelid::Entity>();
}

annelid::Entity* MovementController::FindEntity() {
    entity = gameObject().GetComponent<annelid::Entity>();
    return entity;
}

std::vector<annelid::Entity*> MovementController::GetEntities() {
    if (annelid::Entity* e = Entity())
        return {e};
    return {};
}

std::span<const host::Int2> MovementController::GetCells() {
    annelid::Entity* e = Entity();
    return e ? e->Cells() : std::span<const host::Int2>();
}

bool MovementController::FromThisObject(const annelid::Entity& e) {
    return &e == Entity();
}

CommandList MovementController::Move(World& w, host::Int2 direction) {
    world = &w;
    return OnMove(direction);
}

ObstacleType MovementController::GetObstacles(World& w, host::Int2 moveDir,
                                              std::vector<MovementController*>& obstacles) {
    obstacles.clear();
    annelid::Entity* self = Entity();
    if (!self)
        return ObstacleType::None;
    for (host::Int2 c : GetCells()) {
        annelid::Entity* occupant = nullptr;
        // An entity at (2,3) with a cell at offset (1,0), moving by (1,0), tests (4,3). The
        // occupant pointer is used only after an Entity answer.
        switch (w.CheckPosition(self->position + c + moveDir, occupant)) {
            case PositionState::Free:
                continue;
            case PositionState::Terrain:
                // An early Block can leave the list partly filled, so it is meaningful only when
                // the result is None.
                return ObstacleType::Block;
            case PositionState::Entity:
                break;
        }
        if (FromThisObject(*occupant))
            continue;
        auto* retriever = ComponentOfType<MovementControllerRetriever>(occupant->gameObject());
        MovementController* m = retriever ? retriever->GetMovementController() : nullptr;
        if (!m || !m->IsPushable())
            return ObstacleType::Block;
        // A wide obstacle can stand before several cells, yet it is listed once.
        if (!Holds(obstacles, m))
            obstacles.push_back(m);
    }
    return ObstacleType::None;
}

std::vector<MovementController*> MovementController::EvaluateMovement(
    host::Int2 direction, World& w, std::span<MovementController* const> blockers) {
    std::vector<MovementController*> result;
    EvaluateMovement(direction, w, blockers, result);
    return result;
}

void MovementController::EvaluateMovement(host::Int2 direction, World& w,
                                          std::span<MovementController* const> blockers,
                                          std::vector<MovementController*>& result) {
    world = &w;
    MovementController* r = this;
    if (annelid::Entity* self = Entity()) {
        if (auto* found = ComponentOfType<MovementController>(self->gameObject()))
            r = found;
    }
    // The result doubles as the visited set, so each controller is expanded once.
    stack_.assign(1, r);
    result.assign(1, r);
    while (!stack_.empty()) {
        MovementController* m = stack_.back();
        stack_.pop_back();
        // The working lists belong to the controller that started the walk; m only fills the list
        // it is handed. GetObstacles never starts another walk, so the lists are not overwritten
        // midway.
        if (m->GetObstacles(w, direction, obstacles_) == ObstacleType::Block) {
            result.clear();
            return;
        }
        for (MovementController* o : obstacles_) {
            // One forbidden controller anywhere along the chain cancels the whole shove, not just
            // its own branch.
            if (Holds(blockers, o)) {
                result.clear();
                return;
            }
            if (!Holds(result, o)) {
                stack_.push_back(o);
                result.push_back(o);
            }
        }
    }
    // The start is taken out only now because it had to stay in the list as visited, or an
    // obstacle leading back to it would expand it again.
    if (isFixed)
        std::erase(result, r);
}

}  // namespace annelid
