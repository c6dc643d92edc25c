#include <algorithm>

#include "host/audio/audio_device.h"

namespace host {

VoiceId NullAudio::Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) {
    // Ids start at 1, so the 0 returned for a null clip matches no voice.
    if (!clip)
        return 0;
    ++playCount_;
    voices_.push_back({next_, std::move(clip), settings, 0.0});
    return next_++;
}

NullAudio::Voice* NullAudio::Find(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const NullAudio::Voice* NullAudio::Find(VoiceId voice) const {
    return const_cast<NullAudio*>(this)->Find(voice);
}

void NullAudio::Stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void NullAudio::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice))
        v->settings.gain = gain;
}

void NullAudio::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice))
        v->settings.pitch = pitch;
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void NullAudio::Update(double deltaTime) {
    // A 2 s clip at pitch 2 lasts 1 s; a negative pitch counts as 0, so that voice stops ageing.
    for (Voice& v : voices_)
        v.elapsed += deltaTime * std::max(v.settings.pitch, 0.0f);
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.settings.loop && v.elapsed >= v.clip->Duration(); });
}

}  // namespace host
