/*
 * Tests what one step of a worm does to everything in its way. The table kSteps pairs a drawn
 * board with an input, the command types expected and the board afterwards; the Stepping test runs
 * each row through planning, moving and undoing. The Pushing tests go below that level and ask
 * single movement controllers which others a shove would take along, in which order, and what
 * blocks it. Boards are drawn and read back through DrawnLevel, with y growing upwards from the
 * bottom row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_level.h"

namespace annelid {
namespace {

using testing::DrawnLevel;
using testing::Join;
using testing::kDown;
using testing::kLeft;
using testing::kRight;
using testing::kUp;
using Rows = std::vector<std::string_view>;

struct StepCase {
    const char* name;
    Rows before;
    host::Int2 input;
    std::vector<std::string> commands;  // type names, in batch order
    Rows after;                         // empty: the board is unchanged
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

// In a batch the shoves come before the worm's own command, and an empty batch is a refused step.
// A blocked head still turns if it does not face the input yet: in the own-tail case the head at
// (2, 1) faces right, away from its body at (1, 1), and going up would press B from (2, 2) into
// the tail at (2, 3), so the only command is a look. Letters show no facing, so such a row leaves
// its second board empty.
const StepCase kSteps[] = {
    {"free floor", {"#####", "#hH.#", "#####"}, kRight, {kMove}, {"#####", "#.hH#", "#####"}},
    {"block with room behind",
     {"######", "#hHB.#", "######"},
     kRight,
     {kPush, kMove},
     {"######", "#.hHB#", "######"}},
    {"row of blocks",
     {"########", "#hHBCD.#", "########"},
     kRight,
     {kPush, kPush, kPush, kMove},
     {"########", "#.hHBCD#", "########"}},
    {"row ending on terrain", {"#######", "#hHBCD#", "#######"}, kRight, {}, {}},
    {"row ending on an unpushable machine", {"########", "#hHBCX.#", "########"}, kRight, {}, {}},
    {"row ending on a wall without controller", {"########", "#hHBCW.#", "########"}, kRight, {}, {}},
    {"transparent block is pushed like any other",
     {"######", "#hHT.#", "######"},
     kRight,
     {kPush, kMove},
     {"######", "#.hHT#", "######"}},
    {"two-cell block does not block itself",
     {"#######", "#hHMM.#", "#######"},
     kRight,
     {kPush, kMove},
     {"#######", "#.hHMM#", "#######"}},
    {"tall block shoves what is in front of either cell",
     {"#######", "#hHM..#", "#..MB.#", "#######"},
     kRight,
     {kPush, kPush, kMove},
     {"#######", "#.hHM.#", "#...MB#", "#######"}},
    {"tall block stopped by one of its cells", {"#######", "#hHM..#", "#..MX.#", "#######"}, kRight, {}, {}},
    {"tall block meeting a tall block with both cells pushes it once",
     {"########", "#hHMN..#", "#..MN..#", "########"},
     kRight,
     {kPush, kPush, kMove},
     {"########", "#.hHMN.#", "#...MN.#", "########"}},
    {"loose body is picked up",
     {"######", "#hHo.#", "######"},
     kRight,
     {kPickup, kMove},
     {"######", "#hhH.#", "######"}},
    {"head alone picks up a body",
     {"#####", "#Ho.#", "#####"},
     kRight,
     {kPickup, kMove},
     {"#####", "#hH.#", "#####"}},
    {"block shoves a loose body",
     {"#######", "#hHBo.#", "#######"},
     kRight,
     {kPush, kPush, kMove},
     {"#######", "#.hHBo#", "#######"}},
    {"block and loose body against terrain", {"######", "#hHBo#", "######"}, kRight, {}, {}},
    {"pushable worm is shoved whole",
     {"########", "#hHGg..#", "########"},
     kRight,
     {kShoveWorm, kMove},
     {"########", "#.hHGg.#", "########"}},
    {"unpushable worm stops the step", {"########", "#hHKk..#", "########"}, kRight, {}, {}},
    {"body of a pushable worm shoves that worm",
     {"#########", "#hHgG...#", "#########"},
     kRight,
     {kShoveWorm, kMove},
     {"#########", "#.hHgG..#", "#########"}},
    {"body of an unpushable worm stops the step", {"#########", "#hHkK...#", "#########"}, kRight, {}, {}},
    {"shoved worm shoves a block",
     {"########", "#hHGgB.#", "########"},
     kRight,
     {kShoveWorm, kPush, kMove},
     {"########", "#.hHGgB#", "########"}},
    {"shoved worm moves rigidly with its bent body",
     {"#######", "#..g..#", "#hHG..#", "#######"},
     kRight,
     {kShoveWorm, kMove},
     {"#######", "#...g.#", "#.hHG.#", "#######"}},
    {"bent body of a shoved worm meets terrain",
     {"#######", "#..g#.#", "#hHG..#", "#######"},
     kRight,
     {},
     {}},
    {"block pushed into the pusher's own tail",
     {"#####", "#hh.#", "#hB.#", "#hH.#", "#####"},
     kUp,
     {kLook},
     {}},
    {"block pushed into a pushable pusher's own tail",
     {"#####", "#gg.#", "#gB.#", "#gG.#", "#####"},
     kUp,
     {kLook},
     {}},
    {"stepping into the own body only turns the head",
     {"#####", "#hh.#", "#Hh.#", "#####"},
     kRight,
     {kLook},
     {}},
    {"facing terrain with the same input does nothing", {"#####", "#hH#.", "#####"}, kRight, {}, {}},
    {"turning toward terrain", {"#####", "#hH.#", "#####"}, kUp, {kLook}, {}},
};

class Stepping : public ::testing::TestWithParam<StepCase> {
protected:
    host::Scene scene;
};

TEST_P(Stepping, GivesTheCommandsAndTheBoard) {
    const StepCase& c = GetParam();
    DrawnLevel level(scene, c.before);
    // Asked before Move(), so both plan from the board as drawn.
    EXPECT_EQ(TypesOf(level.play.StepCommands(c.input)), c.commands);

    const bool moved = level.play.Move(c.input);
    // A mere turn counts as a move, though the board looks the same.
    EXPECT_EQ(moved, !c.commands.empty());
    EXPECT_EQ(level.Board(), Join(c.after.empty() ? c.before : c.after));
    // One session is there from the start and a step that does something adds one; a refused step
    // adds nothing to undo.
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
    // G stands at (3, 1) below its body, so both segments face down. The shove goes right, so a
    // worm that turned with it would be noticed.
    DrawnLevel level(scene, {"#######", "#..g..#", "#hHG..#", "#######"});
    Head& shoved = level.HeadAt('G');
    const host::Int2 headFacing = shoved.direction;
    const host::Int2 bodyFacing = shoved.child->direction;
    ASSERT_TRUE(level.play.Move(kRight));
    EXPECT_EQ(shoved.direction, headFacing);
    EXPECT_EQ(shoved.child->direction, bodyFacing);
    EXPECT_EQ(level.HeadAt('H').direction, kRight);
}

// The result lists the root, then each expanded controller's obstacles; the most
// recently found obstacle is expanded first.
TEST_F(Pushing, EvaluationListsControllersInTheOrderTheyAreFound) {
    // M finds B and D. D, found last, is expanded first and adds E; then B adds C.
    DrawnLevel stacked(scene, {"#######", "#.MBC.#", "#.MDE.#", "#######"});
    auto* tall = stacked.EntityAt({2, 2}).gameObject().GetComponent<MovementController>();
    EXPECT_EQ(stacked.Names(tall->EvaluateMovement(kRight, stacked.builder.world())), "MBDEC");
}

// Pistons and body pushers evaluate through a fixed controller: it is left out of
// the answer, so an empty answer can also mean nothing is in front.
TEST_F(Pushing, FixedControllerIsLeftOutOfItsOwnShove) {
    DrawnLevel level(scene, {"#######", "#.XB..#", "#.X...#", "#######"});
    auto* pusher = level.EntityAt({2, 2}).gameObject().GetComponent<MovementController>();
    pusher->isFixed = true;
    EXPECT_EQ(level.Names(pusher->EvaluateMovement(kRight, level.builder.world())), "B");
    auto* lower = level.EntityAt({2, 1}).gameObject().GetComponent<MovementController>();
    lower->isFixed = true;
    // Nothing stands in front of the lower X, and as a fixed root it is left out as well. The next
    // check frees it, to show that the shove itself was possible.
    EXPECT_TRUE(lower->EvaluateMovement(kRight, level.builder.world()).empty());
    lower->isFixed = false;
    EXPECT_EQ(level.Names(lower->EvaluateMovement(kRight, level.builder.world())), "X");
}

TEST_F(Pushing, ShoveThatWouldMoveABlockerIsImpossible) {
    DrawnLevel level(scene, {"#######", "#.BC..#", "#######"});
    auto* b = level.EntityAt({2, 1}).gameObject().GetComponent<MovementController>();
    MovementController* c = level.EntityAt({3, 1}).gameObject().GetComponent<MovementController>();
    // The span lists controllers that must not move. B can only go right by moving C, so the whole
    // shove is given up, not cut short at C.
    EXPECT_TRUE(b->EvaluateMovement(kRight, level.builder.world(), std::span(&c, 1)).empty());
    EXPECT_EQ(level.Names(b->EvaluateMovement(kRight, level.builder.world())), "BC");
    // The same into a kept list: whatever it held before is gone either way.
    std::vector<MovementController*> kept{c, c, c};
    b->EvaluateMovement(kRight, level.builder.world(), std::span(&c, 1), kept);
    EXPECT_TRUE(kept.empty());
    kept.assign(3, c);
    b->EvaluateMovement(kRight, level.builder.world(), {}, kept);
    EXPECT_EQ(level.Names(kept), "BC");
}

TEST_F(Pushing, ObstaclesNameTheControllersInTheWay) {
    DrawnLevel level(scene, {"#######", "#.MB..#", "#.M#..#", "#######"});
    auto* tall = level.EntityAt({2, 2}).gameObject().GetComponent<MovementController>();
    // Starts with a stale entry: if GetObstacles only appended, the first answer would read "MB".
    std::vector<MovementController*> obstacles{tall};
    // The upper cell meets B and the lower one terrain: the answer is Block, yet B is still
    // listed.
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kRight, obstacles), ObstacleType::Block);
    EXPECT_EQ(level.Names(obstacles), "B");
    // Straight up, the lower cell runs into the block's own upper cell, which is not listed as an
    // obstacle; the terrain above the upper cell blocks.
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kUp, obstacles), ObstacleType::Block);
    EXPECT_TRUE(obstacles.empty());
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kLeft, obstacles), ObstacleType::None);
    EXPECT_TRUE(obstacles.empty());
    EXPECT_EQ(tall->GetObstacles(level.builder.world(), kDown, obstacles), ObstacleType::Block);
}

}  // namespace
}  // namespace annelid
