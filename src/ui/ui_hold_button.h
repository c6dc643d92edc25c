#pragma once

#include "host/core/component.h"
#include "host/core/event_list.h"
#include "host/core/life.h"
#include "host/core/multicast.h"
#include "host/core/registry.h"
#include "host/ui/ui_pointer.h"
#include "input/click_helper.h"
#include "level/level_manager.h"

namespace annelid {

// An on-screen control that repeats while held (touch screens' undo): its
// action runs in the first frame after the press, then on the hold-to-repeat
// schedule, and the level takes no moves while it is held.
class UIHoldButton : public host::Component, public host::IPointerHandler {
public:
    ClickHelper helper;
    host::EventList action;                // authored calls
    host::Multicast<> onAction;            // the same moment, for code
    LevelManager* levelManager = nullptr;  // found on the first frame when not set

    static void Describe(host::ComponentFields<UIHoldButton>& f) { f.Field("action", &UIHoldButton::action); }

    void OnPointerDown(const host::PointerEvent&) override;
    void OnPointerUp(const host::PointerEvent&) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetCanMove(bool canMove);
    host::Ref<LevelManager> level_;
};

}  // namespace annelid
