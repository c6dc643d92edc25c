#include "host/audio/audio_output.h"

#include <cstdio>
#include <string>

#include "host/audio/openal_audio.h"

namespace host {

std::unique_ptr<IAudioDevice> OpenAudioOutput() {
    std::string error;
    if (auto device = OpenAlAudio::OpenDefault(error))
        return device;
    std::fprintf(stderr, "annelid: %s; playing without sound\n", error.c_str());
    return std::make_unique<NullAudio>();
}

}  // namespace host
