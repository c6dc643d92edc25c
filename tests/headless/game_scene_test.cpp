#include "headless/game_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "headless/board_text.h"
#include "headless/headless_level.h"
#include "headless/level_instance.h"
#include "input/move_script.h"
#include "level/register_level_components.h"
#include "levelfile/level_file.h"
#include "power/wireless_transmissions.h"

namespace annelid::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCorridor = fs::path(ANNELID_CONTENT_DIR) / "levels" / "zone0" / "01-corridor.json";
constexpr double kTurnLimit = 10.0;

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLevelComponents(registry_);
        load_.emplace(LoadLevelFile(kCorridor, registry_));
        ASSERT_TRUE(load_->file) << load_->errors.ToString();
    }

    void Play(GameScene& game, const std::string& moves) {
        std::string error;
        const auto inputs = ParseMoves(moves, error);
        ASSERT_TRUE(inputs) << error;
        for (MoveInput input : *inputs)
            ASSERT_TRUE(game.PlayInput(input, kTurnLimit));
    }

    const host::ObjectTemplate& Corridor() const { return load_->file->level; }

    host::ComponentRegistry registry_;
    std::optional<LevelLoad> load_;
};

TEST_F(GameSceneTest, ALevelDestroyedLeavesTheSceneAsItWasAndTheNextOnePlaysAsInAFreshScene) {
    GameScene game(std::make_unique<host::SimClock>(1.0 / 60.0), registry_);
    game.Frame();
    const size_t objectsWithoutLevel = game.scene().ObjectCount();

    auto first = std::make_unique<LevelInstance>(game, Corridor());
    ASSERT_TRUE(game.RunUntilTurnOver(kTurnLimit));
    Play(game, "RRRRRUU");
    ASSERT_TRUE(game.RunFor(kTurnLimit, [&] { return first->Unloaded().has_value(); }));
    EXPECT_EQ(first->Unloaded(), true);
    first.reset();
    game.Frame();
    EXPECT_EQ(game.scene().ObjectCount(), objectsWithoutLevel) << "the level's objects went with it";
    EXPECT_FALSE(game.manager().levelLoaded);
    EXPECT_TRUE(WirelessTransmissions::List().empty());

    LevelInstance second(game, Corridor());
    ASSERT_TRUE(game.RunUntilTurnOver(kTurnLimit));
    Play(game, "RR");

    HeadlessLevel fresh(Corridor(), registry_);
    ASSERT_TRUE(fresh.RunUntilTurnOver(kTurnLimit));
    Play(fresh.game(), "RR");
    EXPECT_EQ(BoardText(second.root()), BoardText(fresh.root()));
    EXPECT_EQ(game.StoredMoves(), fresh.StoredMoves());
    EXPECT_EQ(game.StoredMoves(), 2);
}

TEST_F(GameSceneTest, ALevelLeftBeforeItsVictoryUnloadsNeverReachesTheFlowAfterItIsGone) {
    GameScene game(std::make_unique<host::SimClock>(1.0 / 60.0), registry_);
    auto level = std::make_unique<LevelInstance>(game, Corridor());
    ASSERT_TRUE(game.RunUntilTurnOver(kTurnLimit));
    Play(game, "RRRRRUU");
    ASSERT_FALSE(level->Unloaded().has_value()) << "the victory waits before the level unloads";
    level.reset();
    // The end routine still runs on the level loop; it must find no flow to tell.
    game.RunFor(6.0, [] { return false; });
    EXPECT_FALSE(game.manager().levelLoaded);
}

TEST_F(GameSceneTest, ALevelDestroyedInTheMiddleOfATurnLeavesNothingOfItForTheNext) {
    GameScene game(std::make_unique<host::SimClock>(1.0 / 60.0), registry_);
    auto first = std::make_unique<LevelInstance>(game, Corridor());
    ASSERT_TRUE(game.RunUntilTurnOver(kTurnLimit));
    game.scripted()->Give(MoveInput::Right);
    game.Frame();
    game.Frame();
    first.reset();
    game.RunFor(1.0, [] { return false; });

    LevelInstance second(game, Corridor());
    ASSERT_TRUE(game.RunUntilTurnOver(kTurnLimit));
    EXPECT_EQ(game.StoredMoves(), 0) << "the history starts afresh";
    Play(game, "RRRRRUU");
    ASSERT_TRUE(game.RunFor(kTurnLimit, [&] { return second.Unloaded().has_value(); }));
    EXPECT_EQ(second.Unloaded(), true);
}

}  // namespace
}  // namespace annelid::testing
