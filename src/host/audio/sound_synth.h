#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/audio/audio_device.h"
#include "host/audio/sound_recipe.h"

namespace host {

// The recipe's samples in floats (mono), before they are made 16-bit. The same
// recipe and seed give the same samples on every run and machine.
std::vector<float> SynthesizeSamples(const SoundRecipe& recipe, uint64_t seed);

// The recipe rendered into a clip.
std::shared_ptr<const SoundClip> RenderSoundRecipe(const SoundRecipe& recipe, uint64_t seed);

// The seed a recipe of this name renders with: fixed per name, so a clip never
// depends on the order the recipes are rendered in.
uint64_t RecipeSeed(std::string_view name);

}  // namespace host
