#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "animation/keyframe_clip.h"
#include "app/level_scene.h"
#include "audio/game_audio.h"
#include "audio/loopback.h"
#include "input/move_script.h"
#include "levelfile/level_file.h"

namespace annelid::testing {
namespace {

struct Mix {
    float peak = 0.0f;
    double sumSquares = 0.0;
    size_t samples = 0;
    double Rms() const { return samples ? std::sqrt(sumSquares / static_cast<double>(samples)) : 0.0; }
};

// Plays `moves` in `level` with the game's own sounds, rendering the sound of
// each frame as the frame runs, and returns what the player would hear.
Mix PlayAndListen(const std::string& level, const std::string& moves) {
    std::string reason;
    auto device = OpenLoopback(reason);
    if (!device)
        return {};
    host::OpenAlAudio& output = *device;
    GameAudio audio(std::move(device));
    host::LoadErrors errors;
    audio.library().LoadFolder(std::filesystem::path(ANNELID_CONTENT_DIR) / "sounds", errors);
    audio.library().bank().FinishRendering();
    host::ComponentRegistry registry;
    RegisterGameComponents(registry);
    host::LoadErrors notes;
    auto styles = LoadStyles(ANNELID_CONTENT_DIR, notes);
    LevelLoad load = LoadLevelFile(std::filesystem::path(ANNELID_CONTENT_DIR) / "levels" / level, registry);
    EXPECT_TRUE(load.file && styles);
    if (!load.file || !styles)
        return {};
    ClipLibrary clips;
    LevelScene scene(*load.file, registry, *styles, clips, nullptr,
                     std::make_unique<host::SimClock>(1.0 / 60.0), &audio);
    Mix mix;
    std::vector<float> frame(2 * kLoopbackRate / 60);
    auto run = [&](int frames) {
        for (int i = 0; i < frames && !scene.ended; ++i) {
            scene.Frame();
            output.Render(frame);
            for (float s : frame) {
                mix.peak = std::max(mix.peak, std::abs(s));
                mix.sumSquares += static_cast<double>(s) * s;
            }
            mix.samples += frame.size();
        }
    };
    run(60);
    std::string error;
    const auto inputs = ParseMoves(moves, error);
    for (MoveInput move : inputs.value_or(std::vector<MoveInput>{})) {
        scene.scripted()->Give(move);
        run(40);
    }
    run(120);
    return mix;
}

TEST(LevelMixTest, ALevelsSoundsMixAudiblyAndBelowFullScale) {
    std::string reason;
    if (!OpenLoopback(reason))
        GTEST_SKIP() << "no audio device: " << reason;
    struct Case {
        std::string level;
        std::string moves;
    };
    const Case cases[] = {
        {"zone0/01-corridor.json", "RRRRRUU"},          // steps, the goal and the victory over the meadow
        {"zone2/04-blast-the-wall.json", "U"},          // the loudest: a blast and a broken wall
        {"zone1/07-laser-through-glass.json", "RRRR"},  // a laser's hum
    };
    for (const Case& c : cases) {
        const Mix mix = PlayAndListen(c.level, c.moves);
        EXPECT_LT(mix.peak, 1.0f) << c.level;
        EXPECT_GT(Decibels(mix.Rms()), -40.0) << c.level;
    }
}

}  // namespace
}  // namespace annelid::testing
