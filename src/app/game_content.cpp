#include "app/game_content.h"

#include <cstdio>

#include "app/level_scene.h"
#include "headless/playable_level.h"
#include "progression/planet_file.h"

namespace annelid {

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& contentDir,
                                               host::LoadErrors& errors) {
    std::unique_ptr<GameContent> content(new GameContent());
    content->contentDir_ = contentDir;
    content->ownRegistry_ = std::make_unique<host::ComponentRegistry>();
    content->registry_ = content->ownRegistry_.get();
    RegisterGameComponents(*content->ownRegistry_);
    content->ownStyles_ = LoadStyles(contentDir, errors);
    content->styles_ = content->ownStyles_.get();
    if (!content->styles_)
        return nullptr;
    content->ownClips_ = std::make_unique<ClipLibrary>();
    content->clips_ = content->ownClips_.get();
    if (!content->ownClips_->LoadFolder(contentDir / "animations", errors, content->registry_))
        return nullptr;
    std::optional<WorldGraph> world =
        LoadWorldGraph(contentDir / "world.json", contentDir / "levels", errors);
    if (!world)
        return nullptr;
    content->world_ = std::move(*world);
    const std::filesystem::path planetFile = contentDir / "planet.json";
    if (std::filesystem::exists(planetFile)) {
        std::optional<PlanetFile> planet = LoadPlanetFile(planetFile, content->world_, errors);
        if (!planet)
            return nullptr;
        content->planet_ = std::make_unique<PlanetModel>(BuildPlanet(*planet, content->world_));
    }
    content->LinkAssets();
    const std::filesystem::path scenes = contentDir / "scenes";
    if (std::filesystem::exists(scenes) &&
        !content->scenes_.LoadFolder(scenes, *content->registry_, errors, &content->assets_))
        return nullptr;
    return content;
}

GameContent::GameContent(const host::ComponentRegistry& registry, const Styles& styles,
                         const ClipLibrary& clips)
    : registry_(&registry), styles_(&styles), clips_(&clips) {
    LinkAssets();
}

const LevelFile* GameContent::Level(const std::string& levelPrefab) const {
    auto found = levels_.find(levelPrefab);
    if (found == levels_.end()) {
        LevelLoad load = LoadPlayableLevel(contentDir_ / "levels" / levelPrefab, *registry_);
        for (const auto& e : load.errors.All())
            std::fprintf(stderr, "annelid: %s\n", e.ToString().c_str());
        found = levels_.emplace(levelPrefab, std::move(load.file)).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace annelid
