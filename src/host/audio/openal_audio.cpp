#include "host/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace host {

namespace {

// The extension entry points, looked up once the context is current.
struct Efx {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;

    bool Load(ALCdevice* device) {
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX"))
            return false;
        genEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
        deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
        effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
        effectf = reinterpret_cast<LPALEFFECTF>(alGetProcAddress("alEffectf"));
        genSlots =
            reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
        deleteSlots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(
            alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
        sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
        slotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(alGetProcAddress("alAuxiliaryEffectSlotf"));
        return genEffects && deleteEffects && effecti && effectf && genSlots && deleteSlots && sloti && slotf;
    }
};

struct Slot {
    ALuint source = 0;
    VoiceId voice = 0;  // 0: free
    VoiceSettings settings;
    uint64_t startedAt = 0;  // play order, to find the oldest voice when all are busy
};

// The sound libraries under OpenAL print a dozen lines of their own when there
// is no sound card; the game says it once, in its own words, instead.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) {
        dup2(saved, STDERR_FILENO);
    }
    if (null >= 0)
        close(null);
    if (saved >= 0)
        close(saved);
    return device;
}

bool Busy(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace

struct OpenAlAudio::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 44100;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    Efx efx;
    bool reverb = false;
    ALuint effect = 0;
    ALuint effectSlot = 0;
    std::vector<Slot> slots;
    std::unordered_map<const SoundClip*, std::pair<std::shared_ptr<const SoundClip>, ALuint>> buffers;
    std::array<float, kAudioBusCount> busGains{1.0f, 1.0f, 1.0f};
    VoiceId next = 1;
    uint64_t plays = 0;

    ~State() {
        if (context) {
            for (Slot& slot : slots) {
                alSourceStop(slot.source);
                alDeleteSources(1, &slot.source);
            }
            for (auto& [clip, buffer] : buffers)
                alDeleteBuffers(1, &buffer.second);
            if (reverb) {
                efx.deleteSlots(1, &effectSlot);
                efx.deleteEffects(1, &effect);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    Slot* Find(VoiceId voice) {
        if (voice == 0)
            return nullptr;
        auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.voice == voice; });
        return it == slots.end() ? nullptr : &*it;
    }

    float SourceGain(const VoiceSettings& settings) const {
        return std::max(0.0f, settings.gain) * busGains[static_cast<int>(settings.bus)];
    }

    ALuint Buffer(const std::shared_ptr<const SoundClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end())
            return it->second.second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
        buffers.emplace(clip.get(), std::make_pair(clip, buffer));
        return buffer;
    }

    // A source not playing, or else the oldest one-shot: a new sound matters more
    // than the tail of an old one, and loops are never cut for it.
    Slot* FreeSlot() {
        Slot* oldest = nullptr;
        for (Slot& slot : slots) {
            if (slot.voice == 0 || !Busy(slot.source))
                return &slot;
            if (!slot.settings.loop && (!oldest || slot.startedAt < oldest->startedAt))
                oldest = &slot;
        }
        return oldest;
    }

    void SetUpReverb() {
        efx.genEffects(1, &effect);
        efx.effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        if (alGetError() != AL_NO_ERROR)
            return;
        // A wide open space: long and soft, with little early reflection.
        efx.effectf(effect, AL_REVERB_DECAY_TIME, 3.2f);
        efx.effectf(effect, AL_REVERB_DENSITY, 0.8f);
        efx.effectf(effect, AL_REVERB_DIFFUSION, 1.0f);
        efx.effectf(effect, AL_REVERB_GAINHF, 0.5f);
        efx.effectf(effect, AL_REVERB_REFLECTIONS_GAIN, 0.1f);
        efx.effectf(effect, AL_REVERB_LATE_REVERB_GAIN, 1.6f);
        efx.genSlots(1, &effectSlot);
        efx.sloti(effectSlot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect));
        efx.slotf(effectSlot, AL_EFFECTSLOT_GAIN, 0.0f);
        reverb = alGetError() == AL_NO_ERROR;
    }

    bool Start(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            error = "no sound: the audio context could not be made";
            return false;
        }
        alDistanceModel(AL_NONE);
        reverb = efx.Load(device);
        if (reverb)
            SetUpReverb();
        slots.resize(kSources);
        for (Slot& slot : slots) {
            alGenSources(1, &slot.source);
            // Every sound plays where the listener is: the game mixes, it does not place.
            alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
        if (alGetError() != AL_NO_ERROR) {
            error = "no sound: the audio sources could not be made";
            return false;
        }
        return true;
    }
};

OpenAlAudio::OpenAlAudio(std::unique_ptr<State> state) : state_(std::move(state)) {}

OpenAlAudio::~OpenAlAudio() = default;

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenDefault(std::string& error) {
    auto state = std::make_unique<State>();
    state->device = OpenQuietly();
    if (!state->device) {
        error = "no sound: the audio device did not open";
        return nullptr;
    }
    // Room for a busy level: its hums keep their sources while they are silent.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 1, ALC_MONO_SOURCES, 128, 0};
    if (!state->Start(attributes, error))
        return nullptr;
    ALCint rate = 44100;
    alcGetIntegerv(state->device, ALC_FREQUENCY, 1, &rate);
    state->sampleRate = rate;
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(state)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "no loopback device: ALC_SOFT_loopback is missing";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto state = std::make_unique<State>();
    state->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    state->device = open ? open(nullptr) : nullptr;
    if (!state->device || !state->renderSamples) {
        error = "no loopback device: it did not open";
        return nullptr;
    }
    state->loopback = true;
    state->sampleRate = sampleRate;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 1,
                                 ALC_MONO_SOURCES,
                                 128,
                                 0};
    if (!state->Start(attributes, error))
        return nullptr;
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(state)));
}

VoiceId OpenAlAudio::Play(std::shared_ptr<const SoundClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->samples.empty())
        return 0;
    Slot* slot = state_->FreeSlot();
    if (!slot)
        return 0;
    const ALuint source = slot->source;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(state_->Buffer(clip)));
    alSourcef(source, AL_GAIN, state_->SourceGain(settings));
    alSourcef(source, AL_PITCH, std::clamp(settings.pitch, 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (state_->reverb) {
        const bool send = settings.reverbSend > 0.0f;
        alSource3i(source, AL_AUXILIARY_SEND_FILTER,
                   send ? static_cast<ALint>(state_->effectSlot) : AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }
    alSourcePlay(source);
    slot->voice = state_->next++;
    slot->settings = settings;
    slot->startedAt = ++state_->plays;
    return slot->voice;
}

void OpenAlAudio::Stop(VoiceId voice) {
    if (Slot* slot = state_->Find(voice)) {
        alSourceStop(slot->source);
        slot->voice = 0;
    }
}

void OpenAlAudio::SetGain(VoiceId voice, float gain) {
    if (Slot* slot = state_->Find(voice)) {
        slot->settings.gain = gain;
        alSourcef(slot->source, AL_GAIN, state_->SourceGain(slot->settings));
    }
}

void OpenAlAudio::SetPitch(VoiceId voice, float pitch) {
    if (Slot* slot = state_->Find(voice)) {
        slot->settings.pitch = pitch;
        alSourcef(slot->source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    }
}

bool OpenAlAudio::IsPlaying(VoiceId voice) const {
    const Slot* slot = state_->Find(voice);
    return slot && Busy(slot->source);
}

void OpenAlAudio::SetBusGain(AudioBus bus, float gain) {
    state_->busGains[static_cast<int>(bus)] = std::max(0.0f, gain);
    for (const Slot& slot : state_->slots) {
        if (slot.voice != 0 && slot.settings.bus == bus)
            alSourcef(slot.source, AL_GAIN, state_->SourceGain(slot.settings));
    }
}

void OpenAlAudio::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenAlAudio::SetReverbGain(float gain) {
    if (state_->reverb)
        state_->efx.slotf(state_->effectSlot, AL_EFFECTSLOT_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

bool OpenAlAudio::HasReverb() const {
    return state_->reverb;
}

void OpenAlAudio::Render(std::span<float> stereoFrames) {
    if (state_->loopback && !stereoFrames.empty())
        state_->renderSamples(state_->device, stereoFrames.data(),
                              static_cast<ALCsizei>(stereoFrames.size() / 2));
}

int OpenAlAudio::SampleRate() const {
    return state_->sampleRate;
}

}  // namespace host
