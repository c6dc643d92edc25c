#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "animation/keyframe_clip.h"
#include "host/core/load_error.h"
#include "host/core/registry.h"
#include "host/core/template_loader.h"
#include "levelfile/level_file.h"
#include "meshes/styles.h"
#include "progression/planet_model.h"
#include "progression/world_graph.h"

namespace annelid {

// Everything authored that a run of the game reads once: the component types,
// the styles, the clips, the world map's graph, the cut-scenes, and the level
// files, read the first time a slot asks for one.
class GameContent {
public:
    // Checks every file it reads at once; on failure `errors` names them and
    // nothing is returned.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& contentDir,
                                             host::LoadErrors& errors);
    // What a level played on its own needs, lent by the caller: no world map and no scenes.
    GameContent(const host::ComponentRegistry& registry, const Styles& styles, const ClipLibrary& clips);

    const host::ComponentRegistry& registry() const { return *registry_; }
    const Styles& styles() const { return *styles_; }
    const ClipLibrary& clips() const { return *clips_; }
    const WorldGraph& world() const { return world_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // A slot's level, relative to the levels folder; null (with the errors
    // reported once) when it does not load.
    const LevelFile* Level(const std::string& levelPrefab) const;
    const host::ObjectTemplate* Scene(std::string_view name) const { return scenes_.Find(name); }
    // The planet the slots sit on; none without a planet file.
    const PlanetModel* planet() const { return planet_.get(); }
    // The styles' meshes and materials and the clips, for what the scenes name.
    const host::IAssetResolver& assets() const { return assets_; }

private:
    class Assets final : public host::IAssetResolver {
    public:
        const Styles* styles = nullptr;
        const ClipLibrary* clips = nullptr;
        std::shared_ptr<void> Find(std::string_view kind, std::string_view name) const override {
            if (kind == ClipLibrary::kAssetKind)
                return clips ? clips->Find(kind, name) : nullptr;
            return styles ? styles->Find(kind, name) : nullptr;
        }
    };

    GameContent() = default;
    void LinkAssets() {
        assets_.styles = styles_;
        assets_.clips = clips_;
    }

    std::filesystem::path contentDir_;
    std::unique_ptr<host::ComponentRegistry> ownRegistry_;
    std::unique_ptr<Styles> ownStyles_;
    std::unique_ptr<ClipLibrary> ownClips_;
    const host::ComponentRegistry* registry_ = nullptr;
    const Styles* styles_ = nullptr;
    const ClipLibrary* clips_ = nullptr;
    Assets assets_;
    WorldGraph world_;
    host::TemplateLibrary scenes_;
    std::unique_ptr<PlanetModel> planet_;
    mutable std::map<std::string, std::optional<LevelFile>, std::less<>> levels_;
};

}  // namespace annelid
