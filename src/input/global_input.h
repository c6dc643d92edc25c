#pragma once

#include <optional>
#include <string>

#include "host/core/component.h"
#include "host/core/multicast.h"
#include "input/action_state.h"
#include "input/input_action.h"

namespace annelid {

// The one place the game reads input. Updaters write the abstract actions once
// per frame, every other part reads them, and each live GlobalInput component
// clears them after the frame's updates, so a value lasts one frame. The state
// is class-wide, shared by everything on one thread and kept across scenes; a
// level played on another thread (a solver's) has input of its own.
//
// Frame order: updaters run with kInputUpdaterOrder (before every reader's
// Update); GlobalInput runs with kGlobalInputOrder, and its LateUpdate clears
// the values after every other Update and LateUpdate of the frame.
class GlobalInput : public host::Component {
public:
    // The action's only state object for the whole run; created on first request.
    static ActionState& GetState(InputAction action);
    // The state an updater writes into (the same object as GetState).
    static ActionState& GetActionState(InputAction action);
    static float GetActionAxis(InputAction action) { return GetState(action).Pressing; }
    static bool GetAction(InputAction action) { return GetState(action).Pressing != 0.0f; }

    // Stores the tag of the updater that wrote last and, when it differs from
    // the stored one, tells OnInputInteracted. No tag equals only no tag.
    static void SetInputTag(std::optional<std::string> tag);

    // Set directly without notifying anyone.
    static inline thread_local std::optional<std::string> InputTag;
    static inline thread_local annelid::InputMode InputMode = annelid::InputMode::Alt;
    // The device that wrote last was a pointer (mouse or touch).
    static inline thread_local bool mouse = false;
    static inline thread_local host::Multicast<const std::optional<std::string>&> OnInputInteracted;

    // Sets every state handed out so far back to 0.
    static void ResetActions();
    // The start values of a run (mode Alt, no tag, not a pointer, all values 0),
    // for tools and tests that run several sessions in one process. State
    // objects already handed out stay valid; subscribers stay subscribed.
    static void RestoreStartValues();

protected:
    void LateUpdate() override { ResetActions(); }
};

}  // namespace annelid
