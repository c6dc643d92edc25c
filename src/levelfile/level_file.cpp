#include "levelfile/level_file.h"

#include <map>
#include <mutex>

#include "actions/object_template_field.h"
#include "host/core/file_reader.h"
#include "host/core/scene.h"
#include "levelfile/level_power_rules.h"
#include "levelfile/level_steps.h"

namespace annelid {

namespace {

// A spawner names its body, and the name must resolve wherever the level's
// template goes, even after the loaded file itself is gone (a copy of the template
// is all a solver keeps). A body's name fixes all its content, so a later load of
// the same name replaces it with an equal template, and what is kept stays as
// small as the set of spawners ever loaded.
void KeepSpawnedBodies(const std::vector<std::shared_ptr<const host::ObjectTemplate>>& bodies) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const host::ObjectTemplate>> kept;
    const std::lock_guard<std::mutex> lock(guard);
    for (const auto& body : bodies) {
        kept[body->name] = body;
        host::FieldCodec<std::shared_ptr<const host::ObjectTemplate>>::Encode(body);
    }
}

}  // namespace

LevelLoad ParseLevelFile(std::string_view text, const std::string& fileName,
                         const host::ComponentRegistry& registry) {
    LevelLoad load{std::nullopt, LevelErrors(fileName), LevelErrors(fileName)};
    std::optional<LevelPlan> plan = ParseLevelPlan(text, fileName, load.errors);
    if (!plan)
        return load;
    if (plan->name.empty())
        plan->name = std::filesystem::path(fileName).stem().string();
    CheckLevelPlan(*plan, load.errors);
    if (!load.errors.Empty())
        return load;
    WarnPowerPlan(*plan, load.warnings);

    plan->templatePrefix = fileName + "#";
    std::vector<std::shared_ptr<const host::ObjectTemplate>> bodies = BuildSpawnedBodies(*plan);
    KeepSpawnedBodies(bodies);
    LevelFile file{plan->name, plan->solution, plan->title, BuildLevelTemplate(*plan), std::move(bodies)};
    CheckPowerTemplate(file.level, load.errors);
    if (!load.errors.Empty())
        return load;
    // The kinds build what the rules allow, so this only fails when a kind and
    // the registered components disagree; the file is still refused.
    host::Scene scratch(&registry);
    if (std::string problem = scratch.CheckTemplate(file.level); !problem.empty()) {
        load.errors.Add("", "", "the level does not build: " + problem);
        return load;
    }
    load.file = std::move(file);
    return load;
}

LevelLoad LoadLevelFile(const std::filesystem::path& path, const host::ComponentRegistry& registry) {
    LevelLoad load{std::nullopt, LevelErrors(path.string()), LevelErrors(path.string())};
    std::optional<std::string> text = host::ReadWholeFile(path, load.errors);
    if (!text)
        return load;
    return ParseLevelFile(*text, path.string(), registry);
}

}  // namespace annelid
