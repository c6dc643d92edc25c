#include "flow/game_state.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flow/register_flow_components.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace annelid::testing {
namespace {

using Told = std::vector<std::pair<UIState, GameState>>;

// Keeps the pairs it is told in order, so a test can check both the values and the number of
// calls.
class Recorder : public IGameState {
public:
    void UpdateState(UIState stateUI, GameState stateGame) override { told.emplace_back(stateUI, stateGame); }
    Told told;
};

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFlowComponents(registry);
        manager = &scene.NewObject("game").AddComponent<GameStateManager>();
        // Gets the silent first frame out of the way; a later one would overwrite what a test had
        // set.
        scene.Step(0.02);
    }
    host::ComponentRegistry registry;
    // Takes the registry's address, so it is declared after the registry and is destroyed before
    // it.
    host::Scene scene{&registry};
    GameStateManager* manager = nullptr;
};

TEST_F(GameStateTest, TheFirstFrameSetsDisabledAndMenuWithoutTellingAnyone) {
    host::Scene fresh(&registry);
    auto& early = fresh.NewObject("game").AddComponent<GameStateManager>();
    Recorder recorder;
    early.AddGameStateListener(recorder);
    early.UpdateState(UIState::UI, GameState::Level);  // before its first frame
    // Drops the call caused by the update above, so an empty list afterwards shows that the frame
    // itself told nobody.
    recorder.told.clear();
    fresh.Step(0.02);
    EXPECT_EQ(early.UIState(), UIState::Disabled);
    EXPECT_EQ(early.GameState(), GameState::Menu);
    EXPECT_TRUE(recorder.told.empty());
}

TEST_F(GameStateTest, EachOperationChangesItsValuesAndTellsEveryListenerOnce) {
    struct Case {
        const char* name;
        std::pair<UIState, GameState> before;
        void (*change)(GameStateManager&);
        std::pair<UIState, GameState> after;
    };
    // The last case sets the values that are already current and still expects one call per
    // listener: repeated values are not filtered out.
    const Case cases[] = {
        {"a menu opens over a level",
         {UIState::Disabled, GameState::Level},
         [](GameStateManager& m) { m.UpdateUIState(UIState::UI); },
         {UIState::UI, GameState::Level}},
        {"the game state alone",
         {UIState::UI, GameState::Menu},
         [](GameStateManager& m) { m.UpdateGameState(GameState::Level); },
         {UIState::UI, GameState::Level}},
        {"both at once",
         {UIState::UI, GameState::Level},
         [](GameStateManager& m) { m.UpdateState(UIState::Disabled, GameState::Menu); },
         {UIState::Disabled, GameState::Menu}},
        {"the values already current",
         {UIState::Disabled, GameState::Level},
         [](GameStateManager& m) { m.UpdateState(UIState::Disabled, GameState::Level); },
         {UIState::Disabled, GameState::Level}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This manager belongs to no scene, so no first frame can reset the values given to it
        // here.
        GameStateManager manager;
        manager.UpdateState(c.before.first, c.before.second);
        // The recorders are added after the starting values are set, so they hear the change under
        // test and not the setup.
        Recorder first, second;
        manager.AddGameStateListener(first);
        manager.AddGameStateListener(second);
        c.change(manager);
        EXPECT_EQ(std::make_pair(manager.UIState(), manager.GameState()), c.after);
        // A list of exactly one pair: a single-value update must also pass on the half it did not
        // change.
        EXPECT_EQ(first.told, Told{c.after});
        EXPECT_EQ(second.told, Told{c.after});
    }
}

TEST_F(GameStateTest, ListenersHearInRegistrationOrderAndTwiceWhenAddedTwice) {
    std::vector<const char*> heard;
    struct Named : IGameState {
        const char* name;
        std::vector<const char*>* log;
        Named(const char* n, std::vector<const char*>* l) : name(n), log(l) {}
        void UpdateState(UIState, GameState) override { log->push_back(name); }
    };
    Named a("a", &heard), b("b", &heard);
    manager->AddGameStateListener(a);
    manager->AddGameStateListener(b);
    // Registering again adds a second entry rather than being ignored, so "a" is heard once before
    // "b" and once after.
    manager->AddGameStateListener(a);
    manager->UpdateUIState(UIState::UI);
    EXPECT_EQ(heard, (std::vector<const char*>{"a", "b", "a"}));
}

TEST_F(GameStateTest, AListenerReadsTheStoredValuesWhileBeingTold) {
    struct Reader : IGameState {
        GameStateManager* manager;
        std::pair<UIState, GameState> seen{};
        explicit Reader(GameStateManager* m) : manager(m) {}
        // Ignores its arguments and asks the manager instead, which would give the old values if
        // listeners were told before the new ones were stored.
        void UpdateState(UIState, GameState) override { seen = {manager->UIState(), manager->GameState()}; }
    };
    Reader reader(manager);
    manager->AddGameStateListener(reader);
    manager->UpdateGameState(GameState::Level);
    // Disabled comes from the first frame run in SetUp, since this test changes the game state
    // alone.
    EXPECT_EQ(reader.seen, std::make_pair(UIState::Disabled, GameState::Level));
}

}  // namespace
}  // namespace annelid::testing
