#include "meshes/world_decorations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/scene.h"
#include "persistence/save_manager.h"

namespace annelid::testing {
namespace {

bool Listening(const ISaveListener& listener) {
    const auto& all = SaveManager::listeners;
    return std::find(all.begin(), all.end(), &listener) != all.end();
}

TEST(WorldDecorations, ShownExactlyWhileTheOptionIsOnAndListeningWhileAlive) {
    host::Scene scene;
    host::GameObject& object = scene.NewObject("decorations");
    auto& decorations = object.AddComponent<WorldDecorations>();
    EXPECT_TRUE(Listening(decorations));
    // Without a record nothing changes.
    EXPECT_TRUE(object.ActiveSelf());
    SaveData data;
    // The object starts out active, so hiding comes first; the last value hides it again after it
    // was shown.
    for (bool shown : {false, true, false}) {
        data.decoration = shown;
        decorations.OnSaveUpdated(data);
        EXPECT_EQ(object.ActiveSelf(), shown);
    }
    scene.Destroy(object);
    scene.Step(1.0 / 60.0);
    // The reference may dangle by now, so the list is searched by type.
    EXPECT_EQ(std::count(SaveManager::listeners.begin(), SaveManager::listeners.end(), nullptr), 0);
    EXPECT_TRUE(std::none_of(SaveManager::listeners.begin(), SaveManager::listeners.end(),
                             [](ISaveListener* l) { return dynamic_cast<WorldDecorations*>(l) != nullptr; }));
}

}  // namespace
}  // namespace annelid::testing
