#pragma once

#include <memory>

#include "flow/flow_seams.h"
#include "host/audio/audio_mixer.h"
#include "host/core/component.h"
#include "persistence/audio_data.h"
#include "persistence/save_data.h"

namespace annelid {

// Drives the mixer: cross-fades between the map bus and the level bus as the
// game moves between them, sets the map's reverb, and applies the player's
// master volume from the save record. The two buses always add up to -80 dB.
// The game flow reaches it as its IFlowAudio.
class AudioManager : public host::Component, public ISaveListener, public IFlowAudio {
public:
    std::shared_ptr<AudioData> audioData;
    host::AudioMixer* mixer = nullptr;
    float menuSound = 1.0f;   // the map bus's current share
    float targetMenu = 1.0f;  // the share it moves to
    float transitionTime = 0.5f;

    void OnSaveInitialized(SaveData& data) override;
    void OnSaveUpdated(SaveData&) override {}
    void OnSaveVersionUpdated(SaveData&) override {}

    // "volMaster" from the master volume: 1 is 0 dB, 0 is -80 dB.
    void UpdateVolumeSettings();
    // The map bus at (1 - menuVolume) x -80 dB, the level bus at -80 x menuVolume.
    void SetVolumes(float menuVolume);
    void SetMenuVolume(float volume, bool force);
    void SetReverb(float volume) override;

    // The flow's calls: at once on a cut or a start, gliding on a level's way in and out.
    void SetMenuVolume(float volume) override { SetMenuVolume(volume, true); }
    void SetTargetMenu(float volume) override { targetMenu = volume; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Set(const char* parameter, float decibels);
    bool listening_ = false;
};

}  // namespace annelid
