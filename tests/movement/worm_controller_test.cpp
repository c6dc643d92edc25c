#include "movement/worm_controller.h"

#include <gtest/gtest.h>

#include "movement/movement_controller_retriever.h"
#include "support/drawn_level.h"

namespace annelid::testing {
namespace {

WormController& ControllerOf(Head& head) {
    return *head.gameObject().GetComponent<WormController>();
}

class WormControl : public ::testing::Test {
protected:
    host::Scene scene;
};

TEST_F(WormControl, OnlyTheSelectedLiveHeadAnswers) {
    DrawnLevel level(scene, {"##############", "##1o1>. . . ##", "##2o2>. . . ##", "##############"});
    Head& h = level.HeadAt('1');
    Head& k = level.HeadAt('2');
    World& world = level.builder.world();
    for (host::Int2 d : {kRight, kUp, kDown, kLeft}) {
        EXPECT_TRUE(ControllerOf(k).Move(world, d).empty());
    }
    EXPECT_FALSE(ControllerOf(h).Move(world, kRight).empty());

    h.completed = true;
    EXPECT_TRUE(ControllerOf(h).Move(world, kRight).empty());
    h.completed = false;
    h.destroyed = true;
    EXPECT_TRUE(ControllerOf(h).Move(world, kRight).empty());
    h.destroyed = false;

    ASSERT_TRUE(level.play.SwitchWorm());
    EXPECT_EQ(level.play.Selected(), &k);
    EXPECT_TRUE(level.play.Move(kRight));
    EXPECT_EQ(level.Board(), Join({"##############", "##1o1>. . . ##", "##. 2o2>. . ##", "##############"}));
}

TEST_F(WormControl, ControllerThatCannotBeControlledIsNotAsked) {
    DrawnLevel level(scene, {"############", "##1o1>. . ##", "############"});
    ControllerOf(level.HeadAt('1')).canControl = false;
    EXPECT_FALSE(level.play.Move(kRight));
    EXPECT_EQ(level.play.executor().sessions.size(), 1u);
}

TEST_F(WormControl, UndoGivesTheSelectionBackToTheWormThatMoved) {
    DrawnLevel level(scene, {"##############", "##1o1>. . . ##", "##2o2>. . . ##", "##############"});
    ASSERT_TRUE(level.play.Move(kRight));
    level.play.SwitchWorm();
    EXPECT_TRUE(level.HeadAt('2').inUsage);
    ASSERT_TRUE(level.play.Undo());
    EXPECT_EQ(level.play.Selected(), &level.HeadAt('1'));
    EXPECT_TRUE(level.HeadAt('1').inUsage);
    EXPECT_FALSE(level.HeadAt('2').inUsage);
    EXPECT_FALSE(level.play.Undo());
}

TEST_F(WormControl, SwitchSkipsFinishedWorms) {
    DrawnLevel level(
        scene, {"##############", "##1>. . . . ##", "##2>. . . . ##", "##3>. . . . ##", "##############"},
        {.shovable = "3"});
    level.HeadAt('2').completed = true;
    ASSERT_TRUE(level.play.SwitchWorm());
    EXPECT_EQ(level.play.Selected(), &level.HeadAt('3'));
    ASSERT_TRUE(level.play.SwitchWorm());
    EXPECT_EQ(level.play.Selected(), &level.HeadAt('1'));
    level.HeadAt('3').destroyed = true;
    EXPECT_FALSE(level.play.SwitchWorm());
}

TEST_F(WormControl, ShoveTestsTheHeadOnlyButAShovedWormTestsItsWholeChain) {
    DrawnLevel level(scene, {"##############", "##. 1o1o1>. ##", "##############"});
    WormController& controller = ControllerOf(level.HeadAt('1'));
    EXPECT_EQ(std::vector<host::Int2>(controller.GetCells().begin(), controller.GetCells().end()),
              (std::vector<host::Int2>{{0, 0}, {-1, 0}, {-2, 0}}));
    controller.calledMove = true;
    EXPECT_EQ(controller.GetCells().size(), 1u);
    EXPECT_FALSE(controller.calledMove);
    EXPECT_EQ(controller.GetCells().size(), 3u);
    EXPECT_EQ(controller.GetEntities().size(), 3u);
}

TEST_F(WormControl, OwnSegmentsBelongToTheWormAndNothingElseDoes) {
    DrawnLevel level(scene, {"################", "##1o1>. 2o2>[]##", "################"});
    WormController& controller = ControllerOf(level.HeadAt('1'));
    EXPECT_TRUE(controller.FromThisObject(level.EntityAt({1, 1})));
    EXPECT_TRUE(controller.FromThisObject(level.EntityAt({2, 1})));
    EXPECT_FALSE(controller.FromThisObject(level.EntityAt({4, 1})));
    EXPECT_FALSE(controller.FromThisObject(level.EntityAt({6, 1})));
}

// A segment authored without cells covers nothing; a shove of its worm must not
// read a cell it does not have.
TEST_F(WormControl, SegmentWithoutCellsIsLeftOutOfTheRigidShape) {
    DrawnLevel level(scene, {"##################", "##1o1>2<2o2o. . ##", "##################"},
                     {.shovable = "2"});
    Head& shoved = level.HeadAt('2');
    level.builder.world().RemoveEntityPos(*shoved.child);
    shoved.child->cells = MakeCells({});
    EXPECT_EQ(ControllerOf(shoved).GetCells().size(), 2u);
    ASSERT_TRUE(level.play.Move(kRight));
    EXPECT_EQ(shoved.position, host::Int2(4, 1));
    EXPECT_EQ(shoved.child->position, host::Int2(5, 1));
    EXPECT_EQ(level.Board(), Join({"##################", "##. 1o1>2<. 2o. ##", "##################"}));
}

TEST_F(WormControl, RetrieversAnswerForTheWholeWormOrTheObjectItself) {
    DrawnLevel level(scene, {"##################", "##1o1o1>. o []XW##", "##################"},
                     {.walls = "W"});
    auto retrieverAt = [&](host::Int2 cell) {
        return level.EntityAt(cell).gameObject().GetComponent<MovementControllerRetriever>();
    };
    MovementController* head = &ControllerOf(level.HeadAt('1'));
    EXPECT_EQ(retrieverAt({1, 1})->GetMovementController(), head);
    EXPECT_EQ(retrieverAt({2, 1})->GetMovementController(), head);
    EXPECT_EQ(retrieverAt({3, 1})->GetMovementController(), head);
    Entity& loose = level.EntityAt({5, 1});
    EXPECT_EQ(retrieverAt({5, 1})->GetMovementController(),
              loose.gameObject().GetComponent<MovementController>());
    Entity& block = level.EntityAt({6, 1});
    EXPECT_EQ(retrieverAt({6, 1})->GetMovementController(),
              block.gameObject().GetComponent<MovementController>());
    EXPECT_EQ(retrieverAt({7, 1})->GetMovementController(), nullptr);
}

TEST_F(WormControl, ControllersGiveTheCommandThatMovesTheirObject) {
    DrawnLevel level(scene, {"##############", "##1o1>. o []##", "##############"});
    World& world = level.builder.world();
    auto commandAt = [&](host::Int2 cell) {
        auto* m = level.EntityAt(cell).gameObject().GetComponent<MovementController>();
        return std::string(m->GetMovementCommand(world, kUp)->TypeName());
    };
    EXPECT_EQ(commandAt({2, 1}), "WormPushCommand");
    EXPECT_EQ(commandAt({4, 1}), "PushableCommand");
    EXPECT_EQ(commandAt({5, 1}), "PushableCommand");
    auto* block = level.EntityAt({5, 1}).gameObject().GetComponent<MovementController>();
    EXPECT_TRUE(block->Move(world, kLeft).empty());
}

TEST_F(WormControl, RestartPutsTheLevelBackAndKeepsOnlyTheBottomSession) {
    const std::vector<std::string_view> start{"################", "##1o1>. o . []##", "##2o2>. . . . ##",
                                              "################"};
    DrawnLevel level(scene, start);
    for (host::Int2 d : {kRight, kRight, kDown})
        level.play.Move(d);
    level.play.SwitchWorm();
    level.play.Move(kUp);
    ASSERT_NE(level.Board(), Join(start));
    level.play.Restart();
    EXPECT_EQ(level.Board(), Join(start));
    EXPECT_EQ(level.play.executor().sessions.size(), 1u);
    EXPECT_EQ(level.play.Selected(), &level.HeadAt('1'));
    EXPECT_FALSE(level.play.Undo());
}

TEST_F(WormControl, RootWithoutAWorldPlaysNothing) {
    host::GameObject& root = scene.NewObject("not a level");
    PuzzlePlay play(root);
    // With no world to play, each call must do nothing quietly, and Restart() must still leave the
    // bottom session.
    play.Start();
    EXPECT_EQ(play.Selected(), nullptr);
    EXPECT_FALSE(play.Move(kRight));
    EXPECT_FALSE(play.SwitchWorm());
    EXPECT_FALSE(play.Undo());
    play.Restart();
    EXPECT_EQ(play.executor().sessions.size(), 1u);
}

}  // namespace
}  // namespace annelid::testing
