#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/core/field_codec.h"

namespace annelid {

// Where presentation asks for a sound. What `volume` means is the player's
// own business: the volume of a one-shot, the level of a loop, or which of
// two sounds (above or below one half). The audio area supplies the real
// players; until then scenes use SilentSoundPlayer.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(float volume) = 0;
};

// A player that makes no sound but remembers what it was asked.
class SilentSoundPlayer : public host::Component, public ISoundPlayer {
public:
    int32_t plays = 0;
    float lastVolume = 0.0f;

    void Play(float volume) override {
        ++plays;
        lastVolume = volume;
    }
};

}  // namespace annelid

// Authored as a link to the object that carries the player.
template <>
struct host::FieldCodec<annelid::ISoundPlayer*> {
    static FieldValue Encode(annelid::ISoundPlayer* player);
    static bool Decode(const FieldValue& value, annelid::ISoundPlayer*& out, DecodeContext& ctx);
};
