#include "audio/game_audio.h"

#include <algorithm>
#include <thread>

#include "host/audio/audio_output.h"
#include "host/audio/audio_source.h"

namespace annelid {

std::unique_ptr<GameAudio> GameAudio::Open(const std::filesystem::path& contentDir, Output output,
                                           host::LoadErrors& errors) {
    return Open(contentDir, OpenDevice(output), errors);
}

std::unique_ptr<host::IAudioDevice> GameAudio::OpenDevice(Output output) {
    if (output == Output::Device)
        return host::OpenAudioOutput();
    return std::make_unique<host::NullAudio>();
}

std::unique_ptr<GameAudio> GameAudio::Open(const std::filesystem::path& contentDir,
                                           std::unique_ptr<host::IAudioDevice> device,
                                           host::LoadErrors& errors) {
    auto audio = std::make_unique<GameAudio>(std::move(device));
    audio->library_.LoadFolder(contentDir / "sounds", errors);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    audio->library_.bank().StartRendering(std::min(cores, 4u));
    return audio;
}

GameAudio::GameAudio(std::unique_ptr<host::IAudioDevice> device)
    : device_(std::move(device)), mixer_(*device_) {}

AudioManager& GameAudio::AddManager(host::GameObject& object, float menuShare) {
    auto& manager = object.AddComponent<AudioManager>();
    manager.mixer = &mixer_;
    manager.SetMenuVolume(menuShare, true);
    return manager;
}

RandomSoundEffectPlayer& GameAudio::AddPlayer(host::GameObject& object, const std::string& entry) {
    auto& source = object.AddComponent<host::AudioSource>();
    source.device = device_.get();
    auto& player = object.AddComponent<RandomSoundEffectPlayer>();
    player.audioSource = &source;
    player.entry = library_.Entry(entry);
    return player;
}

AmbientPlayer& GameAudio::AddPlanetAmbience(host::GameObject& object) {
    auto& source = object.AddComponent<host::AudioSource>();
    source.device = device_.get();
    auto& player = object.AddComponent<AmbientPlayer>();
    player.audioSource = &source;
    player.library = &library_;
    WorldStyle planet;
    planet.ambient = "ambient.planet";
    player.OnWorldStyle(planet);
    return player;
}

std::function<void(float)> GameAudio::Sound(host::GameObject& object, const std::string& entry) {
    RandomSoundEffectPlayer& player = AddPlayer(object, entry);
    return [&player](float volume) { player.Play(volume); };
}

MenuAudioSource& GameAudio::AddMenuSource(host::GameObject& object) {
    auto& source = object.AddComponent<host::AudioSource>();
    source.device = device_.get();
    auto& menu = object.AddComponent<MenuAudioSource>();
    menu.audioSource = &source;
    menu.library = &library_;
    return menu;
}

}  // namespace annelid
