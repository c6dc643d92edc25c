#pragma once

#include "actions/action_expand.h"
#include "actions/action_views.h"

namespace annelid {

// The piston: powered while retracted, it shoves whatever stands in front of it
// one cell along its facing and extends into the cells the row leaves; it
// retracts when power goes.
class ActionPushBodies : public ActionExpand, public IPushBodiesView {
public:
    PushableController* pushable = nullptr;

    static void Describe(host::ComponentFields<ActionPushBodies>& f) { ActionExpand::Describe(f); }

    CommandList GetCommands(bool isPowered, bool wasPowered) override;
    bool Expanded() const override { return expanded; }

protected:
    void OnStart() override;
};

}  // namespace annelid
