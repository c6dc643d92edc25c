#pragma once

#include <memory>

#include "host/platform/prefs.h"

namespace annelid {

// The stored preferences the options live in: by default a text file in the
// data folder ("prefs.txt"), written whole or not at all.
class Preferences {
public:
    // Replaces the store (memory preferences for headless runs and tests).
    static void Use(std::unique_ptr<host::IPrefs> prefs);
    // A file that could not be read is reported once, and kept aside at the next save.
    static host::IPrefs& Get();
    // Writes the store; a failure is reported and the values stay in memory.
    static bool Save();
};

}  // namespace annelid
