#include "audio/audio_entry.h"

namespace annelid {

void AudioEntry::Play(host::AudioSource& audioSource) const {
    if (clips.empty())
        return;
    const host::ClipHandle& drawn =
        clips[static_cast<size_t>(SoundRandom().Range(0, static_cast<int>(clips.size())))];
    std::shared_ptr<const host::SoundClip> clip = drawn ? drawn->Get() : nullptr;
    if (!clip)
        return;
    audioSource.output = group;
    // The map is the one open space: its sounds ring in the reverb the camera's distance sets.
    audioSource.reverbSend = group == host::AudioBus::Map ? 1.0f : 0.0f;
    audioSource.clip = clip;
    audioSource.volume = volume.GetRandom();
    audioSource.pitch = pitch.GetRandom();
    audioSource.loop = loop;
    if (loop)
        audioSource.Play();
    else
        audioSource.PlayOneShot(clip);
}

}  // namespace annelid
