#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/audio_fixture.h"

namespace annelid::testing {
namespace {

// What one voice of `clip` at gain 1 gives on the left channel: the level the
// other measurements are taken against.
double ReferenceRms(host::OpenAlAudio& device, const std::shared_ptr<const host::SoundClip>& clip) {
    host::VoiceId voice = device.Play(clip, {.loop = true});
    Settle(device);
    const double rms = Rms(RenderLeft(device, 0.2));
    device.Stop(voice);
    return rms;
}

TEST(LoopbackTest, ARecipePlaysAtItsPitchAndLevel) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(440.0f, 0.5f, 0.5f);
    device->Play(clip, {});
    const auto samples = RenderLeft(*device, 0.3);
    EXPECT_NEAR(ToneFrequency(samples, kLoopbackRate), 440.0, 2.0);
    // A sine of peak 0.5, centred: its RMS times the device's pan gain for the middle.
    const double rms = Rms(samples);
    EXPECT_GT(rms, 0.5 / std::sqrt(2.0) * 0.5);
    EXPECT_LT(rms, 0.5 / std::sqrt(2.0) * 1.05);
    device->Play(clip, {.pitch = 1.5f});
    RenderLeft(*device, 0.25);  // the first voice ends
    EXPECT_NEAR(ToneFrequency(RenderLeft(*device, 0.05), kLoopbackRate), 660.0, 15.0);
}

TEST(LoopbackTest, TheMasterVolumeSetsTheMasterLevelAtOnce) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(300.0f, 0.5f);
    const double reference = ReferenceRms(*device, clip);
    AudioScene audio(*device);
    AudioManager& manager = audio.Manager();
    manager.audioData = std::make_shared<AudioData>();
    device->Play(clip, {.loop = true});
    struct Case {
        float masterVolume;
        float decibels;
    };
    for (Case c : {Case{1.0f, 0.0f}, Case{0.0f, -80.0f}, Case{0.25f, -40.0f}, Case{1.0f, 0.0f}}) {
        manager.audioData->masterVolume = c.masterVolume;
        manager.UpdateVolumeSettings();
        EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volMaster"), c.decibels);
        // The next block already plays at the new level.
        Settle(*device);
        const double rms = Rms(RenderLeft(*device, 0.02));
        if (c.decibels <= -80.0f)
            EXPECT_LT(rms, reference * 1e-5) << c.masterVolume;
        else
            EXPECT_NEAR(Decibels(rms / reference), c.decibels, 0.5) << c.masterVolume;
    }
}

TEST(LoopbackTest, HalfwayBothBusesAreAtMinusFortyDecibels) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(300.0f, 0.5f);
    const double reference = ReferenceRms(*device, clip);
    AudioScene audio(*device);
    audio.Manager().SetVolumes(0.5f);
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volMenu"), -40.0f);
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volLevel"), -40.0f);
    for (host::AudioBus bus : {host::AudioBus::Map, host::AudioBus::Level, host::AudioBus::Interface}) {
        host::VoiceId voice = device->Play(clip, {.loop = true, .bus = bus});
        Settle(*device);
        const double level = Decibels(Rms(RenderLeft(*device, 0.1)) / reference);
        // The interface route is faded by neither bus.
        EXPECT_NEAR(level, bus == host::AudioBus::Interface ? 0.0 : -40.0, 0.5) << static_cast<int>(bus);
        device->Stop(voice);
    }
}

TEST(LoopbackTest, TheCrossFadeCoversAboutThirtyNineAndSixtyThreePercentInOneAndTwoSeconds) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(300.0f, 0.5f);
    const double reference = ReferenceRms(*device, clip);
    AudioScene audio(*device);
    AudioManager& manager = audio.Manager();
    manager.SetMenuVolume(1.0f, true);
    manager.SetMenuVolume(0.0f, false);  // a level is loaded: glide to the level bus
    device->Play(clip, {.loop = true, .bus = host::AudioBus::Level});
    struct Case {
        int frames;
        double covered;  // of the way from the map to the level
    };
    int run = 0;
    for (Case c : {Case{60, 0.39}, Case{120, 0.63}}) {
        audio.Frames(c.frames - run);
        run = c.frames;
        EXPECT_NEAR(1.0 - manager.menuSound, c.covered, 0.02);
        Settle(*device);
        const double level = Decibels(Rms(RenderLeft(*device, 0.05)) / reference);
        EXPECT_NEAR(level, -80.0 * manager.menuSound, 0.5);
        EXPECT_NEAR(audio.mixer().GetFloat("volMenu") + audio.mixer().GetFloat("volLevel"), -80.0f, 1e-3f);
    }
}

TEST(LoopbackTest, OneShotsOnOneSourceOverlap) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(300.0f, 0.3f, 0.3f);
    AudioScene audio(*device);
    host::AudioSource& source = audio.Source();
    const AudioEntry entry = EntryOf(clip);
    entry.Play(source);
    Settle(*device);
    const double one = Rms(RenderLeft(*device, 0.1));
    source.Stop();
    host::AudioSource& other = audio.Source("other");
    entry.Play(other);
    entry.Play(other);
    EXPECT_EQ(other.VoiceCount(), 2);
    Settle(*device);
    const double two = Rms(RenderLeft(*device, 0.1));
    // Started together, the two shots add up sample for sample.
    EXPECT_NEAR(two / one, 2.0, 0.05);
    RenderLeft(*device, 0.3);
    EXPECT_FALSE(other.isPlaying());
}

TEST(LoopbackTest, WithoutCutAudioASecondPlayWhileSoundingIsIgnored) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    const AudioEntry entry = EntryOf(Tone(300.0f, 0.3f));
    AudioScene audio(*device);
    for (bool cut : {false, true}) {
        host::AudioSource& source = audio.Source();
        auto& player = audio.PlayerOn<RandomSoundEffectPlayer>(source);
        player.entry = &entry;
        player.cutAudio = cut;
        player.Play(1.0f);
        RenderLeft(*device, 0.1);
        player.Play(1.0f);
        EXPECT_EQ(source.VoiceCount(), cut ? 2 : 1) << cut;
        RenderLeft(*device, 0.4);
        EXPECT_FALSE(source.isPlaying());
        player.Play(1.0f);  // the first has ended: this one plays
        EXPECT_EQ(source.VoiceCount(), 1) << cut;
        source.Stop();
    }
}

TEST(LoopbackTest, InAndOutPlaysTheInEntryAboveOneHalfAndTheOutEntryOtherwise) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    const AudioEntry in = EntryOf(Tone(440.0f, 0.2f));
    const AudioEntry out = EntryOf(Tone(880.0f, 0.2f));
    AudioScene audio(*device);
    host::AudioSource& source = audio.Source();
    auto& player = audio.PlayerOn<InAndOutPlayer>(source);
    player.inClip = &in;
    player.outClip = &out;
    for (auto [volume, frequency] : {std::pair{1.0f, 440.0}, {0.5f, 880.0}, {0.0f, 880.0}}) {
        player.Play(volume);
        EXPECT_NEAR(ToneFrequency(RenderLeft(*device, 0.15), kLoopbackRate), frequency, 4.0) << volume;
        RenderLeft(*device, 0.1);
    }
}

TEST(LoopbackTest, AVolumePlayerGivenZeroFadesOutButKeepsPlaying) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(300.0f, 0.5f);
    const double reference = ReferenceRms(*device, clip);
    AudioEntry entry = EntryOf(clip, true);
    entry.volume = {0.8f, 0.8f};
    AudioScene audio(*device);
    host::AudioSource& source = audio.Source();
    auto& player = audio.PlayerOn<VolumePlayer>(source);
    player.entry = &entry;
    player.Play(1.0f);
    audio.Frames(60);
    Settle(*device);
    EXPECT_NEAR(Rms(RenderLeft(*device, 0.05)) / reference, 0.8, 0.02);
    player.Play(0.0f);
    audio.Frames(120);
    EXPECT_TRUE(source.isPlaying());
    Settle(*device);
    EXPECT_LT(Rms(RenderLeft(*device, 0.05)) / reference, 0.001);
    EXPECT_EQ(source.VoiceCount(), 1);
}

TEST(LoopbackTest, WhenEverySourceIsBusyANewShotTakesTheOldestShotsAndNeverALoop) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    auto clip = Tone(300.0f, 1.0f, 0.01f);
    std::vector<host::VoiceId> loops;
    for (int i = 0; i < host::OpenAlAudio::kSources - 1; ++i)
        loops.push_back(device->Play(clip, {.loop = true}));
    const host::VoiceId first = device->Play(clip, {});
    const host::VoiceId second = device->Play(clip, {});
    EXPECT_NE(second, 0u);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_TRUE(
        std::all_of(loops.begin(), loops.end(), [&](host::VoiceId v) { return device->IsPlaying(v); }));
}

TEST(LoopbackTest, TheReverbRingsOnAfterAMapSoundOnlyWhenItIsUp) {
    ANNELID_LOOPBACK_OR_SKIP(device);
    if (!device->HasReverb())
        GTEST_SKIP() << "the device offers no reverb";
    const AudioEntry entry = EntryOf(Tone(500.0f, 0.1f), false, host::AudioBus::Map);
    AudioScene audio(*device);
    AudioManager& manager = audio.Manager();
    manager.SetMenuVolume(1.0f, true);
    host::AudioSource& source = audio.Source();
    for (auto [reverb, rings] : {std::pair{1.0f, true}, {0.0f, false}}) {
        manager.SetReverb(reverb);
        entry.Play(source);
        RenderLeft(*device, 0.15);
        const double tail = Rms(RenderLeft(*device, 0.3));
        if (rings)
            EXPECT_GT(tail, 1e-3) << reverb;
        else
            EXPECT_LT(tail, 1e-5) << reverb;
        RenderLeft(*device, 4.0);  // let it die away
    }
}

}  // namespace
}  // namespace annelid::testing
