#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "persistence/save_data.h"

namespace annelid {

// The parent of a level's decoration objects: shown only while the player's
// "decoration" option is on.
class WorldDecorations : public host::Component, public ISaveListener {
public:
    void OnSaveInitialized(SaveData& data) override { Apply(data); }
    void OnSaveUpdated(SaveData& data) override { Apply(data); }
    void OnSaveVersionUpdated(SaveData&) override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(const SaveData& data);
    bool registered_ = false;
};

// One decoration: which entry of the style's decoration list it shows.
class WorldDecoration : public host::Component {
public:
    int32_t index = 0;

    static void Describe(host::ComponentFields<WorldDecoration>& f) {
        f.Field("index", &WorldDecoration::index);
    }
};

// Marks the object that draws the level's ground.
class WorldRenderer : public host::Component {};

}  // namespace annelid
