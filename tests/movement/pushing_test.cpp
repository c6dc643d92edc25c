#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drawn_level.h"

namespace annelid::testing {
namespace {

using Rows = std::vector<std::string_view>;

struct StepCase {
    const char* name;
    Rows before;
    host::Int2 input;
    std::vector<std::string> commands;  // type names, in batch order
    Rows after;                         // empty: the board is unchanged
    DrawnTraits traits = {};
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> TypesOf(const CommandList& commands) {
    std::vector<std::string> names;
    for (const auto& c : commands)
        names.emplace_back(c->TypeName());
    return names;
}

// These must stay above kSteps: it copies them while the file's globals are initialised, which
// happens in order of definition.
const std::string kMove = "WormMoveCommand";
const std::string kLook = "WormLookCommand";
const std::string kPush = "PushableCommand";
const std::string kShoveWorm = "WormPushCommand";
// The picked-up body fills the cell the head leaves and the old bodies stay put, so "#hHo.#"
// becomes "#hhH.#".
const std::string kPickup = "WormAddBodyCommand";

const StepCase kSteps[] = {
    {"free floor",
     {"##########", "##1o1>. ##", "##########"},
     kRight,
     {kMove},
     {"##########", "##. 1o1>##", "##########"}},
    {"block with room behind",
     {"############", "##1o1>[]. ##", "############"},
     kRight,
     {kPush, kMove},
     {"############", "##. 1o1>[]##", "############"}},
    {"row of blocks",
     {"################", "##1o1>[][][]. ##", "################"},
     kRight,
     {kPush, kPush, kPush, kMove},
     {"################", "##. 1o1>[][][]##", "################"}},
    {"row ending on terrain", {"##############", "##1o1>[][][]##", "##############"}, kRight, {}, {}},
    {"row ending on an unpushable machine",
     {"################", "##1o1>[][]XX. ##", "################"},
     kRight,
     {},
     {}},
    {"row ending on a wall without controller",
     {"################", "##1o1>[][]XW. ##", "################"},
     kRight,
     {},
     {},
     {.walls = "W"}},
    {"transparent block is pushed like any other",
     {"############", "##1o1>[T. ##", "############"},
     kRight,
     {kPush, kMove},
     {"############", "##. 1o1>[T##", "############"},
     {.transparent = "T"}},
    {"two-cell block does not block itself",
     {"##############", "##1o1>[M[M. ##", "##############"},
     kRight,
     {kPush, kMove},
     {"##############", "##. 1o1>[M[M##", "##############"}},
    {"tall block shoves what is in front of either cell",
     {"##############", "##1o1>[M. . ##", "##. . [M[]. ##", "##############"},
     kRight,
     {kPush, kPush, kMove},
     {"##############", "##. 1o1>[M. ##", "##. . . [M[]##", "##############"}},
    {"tall block stopped by one of its cells",
     {"##############", "##1o1>[M. . ##", "##. . [MXX. ##", "##############"},
     kRight,
     {},
     {}},
    {"tall block meeting a tall block with both cells pushes it once",
     {"################", "##1o1>[M[N. . ##", "##. . [M[N. . ##", "################"},
     kRight,
     {kPush, kPush, kMove},
     {"################", "##. 1o1>[M[N. ##", "##. . . [M[N. ##", "################"}},
    {"loose body is picked up",
     {"############", "##1o1>o . ##", "############"},
     kRight,
     {kPickup, kMove},
     {"############", "##1o1o1>. ##", "############"}},
    {"head alone picks up a body",
     {"##########", "##1>o . ##", "##########"},
     kRight,
     {kPickup, kMove},
     {"##########", "##1o1>. ##", "##########"}},
    {"block shoves a loose body",
     {"##############", "##1o1>[]o . ##", "##############"},
     kRight,
     {kPush, kPush, kMove},
     {"##############", "##. 1o1>[]o ##", "##############"}},
    {"block and loose body against terrain",
     {"############", "##1o1>[]o ##", "############"},
     kRight,
     {},
     {}},
    {"pushable worm is shoved whole",
     {"################", "##1o1>2<2o. . ##", "################"},
     kRight,
     {kShoveWorm, kMove},
     {"################", "##. 1o1>2<2o. ##", "################"},
     {.shovable = "2"}},
    {"unpushable worm stops the step",
     {"################", "##1o1>2<2o. . ##", "################"},
     kRight,
     {},
     {}},
    {"body of a pushable worm shoves that worm",
     {"##################", "##1o1>2o2>. . . ##", "##################"},
     kRight,
     {kShoveWorm, kMove},
     {"##################", "##. 1o1>2o2>. . ##", "##################"},
     {.shovable = "2"}},
    {"body of an unpushable worm stops the step",
     {"##################", "##1o1>2o2>. . . ##", "##################"},
     kRight,
     {},
     {}},
    {"shoved worm shoves a block",
     {"################", "##1o1>2<2o[]. ##", "################"},
     kRight,
     {kShoveWorm, kPush, kMove},
     {"################", "##. 1o1>2<2o[]##", "################"},
     {.shovable = "2"}},
    {"shoved worm moves rigidly with its bent body",
     {"##############", "##. . 2o. . ##", "##1o1>2v. . ##", "##############"},
     kRight,
     {kShoveWorm, kMove},
     {"##############", "##. . . 2o. ##", "##. 1o1>2v. ##", "##############"},
     {.shovable = "2"}},
    {"bent body of a shoved worm meets terrain",
     {"##############", "##. . 2o##. ##", "##1o1>2v. . ##", "##############"},
     kRight,
     {},
     {},
     {.shovable = "2"}},
    {"block pushed into the pusher's own tail",
     {"##########", "##1o1o. ##", "##1o[]. ##", "##1o1>. ##", "##########"},
     kUp,
     {kLook},
     {"##########", "##1o1o. ##", "##1o[]. ##", "##1o1^. ##", "##########"}},
    {"block pushed into a pushable pusher's own tail",
     {"##########", "##1o1o. ##", "##1o[]. ##", "##1o1>. ##", "##########"},
     kUp,
     {kLook},
     {"##########", "##1o1o. ##", "##1o[]. ##", "##1o1^. ##", "##########"},
     {.shovable = "1"}},
    {"stepping into the own body only turns the head",
     {"##########", "##1o1o. ##", "##1<1o. ##", "##########"},
     kRight,
     {kLook},
     {"##########", "##1o1o. ##", "##1>1o. ##", "##########"}},
    {"facing terrain with the same input does nothing",
     {"##########", "##1o1>##. ", "##########"},
     kRight,
     {},
     {}},
    {"turning toward terrain",
     {"##########", "##1o1>. ##", "##########"},
     kUp,
     {kLook},
     {"##########", "##1o1^. ##", "##########"}},
};

class Stepping : public ::testing::TestWithParam<StepCase> {
protected:
    host::Scene scene;
};

TEST_P(Stepping, GivesTheCommandsAndTheBoard) {
    const StepCase& c = GetParam();
    DrawnLevel level(scene, c.before, c.traits);
    EXPECT_EQ(TypesOf(level.play.StepCommands(c.input)), c.commands);

    const bool moved = level.play.Move(c.input);
    EXPECT_EQ(moved, !c.commands.empty());
    EXPECT_EQ(level.Board(), Join(c.after.empty() ? c.before : c.after));
    EXPECT_EQ(level.play.executor().sessions.size(), moved ? 2u : 1u);

    level.play.Undo();
    EXPECT_EQ(level.Board(), Join(c.before));
}

// Test names may hold only letters, digits and underscores, so "free floor" becomes free_floor.
// Two names that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Turns, Stepping, ::testing::ValuesIn(kSteps), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

class Pushing : public ::testing::Test {
protected:
    host::Scene scene;
};

TEST_F(Pushing, ShovedWormKeepsItsFacings) {
    DrawnLevel level(scene, {"##############", "##. . 2o. . ##", "##1o1>2v. . ##", "##############"},
                     {.shovable = "2"});
    Head& shoved = level.HeadAt('2');
    const host::Int2 headFacing = shoved.direction;
    const host::Int2 bodyFacing = shoved.child->direction;
    ASSERT_TRUE(level.play.Move(kRight));
    EXPECT_EQ(shoved.direction, headFacing);
    EXPECT_EQ(shoved.child->direction, bodyFacing);
    EXPECT_EQ(level.HeadAt('1').direction, kRight);
}

// The result lists the root, then each expanded controller's obstacles; the most
// recently found obstacle is expanded first.
TEST_F(Pushing, EvaluationListsControllersInTheOrderTheyAreFound) {
    DrawnLevel stacked(scene, {"##############", "##. [M[B[C. ##", "##. [M[D[E. ##", "##############"});
    auto* tall = stacked.EntityAt({2, 2}).gameObject().GetComponent<MovementController>();
    EXPECT_EQ(stacked.Names(tall->EvaluateMovement(kRight, stacked.builder.world())), "[M[B[D[E[C");
}

// Pistons and body pushers evaluate through a fixed controller: it is left out of
// the answer, so an empty answer can also mean nothing is in front.
TEST_F(Pushing, FixedControllerIsLeftOutOfItsOwnShove) {
    DrawnLevel level(scene, {"##############", "##. XX[B. . ##", "##. XX. . . ##", "##############"});
    auto* pusher = level.EntityAt({2, 2}).gameObject().GetComponent<MovementController>();
    pusher->isFixed = true;
    EXPECT_EQ(level.Names(pusher->EvaluateMovement(kRight, level.builder.world())), "[B");
    auto* lower = level.EntityAt({2, 1}).gameObject().GetComponent<MovementController>();
    lower->isFixed = true;
    EXPECT_TRUE(lower->EvaluateMovement(kRight, level.builder.world()).empty());
    lower->isFixed = false;
    EXPECT_EQ(level.Names(lower->EvaluateMovement(kRight, level.builder.world())), "XX");
}

TEST_F(Pushing, ShoveThatWouldMoveABlockerIsImpossible) {
    DrawnLevel level(scene, {"##############", "##. [B[C. . ##", "##############"});
    auto* b = level.EntityAt({2, 1}).gameObject().GetComponent<MovementController>();
    MovementController* c = level.EntityAt({3, 1}).gameObject().GetComponent<MovementController>();
    EXPECT_TRUE(b->EvaluateMovement(kRight, level.builder.world(), std::span(&c, 1)).empty());
    EXPECT_EQ(level.Names(b->EvaluateMovement(kRight, level.builder.world())), "[B[C");
    // The same into a kept list: whatever it held before is gone either way.
    std::vector<MovementController*> kept{c, c, c};
    b->EvaluateMovement(kRight, level.builder.world(), std::span(&c, 1), kept);
    EXPECT_TRUE(kept.empty());
    kept.assign(3, c);
    b->EvaluateMovement(kRight, level.builder.world(), {}, kept);
    EXPECT_EQ(level.Names(kept), "[B[C");
}

TEST_F(Pushing, ObstaclesNameTheControllersInTheWay) {
    DrawnLevel level(scene, {"##############", "##. [M[B. . ##", "##. [M##. . ##", "##############"});
    auto* tall = level.EntityAt({2, 2}).gameObject().GetComponent<MovementController>();
    std::vector<MovementController*> obstacles{tall};
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kRight, obstacles), ObstacleType::Block);
    EXPECT_EQ(level.Names(obstacles), "[B");
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kUp, obstacles), ObstacleType::Block);
    EXPECT_TRUE(obstacles.empty());
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kLeft, obstacles), ObstacleType::None);
    EXPECT_TRUE(obstacles.empty());
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kDown, obstacles), ObstacleType::Block);
}

}  // namespace
}  // namespace annelid::testing
