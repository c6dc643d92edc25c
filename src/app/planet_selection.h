#pragma once

#include <functional>

#include "flow/flow_seams.h"
#include "progression/level_slot_manager.h"

namespace annelid {

// The slot manager of the planet as the game flow drives it; also chooses a
// slot by ID as the player's click on it would (--select, tests).
class PlanetSelection final : public ISlotSelection {
public:
    explicit PlanetSelection(LevelSlotManager& manager) : manager_(manager) {}

    LevelSlot* CurrentSlot() const override { return manager_.currentSlot(); }
    void SetCurrentSlot(LevelSlot* slot) override { manager_.SetCurrentSlot(slot); }
    void MarkComplete() override { manager_.MarkComplete(); }
    void SetProcessing(bool on) override { manager_.SetEnabled(on); }
    void SetLoadLevel(std::function<void(LevelSlot*)> load) override {
        manager_.LoadLevel = [load = std::move(load)](LevelSlot& slot) { load(&slot); };
    }

    // Choosing is on: the map is shown, no menu is in front and nothing loads.
    bool Processing() const { return manager_.enabled() && manager_.updateInput; }
    // False (and nothing asked) while choosing is off or the slot is locked.
    bool Choose(LevelSlot& slot);

private:
    LevelSlotManager& manager_;
};

}  // namespace annelid
