#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "levelfile/level_error.h"

namespace annelid {

// A level file that passed every check: the template of its scene objects and
// what the file says about itself.
struct LevelFile {
    std::string name;
    std::optional<std::string> solution;
    // The title's text key ("Level_Corridor"); empty when the file gives none.
    std::string title;
    host::ObjectTemplate level;
    // The bodies the level's spawners add; the spawners name them, and the names
    // resolve for as long as the program runs, with or without this file.
    std::vector<std::shared_ptr<const host::ObjectTemplate>> templates;
};

// Either a level or every reason it is not one; a file with any error loads nothing.
// Warnings never stop a level from loading.
struct LevelLoad {
    std::optional<LevelFile> file;
    LevelErrors errors;
    LevelErrors warnings;
};

// Checks the whole file (syntax, kinds, fields, the level's rules) before it
// builds anything, then checks the built template against `registry` too.
LevelLoad ParseLevelFile(std::string_view text, const std::string& fileName,
                         const host::ComponentRegistry& registry);
LevelLoad LoadLevelFile(const std::filesystem::path& path, const host::ComponentRegistry& registry);

}  // namespace annelid
