#include "host/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/loopback.h"
#include "audio/sound_library.h"

namespace annelid::testing {
namespace {

float Loudest(const std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

host::SoundRecipe NoiseLoop() {
    host::SoundRecipe recipe;
    recipe.name = "wind";
    recipe.duration = 1.0f;
    recipe.peak = 0.6f;
    recipe.loop = true;
    recipe.loopFade = 0.2f;
    host::SoundLayer layer;
    layer.wave = host::Wave::Pink;
    layer.filter = host::FilterType::Lowpass;
    layer.cutoff = {800.0f, 800.0f};
    layer.tremolo = {0.5f, 0.6f};
    recipe.layers.push_back(layer);
    return recipe;
}

TEST(SoundSynthTest, TheSameRecipeAndSeedGiveTheSameSamplesAndAnotherSeedOthers) {
    const host::SoundRecipe recipe = NoiseLoop();
    const auto once = host::SynthesizeSamples(recipe, 7);
    EXPECT_EQ(once, host::SynthesizeSamples(recipe, 7));
    EXPECT_NE(once, host::SynthesizeSamples(recipe, 8));
    EXPECT_EQ(host::RecipeSeed("wind"), host::RecipeSeed("wind"));
    EXPECT_NE(host::RecipeSeed("wind"), host::RecipeSeed("wine"));
}

TEST(SoundSynthTest, ClipsLastTheirDurationAndPeakAtTheirLevelWithoutClipping) {
    struct Case {
        host::SoundRecipe recipe;
        size_t samples;
    };
    host::SoundRecipe loud = ToneRecipe(220.0f, 0.3f, 1.0f);
    loud.layers.push_back(loud.layers[0]);  // two full layers would clip if not brought down
    loud.layers[1].wave = host::Wave::Square;
    const Case cases[] = {
        {ToneRecipe(440.0f, 0.25f, 0.5f), 12000},  // at 48 kHz
        {NoiseLoop(), 44100},                      // the tail folds into the head
        {loud, 14400},
    };
    for (const Case& c : cases) {
        const auto samples = host::SynthesizeSamples(c.recipe, 3);
        EXPECT_EQ(samples.size(), c.samples) << c.recipe.name;
        EXPECT_NEAR(Loudest(samples), c.recipe.peak, 1e-4) << c.recipe.name;
        const auto clip = host::RenderSoundRecipe(c.recipe, 3);
        EXPECT_NEAR(clip->Duration(), c.recipe.duration, 1e-3) << c.recipe.name;
    }
}

TEST(SoundSynthTest, ATonePlaysAtItsFrequencyAndAGlideMovesBetweenItsEnds) {
    EXPECT_NEAR(ToneFrequency(host::SynthesizeSamples(ToneRecipe(440.0f, 0.5f), 1), kLoopbackRate), 440.0,
                1.0);
    host::SoundRecipe glide = ToneRecipe(400.0f, 1.0f);
    glide.layers[0].frequency = {400.0f, 800.0f};
    const auto samples = host::SynthesizeSamples(glide, 1);
    const size_t tenth = samples.size() / 10;
    const std::vector<float> head(samples.begin(), samples.begin() + tenth);
    const std::vector<float> tail(samples.end() - tenth, samples.end());
    // The mean pitch of the first and last tenth of an exponential glide.
    EXPECT_NEAR(ToneFrequency(head, kLoopbackRate), 414.0, 6.0);
    EXPECT_NEAR(ToneFrequency(tail, kLoopbackRate), 772.0, 8.0);
}

TEST(SoundSynthTest, EveryShippedRecipeRendersAtItsLengthWithoutClipping) {
    SoundLibrary library;
    host::LoadErrors errors;
    library.LoadFolder(std::filesystem::path(ANNELID_CONTENT_DIR) / "sounds", errors);
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    const auto names = library.bank().Names();
    EXPECT_GE(names.size(), 25u);
    for (const std::string& name : names) {
        const host::SoundRecipe& recipe = *library.bank().Recipe(name);
        const auto samples = host::SynthesizeSamples(recipe, host::RecipeSeed(name));
        EXPECT_EQ(samples.size(), static_cast<size_t>(recipe.duration * recipe.sampleRate)) << name;
        EXPECT_LE(Loudest(samples), recipe.peak + 1e-4f) << name;
        EXPECT_GT(Loudest(samples), 0.0f) << name;
    }
}

}  // namespace
}  // namespace annelid::testing
