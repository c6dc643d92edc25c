/*
 * Switches the data folder first, because the preferences are then built from the files of that
 * folder. A load error is reported, but the new preferences are installed all the same.
 */
#include "persistence/game_files.h"

#include <memory>

#include "host/platform/prefs.h"
#include "persistence/preferences.h"
#include "persistence/record_file/data_folder.h"
#include "persistence/record_file/notices.h"

namespace annelid {

void UseGameFolder(const std::filesystem::path& root) {
    DataFolder::Use(root);
    auto prefs = std::make_unique<host::FilePrefs>(DataFolder::Files());
    if (!prefs->LoadError().empty())
        Notices::Report(prefs->LoadError() + "; the options start from their defaults");
    Preferences::Use(std::move(prefs));
}

}  // namespace annelid
