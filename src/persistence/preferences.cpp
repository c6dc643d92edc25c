#include "persistence/preferences.h"

#include <string>

#include "persistence/record_file/data_folder.h"
#include "persistence/record_file/notices.h"

namespace annelid {

namespace {

std::unique_ptr<host::IPrefs>& Current() {
    static std::unique_ptr<host::IPrefs> prefs;
    return prefs;
}

}  // namespace

void Preferences::Use(std::unique_ptr<host::IPrefs> prefs) {
    // The previous object is destroyed here, so references obtained from Get before this call no
    // longer hold.
    Current() = std::move(prefs);
}

host::IPrefs& Preferences::Get() {
    if (!Current()) {
        auto file = std::make_unique<host::FilePrefs>(DataFolder::Files());
        if (!file->LoadError().empty())
            Notices::Report(file->LoadError() + "; the options start from their defaults");
        Current() = std::move(file);
    }
    return *Current();
}

bool Preferences::Save() {
    // While another copy of the game holds the folder its options are the ones
    // kept; these apply until this copy ends (taking the lock said so).
    if (DataFolder::InUseElsewhere())
        return false;
    std::string problem;
    if (Get().Save(&problem))
        return true;
    Notices::Report("could not store the options (" + problem + "); they apply until the game ends");
    return false;
}

}  // namespace annelid
