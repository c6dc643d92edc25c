#pragma once

#include <string>
#include <vector>

#include "audio/ranged_float.h"
#include "host/audio/audio_source.h"
#include "host/audio/sound_bank.h"

namespace annelid {

// One authored sound: clips to choose from, the ranges its volume and pitch
// are drawn from, the bus it goes to, and whether it loops.
struct AudioEntry {
    std::string name;
    std::vector<host::ClipHandle> clips;
    RangedFloat volume;
    RangedFloat pitch;
    host::AudioBus group = host::AudioBus::Level;
    bool loop = false;

    virtual ~AudioEntry() = default;
    // A loop replaces what the source played; a one-shot overlaps the earlier
    // ones. A clip still rendering plays nothing.
    virtual void Play(host::AudioSource& audioSource) const;
};

}  // namespace annelid
