#include "input/scripted_moves.h"

#include "input/global_input.h"

namespace annelid {

void ScriptedMoves::Update() {
    if (!pending_)
        return;
    const MoveInput input = *pending_;
    pending_.reset();
    GlobalInput::SetInputTag("script");
    GlobalInput::mouse = false;
    switch (input) {
        case MoveInput::Up:
        case MoveInput::Down:
            GlobalInput::GetActionState(InputAction::Vertical).Pressing =
                static_cast<float>(StepDirection(input).y);
            break;
        case MoveInput::Left:
        case MoveInput::Right:
            GlobalInput::GetActionState(InputAction::Horizontal).Pressing =
                static_cast<float>(StepDirection(input).x);
            break;
        case MoveInput::Undo:
            GlobalInput::GetActionState(InputAction::Back).Pressing = 1.0f;
            break;
        case MoveInput::Restart:
            GlobalInput::GetActionState(InputAction::Restart).Pressing = 1.0f;
            break;
        case MoveInput::Next:
            GlobalInput::GetActionState(InputAction::Switch).Pressing = 1.0f;
            break;
        case MoveInput::Previous:
            GlobalInput::GetActionState(InputAction::Switch).Pressing = -1.0f;
            break;
    }
}

}  // namespace annelid
