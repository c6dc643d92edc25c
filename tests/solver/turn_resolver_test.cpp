#include "solver/turn_resolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "commands/action_command.h"
#include "level/power_manager_network.h"
#include "solver/level_check.h"
#include "solver/solver.h"
#include "support/level_fixture.h"

namespace annelid::testing {
namespace {

TEST(TurnResolver, TellsATurnFromNoMoveAndAWin) {
    const LevelFixture fixture(LevelFixture::Data("corridor-3.json"));
    TurnResolver resolver(fixture.level(), fixture.registry());
    // Facing away from the wall, the first press turns the head; the second has nothing to do.
    EXPECT_EQ(resolver.Play({0, MoveInput::Left}), TurnOutcome::Moved);
    EXPECT_EQ(resolver.Play({0, MoveInput::Left}), TurnOutcome::NoMove);
    EXPECT_EQ(resolver.StoredTurns(), 1);
    EXPECT_TRUE(resolver.Undo());
    EXPECT_FALSE(resolver.Undo());
    EXPECT_EQ(resolver.Play({0, MoveInput::Right}), TurnOutcome::Moved);
    EXPECT_EQ(resolver.Play({0, MoveInput::Right}), TurnOutcome::Moved);
    EXPECT_FALSE(resolver.Won());
    EXPECT_EQ(resolver.Play({0, MoveInput::Right}), TurnOutcome::Won);
    EXPECT_TRUE(resolver.Won());
}

// The game's power network with a hazard on one cell, standing in for a
// destroying laser: whenever an evaluation finds the head there, one more
// reaction marks the head destroyed.
class HazardNetwork : public IPowerNetwork {
public:
    explicit HazardNetwork(host::Int2 cell) : cell_(cell) {}

    void Setup(host::GameObject& worldObject) override {
        host::GameObject* game = worldObject.scene().FindByName("Game");
        power_.emplace(*game->GetComponent<PowerManager>());
        power_->Setup(worldObject);
        head_ = worldObject.GetComponentInChildren<Head>();
    }
    // A level clears its network before it sets it up and when it is left;
    // the power manager of a level that has been left is gone.
    void Clear() override {
        if (power_)
            power_->Clear();
        power_.reset();
    }
    std::vector<CommandBatch> UpdateSignals(bool firstIteration) override {
        std::vector<CommandBatch> batches = power_->UpdateSignals(firstIteration);
        if (!firstIteration || !head_ || head_->destroyed || head_->position != cell_)
            return batches;
        Head* head = head_;
        CommandList destroy;
        destroy.push_back(std::make_unique<ActionCommand>([head] { head->destroyed = true; },
                                                          [head] { head->destroyed = false; }));
        batches.emplace_back();
        batches.back().AddCommands(std::move(destroy));
        return batches;
    }
    void UpdateSignalSate(bool firstIteration) override { power_->UpdateSignalSate(firstIteration); }

private:
    host::Int2 cell_;
    std::optional<PowerManagerNetwork> power_;
    Head* head_ = nullptr;
};

TEST(TurnResolver, TakesBackATurnThatDestroysAHeadAsTheLoopDoes) {
    const LevelFixture fixture(LevelFixture::Data("corridor-3.json"));
    HazardNetwork hazard({3, 1});
    StateKey resolvedKey;
    {
        TurnResolver resolver(fixture.level(), fixture.registry(), &hazard);
        EXPECT_EQ(resolver.Play({0, MoveInput::Right}), TurnOutcome::Moved);
        const StateKey before = resolver.Key();
        EXPECT_EQ(resolver.Play({0, MoveInput::Right}), TurnOutcome::Refused);
        EXPECT_EQ(resolver.Key(), before);
        EXPECT_EQ(resolver.StoredTurns(), 1);
        resolvedKey = resolver.Key();
    }
    TurnResolver clocked(fixture.level(), fixture.registry(), &hazard);
    const MoveInput steps[] = {MoveInput::Right, MoveInput::Right};
    clocked.PlayScripted(steps);
    EXPECT_EQ(clocked.Key(), resolvedKey);
    EXPECT_EQ(clocked.StoredTurns(), 1);
}

// A move onto the hazard is taken back, so it is no move at all: in the
// corridor the goal behind it is out of reach, in the room the worm walks round.
TEST(Solve, TreatsAMoveThatDestroysAHeadAsIllegal) {
    const LevelFixture corridor(LevelFixture::Data("corridor-3.json"));
    HazardNetwork inTheCorridor({3, 1});
    SolveOptions options;
    options.network = &inTheCorridor;
    EXPECT_EQ(Solve(corridor.level(), corridor.registry(), options).status, SolveStatus::Unsolvable);

    const LevelFixture room(LevelFixture::Data("room.json"));
    HazardNetwork inTheRoom({3, 2});
    options.network = &inTheRoom;
    const SolveResult result = Solve(room.level(), room.registry(), options);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moves.size(), 6u);
}

struct Observed {
    StateKey key;
    int32_t selected;
    bool ended;
    bool operator==(const Observed&) const = default;
};

constexpr std::array<MoveInput, 10> kRandomInputs = {
    MoveInput::Up,   MoveInput::Down, MoveInput::Left,  MoveInput::Right, MoveInput::Up,
    MoveInput::Down, MoveInput::Left, MoveInput::Right, MoveInput::Undo,  MoveInput::Next};

std::vector<MoveInput> RandomPlay(uint32_t seed, size_t count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(0, kRandomInputs.size() - 1);
    std::vector<MoveInput> inputs;
    for (size_t k = 0; k < count; ++k)
        inputs.push_back(kRandomInputs[pick(random)]);
    return inputs;
}

// The level loop on its clock, one input at a time, as the headless player gives them.
std::vector<Observed> PlayOnTheClock(const LevelFixture& fixture, const std::vector<MoveInput>& inputs) {
    TurnResolver resolver(fixture.level(), fixture.registry());
    std::vector<Observed> seen;
    for (MoveInput input : inputs) {
        resolver.PlayScripted(std::span(&input, 1));
        seen.push_back({resolver.Key(), resolver.Selected(), resolver.Ended()});
        if (resolver.Ended())
            break;
    }
    return seen;
}

std::vector<Observed> PlayResolved(const LevelFixture& fixture, const std::vector<MoveInput>& inputs) {
    TurnResolver resolver(fixture.level(), fixture.registry());
    LevelManager& manager = resolver.level().manager();
    std::vector<Observed> seen;
    for (MoveInput input : inputs) {
        if (IsStep(input)) {
            resolver.Play({resolver.Selected(), input});
        } else if (input == MoveInput::Undo) {
            resolver.Undo();
        } else {
            manager.nextSelect = 1;
            manager.SelectSnake();
        }
        seen.push_back({resolver.Key(), resolver.Selected(), resolver.Ended()});
        if (resolver.Ended())
            break;
    }
    return seen;
}

// Every shipped level, and the fixture whose turns are all reactions.
std::vector<std::filesystem::path> LevelsToCompare() {
    std::vector<std::filesystem::path> files =
        LevelFilesUnder(std::filesystem::path(ANNELID_CONTENT_DIR) / "levels");
    files.push_back(LevelFixture::Data("counter-wait.json"));
    return files;
}

std::string TestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

class SameAsTheLevelLoop : public ::testing::TestWithParam<std::filesystem::path> {};

// Random play, undos and switches included: after every input the resolver and
// the clocked loop must agree on the whole position, the selection and the end.
TEST_P(SameAsTheLevelLoop, OnRandomPlay) {
    const LevelFixture fixture(GetParam());
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        const std::vector<MoveInput> inputs = RandomPlay(seed, 150);
        const std::vector<Observed> clocked = PlayOnTheClock(fixture, inputs);
        const std::vector<Observed> resolved = PlayResolved(fixture, inputs);
        ASSERT_EQ(clocked.size(), resolved.size()) << "seed " << seed;
        for (size_t k = 0; k < clocked.size(); ++k)
            ASSERT_TRUE(clocked[k] == resolved[k]) << "seed " << seed << ", input " << k + 1;
    }
}

// The stored solution, which the checker proves shortest; a file without one is solved here.
TEST_P(SameAsTheLevelLoop, OnTheShortestSolution) {
    const LevelFixture fixture(GetParam());
    std::string moves = fixture.solution();
    if (moves.empty()) {
        const SolveResult solved = Solve(fixture.level(), fixture.registry(), {});
        ASSERT_EQ(solved.status, SolveStatus::Solved);
        moves = solved.moveString;
    }
    std::string error;
    const std::vector<MoveInput> inputs = ParseMoves(moves, error).value();
    const std::vector<Observed> clocked = PlayOnTheClock(fixture, inputs);
    EXPECT_EQ(clocked, PlayResolved(fixture, inputs));
    ASSERT_FALSE(clocked.empty());
    EXPECT_TRUE(clocked.back().ended);
}

INSTANTIATE_TEST_SUITE_P(Levels, SameAsTheLevelLoop, ::testing::ValuesIn(LevelsToCompare()), TestName);

}  // namespace
}  // namespace annelid::testing
