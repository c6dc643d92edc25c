#pragma once

#include "host/core/component.h"
#include "host/core/life.h"

namespace annelid {

class LevelSlot;

// A hook on a slot's object that runs when the player completes the slot's
// level. It subscribes on its first frame.
class LevelSlotOperator : public host::Component {
public:
    virtual void OnComplete() = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    host::Ref<LevelSlot> slot_;
};

}  // namespace annelid
