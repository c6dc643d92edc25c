#include "audio/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "host/core/math.h"
#include "persistence/save_manager.h"

namespace annelid {

void AudioManager::Start() {
    SaveManager::AddListener(*this);
    listening_ = true;
}

void AudioManager::OnDestroy() {
    if (listening_)
        SaveManager::RemoveListener(*this);
    listening_ = false;
}

void AudioManager::OnSaveInitialized(SaveData& data) {
    audioData = data.audioData;
    UpdateVolumeSettings();
}

void AudioManager::Set(const char* parameter, float decibels) {
    if (mixer)
        mixer->SetFloat(parameter, decibels);
}

void AudioManager::UpdateVolumeSettings() {
    const float m = audioData ? audioData->masterVolume : 0.0f;
    Set("volMaster", host::Clamp01(1.0f - std::sqrt(std::max(0.0f, m))) * -80.0f);
}

void AudioManager::SetVolumes(float menuVolume) {
    const float menu = (1.0f - menuVolume) * -80.0f;
    Set("volMenu", menu);
    Set("volLevel", -80.0f - menu);
}

void AudioManager::SetMenuVolume(float volume, bool force) {
    targetMenu = volume;
    if (force) {
        menuSound = volume;
        SetVolumes(volume);
    }
}

void AudioManager::SetReverb(float volume) {
    Set("reverb", (1.0f - volume) * -80.0f);
}

void AudioManager::Update() {
    // The silent device keeps its voices' time on the game clock.
    if (mixer)
        mixer->device().Update(time().deltaTime);
    const float dt = static_cast<float>(time().deltaTime);
    menuSound += (targetMenu - menuSound) * std::min(1.0f, transitionTime * dt);
    menuSound = host::Clamp01(menuSound);
    SetVolumes(menuSound);
}

}  // namespace annelid
