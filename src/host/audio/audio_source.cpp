#include "host/audio/audio_source.h"

#include <algorithm>

namespace host {

VoiceSettings AudioSource::Settings(float gain, bool looping) const {
    return VoiceSettings{
        .gain = gain, .pitch = pitch, .loop = looping, .bus = output, .reverbSend = reverbSend};
}

void AudioSource::Forget() const {
    if (device)
        std::erase_if(shots_, [&](const Shot& s) { return !device->IsPlaying(s.voice); });
}

void AudioSource::Play() {
    if (!device)
        return;
    device->Stop(main_);
    main_ = device->Play(clip, Settings(volume, loop));
}

void AudioSource::PlayOneShot(std::shared_ptr<const SoundClip> shot, float volumeScale) {
    if (!device || !shot)
        return;
    Forget();
    if (VoiceId voice = device->Play(std::move(shot), Settings(volume * volumeScale, false)))
        shots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
    if (!device)
        return;
    device->Stop(main_);
    main_ = 0;
    for (const Shot& s : shots_)
        device->Stop(s.voice);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!device)
        return false;
    if (main_ && device->IsPlaying(main_))
        return true;
    Forget();
    return !shots_.empty();
}

int AudioSource::VoiceCount() const {
    if (!device)
        return 0;
    Forget();
    return static_cast<int>(shots_.size()) + (main_ && device->IsPlaying(main_) ? 1 : 0);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (!device)
        return;
    device->SetGain(main_, volume);
    for (const Shot& s : shots_)
        device->SetGain(s.voice, volume * s.scale);
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    if (!device)
        return;
    device->SetPitch(main_, pitch);
    for (const Shot& s : shots_)
        device->SetPitch(s.voice, pitch);
}

}  // namespace host
