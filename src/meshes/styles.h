#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/field_codec.h"
#include "host/core/load_error.h"
#include "meshes/level_style.h"
#include "meshes/piece_library.h"

namespace annelid {

// Everything the level looks are made of: the mesh pieces, the shared materials
// and edge styles, and the level styles by name. It is the asset library that
// authored fields name meshes ("mesh"), materials ("material") and edge styles
// ("edgeStyle") in.
class Styles : public host::IAssetResolver {
public:
    static constexpr std::string_view kLooksFormat = "annelid-looks/1";
    static constexpr std::string_view kStyleFormat = "annelid-style/1";

    PieceLibrary pieces;
    std::map<std::string, std::shared_ptr<host::Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<EdgeStyle>, std::less<>> edgeStyles;
    std::map<std::string, std::unique_ptr<LevelStyle>, std::less<>> styles;
    // The style of a level that names none, or one that does not exist.
    std::string defaultStyle;

    Styles() = default;
    // Level styles point back here, so the set stays where it was made.
    Styles(const Styles&) = delete;
    Styles& operator=(const Styles&) = delete;

    const LevelStyle* FindStyle(std::string_view name) const;
    // The named style, else the default one; none only when no style is loaded.
    const LevelStyle* StyleOrDefault(std::string_view name) const;
    std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const override;
};

// Loads content/meshes/ and content/styles/ under `contentDir`. On any error
// nothing is returned and `errors` names the file and the place in it.
std::unique_ptr<Styles> LoadStyles(const std::filesystem::path& contentDir, host::LoadErrors& errors);

// The same from texts already in memory, for tests: recipe files, the looks file
// and the style files, each as (file name, text).
struct StyleTexts {
    std::vector<std::pair<std::string, std::string>> recipes;
    std::pair<std::string, std::string> looks;
    std::vector<std::pair<std::string, std::string>> styles;
};
std::unique_ptr<Styles> LoadStyles(const StyleTexts& texts, host::LoadErrors& errors);

}  // namespace annelid
