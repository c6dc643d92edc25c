#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "audio/sound_library.h"
#include "host/audio/audio_output.h"

namespace annelid::testing {
namespace {

TEST(AudioPlayersTest, AnEntryWithoutClipsPlaysNothingAndLeavesTheSourceAsItWas) {
    host::NullAudio device;
    AudioScene audio(device);
    host::AudioSource& source = audio.Source();
    source.volume = 0.3f;
    source.pitch = 1.2f;
    source.output = host::AudioBus::Map;
    AudioEntry empty;
    empty.volume = {0.9f, 0.9f};
    empty.group = host::AudioBus::Level;
    empty.Play(source);
    EXPECT_EQ(device.PlayCount(), 0u);
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    EXPECT_FLOAT_EQ(source.pitch, 1.2f);
    EXPECT_EQ(source.output, host::AudioBus::Map);
}

TEST(AudioPlayersTest, AnEntryDrawsVolumeAndPitchFromItsRangesAndRoutesToItsGroup) {
    host::NullAudio device;
    AudioScene audio(device);
    host::AudioSource& source = audio.Source();
    AudioEntry entry = EntryOf(Tone(300.0f, 0.1f), false, host::AudioBus::Map);
    entry.volume = {0.2f, 0.4f};
    entry.pitch = {0.9f, 1.1f};
    for (int i = 0; i < 20; ++i) {
        entry.Play(source);
        const auto& voice = device.Voices().back();
        EXPECT_GE(voice.settings.gain, 0.2f);
        EXPECT_LE(voice.settings.gain, 0.4f);
        EXPECT_GE(voice.settings.pitch, 0.9f);
        EXPECT_LE(voice.settings.pitch, 1.1f);
        EXPECT_EQ(voice.settings.bus, host::AudioBus::Map);
        EXPECT_FALSE(voice.settings.loop);
    }
    EXPECT_EQ(source.VoiceCount(), 20);  // one-shots overlap
    entry.loop = true;
    entry.Play(source);
    entry.Play(source);  // a loop replaces the loop
    EXPECT_EQ(source.VoiceCount(), 21);
}

TEST(AudioPlayersTest, TheManagerSetsTheDecibelsOfThePart) {
    host::NullAudio device;
    AudioScene audio(device);
    AudioManager& manager = audio.Manager();
    struct Case {
        float menu;
        float volMenu;
        float volLevel;
    };
    for (Case c : {Case{1.0f, 0.0f, -80.0f}, Case{0.0f, -80.0f, 0.0f}, Case{0.5f, -40.0f, -40.0f}}) {
        manager.SetVolumes(c.menu);
        EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volMenu"), c.volMenu);
        EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volLevel"), c.volLevel);
    }
    EXPECT_FLOAT_EQ(device.BusGain(host::AudioBus::Map), 0.01f);
    manager.UpdateVolumeSettings();  // no audio settings yet: silence
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volMaster"), -80.0f);
    EXPECT_FLOAT_EQ(device.MasterGain(), 0.0f);
    manager.SetReverb(1.0f);
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("reverb"), 0.0f);
    manager.SetReverb(0.25f);
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("reverb"), -60.0f);
    manager.SetMenuVolume(0.0f, false);
    EXPECT_FLOAT_EQ(manager.menuSound, 1.0f);
    manager.SetMenuVolume(0.0f, true);
    EXPECT_FLOAT_EQ(manager.menuSound, 0.0f);
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volLevel"), 0.0f);
}

TEST(AudioPlayersTest, TheManagerTakesTheMasterVolumeFromTheSaveRecordWhenItIsInitialized) {
    host::NullAudio device;
    AudioScene audio(device);
    AudioManager& manager = audio.Manager();
    SaveData data;
    data.audioData = std::make_shared<AudioData>();
    data.audioData->masterVolume = 0.0f;
    manager.OnSaveInitialized(data);
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volMaster"), -80.0f);
    data.audioData->masterVolume = 1.0f;  // shared with the record: the settings screen's change
    manager.UpdateVolumeSettings();
    EXPECT_FLOAT_EQ(audio.mixer().GetFloat("volMaster"), 0.0f);
}

TEST(AudioPlayersTest, AnAmbientPlayerStartsTheStyleLoopOnceItsClipIsRendered) {
    host::NullAudio device;
    AudioScene audio(device);
    SoundLibrary library;
    host::LoadErrors errors;
    library.LoadText(R"({"format": "annelid-sound/1",
        "clips": {"wind": {"duration": 1, "loop": true, "loopFade": 0.1, "layers": [{"wave": "pink"}]}},
        "entries": {"ambient.test": {"clips": ["wind"], "loop": true}}})",
                     "test.json", errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    host::AudioSource& source = audio.Source();
    auto& ambient = audio.PlayerOn<AmbientPlayer>(source);
    ambient.library = &library;
    WorldStyle style;
    style.ambient = "ambient.test";
    ambient.OnWorldStyle(style);
    audio.Frames(2);
    EXPECT_FALSE(source.isPlaying());  // still to be rendered
    library.bank().FinishRendering();
    audio.Frames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
}

TEST(AudioPlayersTest, AnAudioSourceDelayPlaysItsSourceWhenSwitchedOn) {
    host::NullAudio device;
    AudioScene audio(device);
    host::AudioSource& source = audio.Source();
    source.clip = Tone(300.0f, 0.5f);
    source.gameObject().SetActive(false);
    source.gameObject().AddComponent<AudioSourceDelay>();
    audio.Frames(1);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioPlayersTest, ADragPlayerTakesTheSlideOfTheStyleItIsHanded) {
    host::NullAudio device;
    AudioScene audio(device);
    SoundLibrary library;
    host::LoadErrors errors;
    library.LoadText(R"({"format": "annelid-sound/1",
        "clips": {"wood": {"duration": 0.1, "layers": [{"wave": "brown"}]},
                  "ice": {"duration": 0.1, "layers": [{"wave": "noise"}]}},
        "entries": {"slide.wood": {"clips": ["wood"]}, "slide.ice": {"clips": ["ice"]}}})",
                     "test.json", errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    library.bank().FinishRendering();
    host::AudioSource& source = audio.Source();
    auto& drag = audio.PlayerOn<DragSoundEffectPlayer>(source);
    drag.library = &library;
    drag.entry = library.Entry("slide.wood");
    WorldStyle style;
    style.slide = "slide.ice";
    HandWorldStyle(source.gameObject(), style);
    drag.Play(1.0f);
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices()[0].clip->name, "ice");
    style.slide = "slide.unknown";  // an unknown slide keeps the one it has
    drag.OnWorldStyle(style);
    EXPECT_EQ(drag.entry, library.Entry("slide.ice"));
}

TEST(AudioPlayersTest, TheGamesOutputIsADeviceWithOrWithoutASoundCard) {
    auto output = host::OpenAudioOutput();
    ASSERT_NE(output, nullptr);
    output->SetMasterGain(0.0f);  // quiet on a machine that has one
    EXPECT_EQ(output->Play(nullptr, {}), 0u);
}

}  // namespace
}  // namespace annelid::testing
