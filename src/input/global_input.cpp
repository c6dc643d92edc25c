#include "input/global_input.h"

#include <map>
#include <set>
#include <utility>

namespace annelid {

namespace {

struct Actions {
    // Entries are never removed, so each action keeps one state object and
    // callers may hold on to it.
    std::map<InputAction, ActionState> actions;
    std::set<ActionState*> keysToReset;
};

Actions& ClassState() {
    thread_local Actions state;
    return state;
}

}  // namespace

ActionState& GlobalInput::GetState(InputAction action) {
    Actions& state = ClassState();
    ActionState& found = state.actions[action];
    state.keysToReset.insert(&found);
    return found;
}

ActionState& GlobalInput::GetActionState(InputAction action) {
    return GetState(action);
}

void GlobalInput::SetInputTag(std::optional<std::string> tag) {
    bool changed = InputTag != tag;
    InputTag = std::move(tag);
    if (changed && !OnInputInteracted.Empty()) {
        std::optional<std::string> now = InputTag;  // a subscriber may change the stored tag
        OnInputInteracted(now);
    }
}

void GlobalInput::ResetActions() {
    for (ActionState* state : ClassState().keysToReset)
        state->Reset();
}

void GlobalInput::RestoreStartValues() {
    ResetActions();
    InputTag.reset();
    InputMode = annelid::InputMode::Alt;
    mouse = false;
}

}  // namespace annelid
