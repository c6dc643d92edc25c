#pragma once

#include "host/core/registry.h"

namespace annelid {

// Registers the sound components, so authored hooks (a level's undo, restart
// and switch) can call their players' Play by name.
void RegisterAudioComponents(host::ComponentRegistry& registry);

}  // namespace annelid
