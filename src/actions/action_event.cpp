/*
 * Ties the object to its action's update notifications: it subscribes at start, passing itself as
 * the key by which the destructor later unsubscribes.
 */
#include "actions/action_event.h"

#include "host/core/game_object.h"

namespace annelid {

ActionEvent::~ActionEvent() {
    if (Action* action = action_.Get())
        action->onUpdate.Remove(this);
}

void ActionEvent::Start() {
    Action* action = gameObject().GetComponent<Action>();
    action_ = host::Ref<Action>(action);
    if (action)
        action->onUpdate.Add(this, [this](Action& caller) { OnActionUpdate(caller); });
}

}  // namespace annelid
