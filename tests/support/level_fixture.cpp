#include "support/level_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "headless/headless_player.h"
#include "level/register_level_components.h"
#include "levelfile/level_file.h"

namespace annelid::testing {

LevelFixture::LevelFixture(const std::filesystem::path& file) {
    RegisterLevelComponents(registry_);
    LevelLoad load = LoadLevelFile(file, registry_);
    if (!load.file)
        throw std::runtime_error(load.errors.ToString());
    level_ = std::move(load.file->level);
    solution_ = load.file->solution.value_or("");
}

std::filesystem::path LevelFixture::Data(const std::string& name) {
    return std::filesystem::path(ANNELID_TESTS_DIR) / "solver" / "data" / name;
}

std::filesystem::path LevelFixture::Shipped(const std::string& name) {
    return std::filesystem::path(ANNELID_CONTENT_DIR) / "levels" / name;
}

int WonInMoves(const std::filesystem::path& file, const std::string& moves) {
    PlayRequest request;
    request.level = file;
    request.moves = moves;
    std::ostringstream out;
    std::ostringstream err;
    if (PlayLevel(request, out, err) != 0)
        return -1;
    const std::string text = out.str();
    const std::string won = "result: won in ";
    const size_t at = text.rfind(won);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + won.size()));
}

std::vector<MoveInput> Moves(const std::string& text) {
    std::string error;
    std::optional<std::vector<MoveInput>> moves = ParseMoves(text, error);
    EXPECT_TRUE(moves.has_value()) << "moves \"" << text << "\": " << error;
    return moves.value_or(std::vector<MoveInput>{});
}

}  // namespace annelid::testing
