#include "host/audio/audio_mixer.h"

#include <cmath>

namespace host {

AudioMixer::AudioMixer(IAudioDevice& device) : device_(device) {
    for (int p = 0; p < Count; ++p)
        Apply(p);
}

float AudioMixer::LinearGain(float decibels) {
    if (!(decibels > kSilentDecibels))
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

int AudioMixer::Find(std::string_view name) {
    if (name == "volMaster")
        return Master;
    if (name == "volMenu")
        return Menu;
    if (name == "volLevel")
        return Level;
    if (name == "reverb")
        return Reverb;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int parameter = Find(name);
    if (parameter < 0)
        return false;
    decibels_[parameter] = decibels;
    Apply(parameter);
    return true;
}

float AudioMixer::GetFloat(std::string_view name) const {
    const int parameter = Find(name);
    return parameter < 0 ? 0.0f : decibels_[parameter];
}

void AudioMixer::Apply(int parameter) {
    const float gain = LinearGain(decibels_[parameter]);
    switch (parameter) {
        case Master:
            device_.SetMasterGain(gain);
            break;
        case Menu:
            device_.SetBusGain(AudioBus::Map, gain);
            break;
        case Level:
            device_.SetBusGain(AudioBus::Level, gain);
            break;
        case Reverb:
            device_.SetReverbGain(gain);
            break;
        default:
            break;
    }
}

}  // namespace host
