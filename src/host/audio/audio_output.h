#pragma once

#include <memory>

#include "host/audio/audio_device.h"

namespace host {

// The game's sound output: the system's device, or, when there is none, the
// silent device after one line on stderr saying so. The game then runs as
// with sound, only quietly.
std::unique_ptr<IAudioDevice> OpenAudioOutput();

}  // namespace host
