#pragma once

#include "host/core/component.h"
#include "world/worm.h"

namespace annelid {

class MovementController;

// How other objects find the controller that answers for this object when it is
// in their way. No controller means the object never moves and always blocks.
class MovementControllerRetriever : public host::Component {
public:
    // The controller on the same object, set on the first frame.
    MovementController* controller = nullptr;

    // The first-frame set-up; run on the spot when the controller is asked for earlier.
    virtual void SetUp();
    virtual MovementController* GetMovementController();

protected:
    void Start() override { SetUp(); }
    bool setUp_ = false;
};

// For worm segments: shoving any attached segment means shoving the whole worm,
// so the answer is the controller of the chain's first segment.
class MovementControllerRetrieverWorm : public MovementControllerRetriever {
public:
    Worm* worm = nullptr;

    void SetUp() override;
    MovementController* GetMovementController() override;
};

}  // namespace annelid
