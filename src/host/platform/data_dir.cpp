/*
 * Asks SDL for the folder, copies the path into a string and gives SDL's buffer back with
 * SDL_free.
 */
#include "host/platform/data_dir.h"

#include <SDL.h>

namespace host {

std::string DefaultDataDir(std::string* error) {
    char* path = SDL_GetPrefPath("annelid", "annelid");
    if (!path) {
        if (error) {
            *error = std::string("no per-user data folder: ") + SDL_GetError();
        }
        return {};
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

}  // namespace host
