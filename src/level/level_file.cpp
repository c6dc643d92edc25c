#include "level/level_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "host/core/scene.h"
#include "level/level_power_rules.h"
#include "level/level_steps.h"

namespace annelid {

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

    LevelFile file{plan->name, plan->solution, BuildLevelTemplate(*plan)};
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
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        LevelLoad load{std::nullopt, LevelErrors(path.string()), LevelErrors(path.string())};
        load.errors.Add("", "", "cannot read the file");
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelFile(text.str(), path.string(), registry);
}

}  // namespace annelid
