#pragma once

#include "audio/sound_library.h"
#include "host/audio/audio_device.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "meshes/world_style.h"

namespace annelid {

// What the level's sound players are made from.
struct LevelSoundParts {
    const SoundLibrary& library;
    host::IAudioDevice& device;
};

// Gives an animated level its sounds: the players the animations already call
// (steps, pushes, lasers, pistons, wireless links, the victory clip) become
// real ones, and buttons, heads, actions and destructibles get listeners that
// play theirs. The ambience and the slide follow `style` when given. Call after
// AddLevelAnimations, before the first frame. The players' sources sit under
// one "Sounds" object of the level, which lasts as long as the level, so a
// sound goes on when the object that made it is switched off.
void AddLevelSounds(host::Scene& scene, host::GameObject& levelRoot, const LevelSoundParts& parts,
                    const WorldStyle* style);

// The same for one object that joins the level during play, after
// AnimateLevelObject.
void SoundLevelObject(host::Scene& scene, host::GameObject& levelRoot, host::GameObject& object,
                      const LevelSoundParts& parts, const WorldStyle* style);

}  // namespace annelid
