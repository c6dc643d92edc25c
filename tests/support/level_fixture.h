#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/object_template.h"
#include "host/core/registry.h"
#include "input/move_script.h"

namespace annelid::testing {

// A level file from tests/solver/data or content/levels, loaded with every check.
class LevelFixture {
public:
    explicit LevelFixture(const std::filesystem::path& file);

    // A level of the solver's own test data, tests/solver/data.
    static std::filesystem::path Data(const std::string& name);
    static std::filesystem::path Shipped(const std::string& name);

    const host::ObjectTemplate& level() const { return level_; }
    const host::ComponentRegistry& registry() const { return registry_; }
    const std::string& solution() const { return solution_; }

private:
    host::ComponentRegistry registry_;
    host::ObjectTemplate level_;
    std::string solution_;
};

// Plays `moves` through the headless player (the real frame loop); the moves it
// reports the level won in, or -1 when it was not won.
int WonInMoves(const std::filesystem::path& file, const std::string& moves);

// A move string a test writes; a broken one fails the test.
std::vector<MoveInput> Moves(const std::string& text);

}  // namespace annelid::testing
