#pragma once

#include <filesystem>

#include "host/core/registry.h"
#include "levelfile/level_file.h"

namespace annelid {

// A level file loaded and then started once headless, as the game starts it.
// Something destroyed while the level settles at the start has nothing to be
// undone to, so such a level could never be played: it is refused, naming what
// breaks. The game and every tool load their levels through here.
LevelLoad LoadPlayableLevel(const std::filesystem::path& path, const host::ComponentRegistry& registry);

// The same start on a level already loaded: when it breaks anything, the level
// is dropped and each broken object gets an error.
void CheckSettledStart(LevelLoad& load, const host::ComponentRegistry& registry);

}  // namespace annelid
