#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_content.h"
#include "app/game_world.h"
#include "app/play_dressing.h"
#include "audio/audio_manager.h"
#include "audio/game_audio.h"
#include "audio/recording_audio.h"
#include "camera/camera_manager.h"
#include "flow/game_flow/animation_scene_manager.h"
#include "host/core/clock.h"
#include "input/move_script.h"
#include "persistence/game_files.h"
#include "persistence/save_manager.h"
#include "progression/level_slot.h"
#include "support/temp_folder.h"

namespace annelid::testing {
namespace {

constexpr int32_t kFirstSlot = 101;  // the corridor

// The whole game on the simulated clock, its sound on a recording device,
// with a data folder of its own.
class GameWorldSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::LoadErrors errors;
        auto device = std::make_unique<RecordingAudio>();
        device_ = device.get();
        content_ = GameContent::Load(ANNELID_CONTENT_DIR, errors, std::move(device));
        ASSERT_TRUE(content_) << errors.ToString();
        ASSERT_NE(content_->audio(), nullptr);
        // The clips render on worker threads; a test waits for them rather than for the clock.
        content_->audio()->library().bank().FinishRendering();
    }
    static void TearDownTestSuite() { content_.reset(); }

    GameWorldSoundTest() {
        UseGameFolder(folder.path());
        device_->Clear();
    }
    ~GameWorldSoundTest() override { world.reset(); }

    // A new run over the same folder, its first frame played (the game manager starts in it).
    GameWorld& Start() {
        world.reset();
        world = std::make_unique<GameWorld>(*content_, nullptr, std::make_unique<host::SimClock>(1.0 / 60.0));
        world->Frame();
        return *world;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
        return world->game().RunFor(seconds, done);
    }
    bool SkipToIdle() {
        return RunUntil([&] {
            if (world->scenes().CurrentPhase() == AnimationSceneManager::Phase::Running)
                world->scenes().Skip();
            return world->Idle();
        });
    }
    void Play(const std::string& moves) {
        std::string error;
        auto inputs = ParseMoves(moves, error);
        ASSERT_TRUE(inputs) << error;
        for (MoveInput input : *inputs)
            world->game().PlayInput(input, 10.0);
    }
    float Mixer(const char* parameter) const { return content_->audio()->mixer().GetFloat(parameter); }
    size_t Played(const std::string& clipPrefix) const {
        return static_cast<size_t>(
            std::count_if(device_->played.begin(), device_->played.end(),
                          [&](const std::string& n) { return n.starts_with(clipPrefix); }));
    }

    static std::unique_ptr<GameContent> content_;
    static RecordingAudio* device_;
    TempFolder folder;
    std::unique_ptr<GameWorld> world;
};

std::unique_ptr<GameContent> GameWorldSoundTest::content_;
RecordingAudio* GameWorldSoundTest::device_ = nullptr;

TEST_F(GameWorldSoundTest, ALevelEnteredFromThePlanetSoundsAndTheBusesCrossFadeInAndOut) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    // On the map: its bus open, the level's shut, the planet's loop on, the reverb by the camera's distance.
    EXPECT_EQ(Mixer("volMenu"), 0.0f);
    EXPECT_EQ(Mixer("volLevel"), -80.0f);
    EXPECT_EQ(device_->loops.count("ambient.planet"), 1u);
    ASSERT_NE(world->camera(), nullptr);
    const float wet = content_->audio()->mapReverb.Evaluate(world->camera()->OrbitDistance() / 10.0f);
    EXPECT_FLOAT_EQ(Mixer("reverb"), (1.0f - wet) * -80.0f);

    LevelSlot* slot = world->FindSlot(kFirstSlot);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(world->selection().Choose(*slot));
    EXPECT_EQ(Played("planet.selected"), 1u);
    EXPECT_EQ(Played("planet.pressed"), 1u);
    ASSERT_TRUE(RunUntil([&] { return world->Playing(); }, 10.0));
    // The screen covered and uncovered with its two swooshes.
    EXPECT_GE(Played("transition.in"), 1u);
    EXPECT_GE(Played("transition.out"), 1u);
    // The level's bus glides up as the map's goes down, the two always 80 dB apart in sum.
    ASSERT_TRUE(RunUntil([&] { return Mixer("volLevel") > -1.0f; }, 20.0));
    EXPECT_LT(Mixer("volMenu"), -79.0f);
    EXPECT_FLOAT_EQ(Mixer("volMenu") + Mixer("volLevel"), -80.0f);
    const float reverbInLevel = Mixer("reverb");

    ASSERT_TRUE(world->game().RunUntilTurnOver(2.0));
    Play("RRRRRUU");
    // One step a move from the head; the winning move sinks into the goal instead.
    EXPECT_EQ(Played("worm.step"), 6u);
    EXPECT_EQ(Played("worm.goal"), 1u);
    EXPECT_EQ(device_->loops.count("ambient.meadow"), 1u);
    EXPECT_EQ(Mixer("reverb"), reverbInLevel) << "nothing sets the map's reverb during a level";

    ASSERT_TRUE(RunUntil([&] { return !world->flow().Loadedlevel() && world->Idle(); }));
    EXPECT_EQ(Played("victory"), 1u);
    ASSERT_TRUE(RunUntil([&] { return Mixer("volMenu") > -1.0f; }, 20.0));
    EXPECT_LT(Mixer("volLevel"), -79.0f);
}

TEST_F(GameWorldSoundTest, EveryLevelTheWorldBuildsIsSoundedAndSoIsWhatJoinsItDuringPlay) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    ASSERT_TRUE(world->selection().Choose(*world->FindSlot(kFirstSlot)));
    ASSERT_TRUE(RunUntil([&] { return world->Playing(); }, 10.0));
    host::GameObject* root = world->flow().currentLevel.Get();
    ASSERT_NE(root, nullptr);
    const PlayDressing* dressing = root->GetComponent<PlayDressing>();
    ASSERT_NE(dressing, nullptr);
    EXPECT_TRUE(dressing->alsoDress) << "objects joining during play get their sounds too";
}

TEST_F(GameWorldSoundTest, TheStoredMasterVolumeIsAppliedAtStartAndWhenTheSettingChanges) {
    Start();
    ASSERT_TRUE(SkipToIdle());
    EXPECT_EQ(Mixer("volMaster"), 0.0f) << "a new record has the sound on";
    SaveData* record = SaveManager::SaveData();
    ASSERT_TRUE(record && record->audioData);
    record->audioData->masterVolume = 0.0f;
    ASSERT_TRUE(SaveManager::SaveGame());

    // The next start reads the stored setting before anything is heard.
    world.reset();
    content_->audio()->mixer().SetFloat("volMaster", 0.0f);
    Start();
    EXPECT_EQ(Mixer("volMaster"), -80.0f);

    // The settings screen's path: the value changed in the record, the manager re-applies it.
    ASSERT_NE(world->audio(), nullptr);
    SaveManager::SaveData()->audioData->masterVolume = 1.0f;
    world->audio()->UpdateVolumeSettings();
    EXPECT_EQ(Mixer("volMaster"), 0.0f);
}

TEST_F(GameWorldSoundTest, TheMenusSoundOnTheInterfaceRoute) {
    Start();
    ASSERT_NE(world->menuAudio(), nullptr);
    device_->Clear();
    world->menuAudio()->Play({"menu.select"});
    world->menuAudio()->Play({"menu.action"});
    world->menuAudio()->Play({"no.such.sound"});
    ASSERT_EQ(device_->order.size(), 2u);
    EXPECT_EQ(device_->order[0].clip, "menu.select");
    EXPECT_EQ(device_->order[1].clip, "menu.action");
    for (const auto& played : device_->order)
        EXPECT_EQ(played.bus, host::AudioBus::Interface) << played.clip;
}

}  // namespace
}  // namespace annelid::testing
