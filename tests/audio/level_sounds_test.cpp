#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "animation/keyframe_clip.h"
#include "app/level_scene.h"
#include "audio/event_sounds.h"
#include "audio/game_audio.h"
#include "audio/recording_audio.h"
#include "audio/sound_effect_player.h"
#include "destruction/destructible.h"
#include "input/move_script.h"
#include "levelfile/level_file.h"

namespace annelid::testing {
namespace {

class LevelSoundsTest : public ::testing::Test {
protected:
    LevelSoundsTest() {
        RegisterGameComponents(registry_);
        host::LoadErrors styleNotes;
        styles_ = LoadStyles(ANNELID_CONTENT_DIR, styleNotes);
        host::LoadErrors errors;
        auto device = std::make_unique<RecordingAudio>();
        device_ = device.get();
        audio_ = std::make_unique<GameAudio>(std::move(device));
        audio_->library().LoadFolder(std::filesystem::path(ANNELID_CONTENT_DIR) / "sounds", errors);
        audio_->library().bank().FinishRendering();
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
    }

    // Plays `moves` in the level and lets everything settle.
    // `atEnd` looks at the level before it goes.
    void Play(const std::string& level, const std::string& moves,
              const std::function<void(LevelScene&)>& atEnd = nullptr) {
        LevelLoad load =
            LoadLevelFile(std::filesystem::path(ANNELID_CONTENT_DIR) / "levels" / level, registry_);
        ASSERT_TRUE(load.file && styles_);
        LevelScene scene(*load.file, registry_, *styles_, clips_, nullptr,
                         std::make_unique<host::SimClock>(1.0 / 60.0), audio_.get());
        GameScene& game = scene.game();
        game.RunFor(1.0, [&] { return scene.TurnOver(); });
        levelBusWhilePlaying_ = audio_->mixer().GetFloat("volLevel");
        std::string error;
        const auto inputs = ParseMoves(moves, error);
        ASSERT_TRUE(inputs) << error;
        for (MoveInput move : *inputs) {
            if (scene.ended)
                break;
            game.PlayInput(move, 10.0);
        }
        if (atEnd) {
            game.RunFor(1.0, [&] { return scene.TurnOver(); });
            atEnd(scene);
            return;
        }
        game.RunFor(6.0, [&] { return scene.ended; });
        game.RunFor(0.5, [] { return false; });
    }

    size_t Played(const std::string& clipPrefix) const {
        return static_cast<size_t>(
            std::count_if(device_->played.begin(), device_->played.end(),
                          [&](const std::string& n) { return n.starts_with(clipPrefix); }));
    }

    host::ComponentRegistry registry_;
    std::unique_ptr<Styles> styles_;
    ClipLibrary clips_;
    RecordingAudio* device_ = nullptr;
    std::unique_ptr<GameAudio> audio_;
    float levelBusWhilePlaying_ = -80.0f;
};

TEST_F(LevelSoundsTest, AWonLevelSoundsItsStepsItsGoalItsVictoryAndItsBiome) {
    Play("zone0/01-corridor.json", "RRRRRUU");
    // One step a move, from the head only; the winning move sinks into the goal instead.
    EXPECT_EQ(Played("worm.step"), 6u);
    EXPECT_EQ(Played("worm.goal"), 1u);
    EXPECT_EQ(Played("victory"), 1u);
    EXPECT_EQ(device_->loops.count("ambient.meadow"), 1u);
    EXPECT_EQ(levelBusWhilePlaying_, 0.0f);  // a level alone plays on the level bus
}

TEST_F(LevelSoundsTest, ABlastSoundsTheBombAndTheBrokenWall) {
    Play("zone2/04-blast-the-wall.json", "U");
    EXPECT_EQ(Played("bomb.blast"), 1u);
    EXPECT_GE(Played("block.break"), 1u);
}

TEST_F(LevelSoundsTest, APushedBlockSlidesWithItsBiomesSlide) {
    Play("zone0/02-push-aside.json", "URRRD");  // the last move shoves the block down
    EXPECT_EQ(Played("slide.wood"), 1u);        // the meadow's
}

TEST_F(LevelSoundsTest, UndoRestartAndASwitchOfWormsSoundTheLevelsHooks) {
    Play("zone0/06-two-worms.json", "RZNX");
    EXPECT_EQ(Played("level.undo"), 1u);
    EXPECT_EQ(Played("worm.switch"), 1u);
    EXPECT_EQ(Played("level.restart"), 1u);
}

TEST_F(LevelSoundsTest, APieceCutOffDuringPlayBreaksWithItsBlocksSound) {
    Play("zone2/05-split-the-bar.json", "DRD", [&](LevelScene& scene) {
        ASSERT_EQ(Played("block.split"), 1u);
        host::GameObject* root = scene.world().flow().currentLevel.Get();
        ASSERT_NE(root, nullptr);
        int breakable = 0;
        for (host::Transform* child : root->transform().Children()) {
            const host::GameObject& object = child->gameObject();
            if (!object.GetComponent<Destructible>())
                continue;
            ++breakable;
            EXPECT_NE(object.GetComponent<SoundDestructibleListener>(), nullptr) << object.Name();
        }
        EXPECT_EQ(breakable, 2) << "the bar and the piece the laser cut off it";
    });
}

}  // namespace
}  // namespace annelid::testing
