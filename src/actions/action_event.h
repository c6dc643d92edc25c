#pragma once

#include "actions/action.h"
#include "host/core/component.h"
#include "host/core/life.h"

namespace annelid {

// A presentation hook: told whenever the action on its own object made commands.
class ActionEvent : public host::Component {
public:
    ~ActionEvent() override;
    virtual void OnActionUpdate(Action& caller) = 0;

protected:
    void Start() override;

private:
    host::Ref<Action> action_;
};

}  // namespace annelid
