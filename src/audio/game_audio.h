#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "audio/level_sounds.h"
#include "audio/menu_audio_source.h"
#include "audio/sound_effect_player.h"
#include "audio/sound_library.h"
#include "host/audio/audio_device.h"
#include "host/audio/audio_mixer.h"
#include "host/core/curve.h"
#include "host/core/game_object.h"
#include "host/core/load_error.h"

namespace annelid {

// The sound of one run: the output device, the mixer over it and the sound
// library, loaded once and kept until the game ends. Levels, the world map and
// the menus make their players from it.
class GameAudio {
public:
    enum class Output {
        Device,  // the system's sound; silent, after one line on stderr, when there is none
        Silent,  // the silent device (offscreen pictures, tests)
    };

    // Reads content/sounds and starts rendering its clips on worker threads.
    // Problems with sound files are added to `errors`; what loaded still plays.
    static std::unique_ptr<GameAudio> Open(const std::filesystem::path& contentDir, Output output,
                                           host::LoadErrors& errors);
    // The system's sound (or silence when it has none) or the silent device.
    static std::unique_ptr<host::IAudioDevice> OpenDevice(Output output);
    // The same over a device of the caller's (a test's recording one).
    static std::unique_ptr<GameAudio> Open(const std::filesystem::path& contentDir,
                                           std::unique_ptr<host::IAudioDevice> device,
                                           host::LoadErrors& errors);
    explicit GameAudio(std::unique_ptr<host::IAudioDevice> device);

    host::IAudioDevice& device() { return *device_; }
    host::AudioMixer& mixer() { return mixer_; }
    SoundLibrary& library() { return library_; }
    LevelSoundParts LevelParts() { return {library_, *device_}; }

    // The run's audio manager on `object` (one that lasts the whole run), with
    // the buses set to `menuShare` at once (1 the map, 0 a level).
    AudioManager& AddManager(host::GameObject& object, float menuShare);

    // A player of the named entry with its own source on `object`. For the flow
    // and the menus: "menu.select", "menu.action", "transition.in",
    // "transition.out", "planet.selected", "planet.pressed".
    RandomSoundEffectPlayer& AddPlayer(host::GameObject& object, const std::string& entry);
    // The map's ambience: the "ambient.planet" loop on the map bus.
    AmbientPlayer& AddPlanetAmbience(host::GameObject& object);
    // A call that plays the named entry at `volume` on a source of `object`,
    // for seams that take a function (the camera's swooshes).
    std::function<void(float)> Sound(host::GameObject& object, const std::string& entry);
    // Where the menus built on `object` play their option sounds.
    MenuAudioSource& AddMenuSource(host::GameObject& object);

    // The map's reverb by the map camera's distance / 10: drier up close, where
    // the planet fills the picture, wetter as it shrinks into the open space.
    host::AnimationCurve mapReverb = host::AnimationCurve::EaseInOut(0.2f, 0.25f, 1.0f, 0.8f);

private:
    std::unique_ptr<host::IAudioDevice> device_;
    host::AudioMixer mixer_;
    SoundLibrary library_;
};

}  // namespace annelid
