#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_effect_player.h"
#include "audio/sound_library.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/audio/openal_audio.h"
#include "host/audio/sound_synth.h"
#include "host/core/engine.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(ANNELID_CONTENT_DIR) / "sounds";

// Every shipped recipe rendered one after another on one thread.
void BM_RenderEveryRecipeOnOneThread(benchmark::State& state) {
    annelid::SoundLibrary library;
    host::LoadErrors errors;
    library.LoadFolder(kSounds, errors);
    const auto names = library.bank().Names();
    size_t samples = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            auto clip = host::RenderSoundRecipe(*library.bank().Recipe(name), host::RecipeSeed(name));
            samples += clip->samples.size();
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["recipes"] = static_cast<double>(names.size());
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderEveryRecipeOnOneThread)->Unit(benchmark::kMillisecond);

// What the game does at start: read the sound files and render them on worker
// threads, until the last clip is ready (wall time).
void BM_LoadAndRenderTheBank(benchmark::State& state) {
    const unsigned workers = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        annelid::SoundLibrary library;
        host::LoadErrors errors;
        library.LoadFolder(kSounds, errors);
        library.bank().StartRendering(workers);
        library.bank().FinishRendering();
        benchmark::DoNotOptimize(library.bank().AllRendered());
    }
}
BENCHMARK(BM_LoadAndRenderTheBank)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A busy level's sound on the main thread, one frame: the audio manager
// cross-fading, 12 laser hums told their level every frame, 8 wireless links
// (two loops each), the ambience, and a step, a push and a machine one-shot
// started every few frames, all through OpenAL Soft (a loopback device, so no
// sound card is needed; its mixing is not part of the main thread's frame).
void BM_BusyLevelAudioFrame(benchmark::State& state) {
    std::string error;
    auto device = host::OpenAlAudio::OpenLoopback(48000, error);
    if (!device) {
        state.SkipWithError(("no audio device: " + error).c_str());
        return;
    }
    annelid::SoundLibrary library;
    host::LoadErrors errors;
    library.LoadFolder(kSounds, errors);
    library.bank().FinishRendering();
    host::Engine engine(std::make_unique<host::SimClock>(1.0 / 60.0));
    host::Scene& scene = engine.scene();
    host::AudioMixer mixer(*device);
    auto& manager = scene.NewObject("audio").AddComponent<annelid::AudioManager>();
    manager.mixer = &mixer;
    manager.SetMenuVolume(0.0f, false);

    auto source = [&](const std::string& name) -> host::AudioSource& {
        auto& s = scene.NewObject(name).AddComponent<host::AudioSource>();
        s.device = device.get();
        return s;
    };
    std::vector<annelid::VolumePlayer*> lasers;
    for (int i = 0; i < 20; ++i) {
        host::AudioSource& s = source("loop");
        auto& player = s.gameObject().AddComponent<annelid::VolumePlayer>();
        player.audioSource = &s;
        player.entry = library.Entry(i < 12 ? "laser.hum" : i % 2 ? "wireless.hum" : "wireless.crackle");
        if (i < 12)
            lasers.push_back(&player);
        else
            player.Play(1.0f);
    }
    std::vector<annelid::RandomSoundEffectPlayer*> shots;
    for (const char* entry : {"worm.step", "slide.wood", "piston.out", "button.press"}) {
        host::AudioSource& s = source(entry);
        auto& player = s.gameObject().AddComponent<annelid::RandomSoundEffectPlayer>();
        player.audioSource = &s;
        player.entry = library.Entry(entry);
        shots.push_back(&player);
    }
    host::AudioSource& ambience = source("ambient");
    auto& ambient = ambience.gameObject().AddComponent<annelid::AmbientPlayer>();
    ambient.audioSource = &ambience;
    ambient.library = &library;
    annelid::WorldStyle style;
    style.ambient = "ambient.meadow";
    ambient.OnWorldStyle(style);
    std::vector<float> mix(2 * 800);

    long frame = 0;
    for (auto _ : state) {
        const float level = static_cast<float>(frame % 120) / 120.0f;
        for (annelid::VolumePlayer* laser : lasers)
            laser->Play(level);
        if (frame % 6 == 0)
            shots[static_cast<size_t>(frame / 6) % shots.size()]->Play(1.0f);
        engine.Frame();
        ++frame;
        state.PauseTiming();
        device->Render(mix);  // the sound card's share, on its own thread in the game
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BusyLevelAudioFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
