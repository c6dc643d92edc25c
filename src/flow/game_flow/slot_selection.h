#pragma once

#include <functional>
#include <utility>

#include "flow/flow_seams.h"
#include "host/core/component.h"
#include "host/core/life.h"

namespace annelid {

// The choice of a slot without the pointer: a slot is chosen by name, as the
// player's click on it would choose it (headless runs, --select, tests).
class SlotSelection : public host::Component, public ISlotSelection {
public:
    LevelSlot* CurrentSlot() const override { return current_.Get(); }
    // Only an unlocked slot, or none, becomes current.
    void SetCurrentSlot(LevelSlot* slot) override;
    void MarkComplete() override;
    void SetProcessing(bool on) override { processing_ = on; }
    void SetLoadLevel(std::function<void(LevelSlot*)> load) override { load_ = std::move(load); }

    bool Processing() const { return processing_; }
    // Makes `slot` current and asks for its level, as a click on it would;
    // false (and nothing asked) while choosing is off or the slot is locked.
    bool Choose(LevelSlot& slot);

private:
    host::Ref<LevelSlot> current_;
    std::function<void(LevelSlot*)> load_;
    bool processing_ = true;
};

}  // namespace annelid
