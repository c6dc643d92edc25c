#include "levelfile/object_kinds.h"

namespace annelid {

namespace {

using namespace kind_parts;

std::vector<CoveredCell> BlockCells(const PlacedObject& block) {
    std::vector<CoveredCell> covered;
    for (host::Int2 offset : block.Cells("cells"))
        covered.push_back({block.at + offset, block.Given("cells") ? "cells" : "at"});
    return covered;
}

void CheckBlock(const PlacedObject& block, const LevelPlan&, LevelErrors& errors) {
    if (block.Cells("cells").empty())
        errors.Add(block.id, "cells", "a block covers at least one cell");
    if (block.Bool("destructible") && block.Bool("splits"))
        errors.Add(
            block.id, "splits",
            "a block is destroyed whole (\"destructible\") or loses the cells hit (\"splits\"), not both");
}

// Blocks never turn: their cells are world offsets and the facing stays the identity.
host::TemplateNode BuildBlock(const PlacedObject& block, const LevelPlan&) {
    host::TemplateNode node = PlacedNode(block);
    // A splitting block must never turn: its pieces copy the cells as world offsets.
    node.components.push_back(Component("Machine", {{"position", CellValue(block.at)},
                                                    {"direction", CellValue(host::Int2::Left())},
                                                    {"globalDir", block.Bool("splits")},
                                                    {"cells", CellsValue(block.Cells("cells"))},
                                                    {"transparent", block.Bool("transparent")}}));
    // Without a controller a block is in everyone's way for good.
    if (block.Bool("pushable"))
        node.components.push_back(Component("PushableController", {{"pushable", true}}));
    node.components.push_back(Component("MovementControllerRetriever"));
    node.components.push_back(Component("EntityCommandGenerator"));
    if (block.Bool("destructible")) {
        node.components.push_back(Component(
            "EntityDestructible",
            {{"destructible", true}, {"main", LinkTo(block.id)}, {"destroyed", host::FieldValue()}}));
    }
    if (block.Bool("splits"))
        node.components.push_back(Component("EntitySubdivideDestructible", {{"destructible", true}}));
    return node;
}

}  // namespace

std::vector<ObjectKind> BlockKinds() {
    ObjectKind block;
    block.name = "block";
    block.fields = {{"cells", FieldType::Cells, std::vector<host::Int2>{host::Int2::Zero()}},
                    {"pushable", FieldType::Bool, true},
                    {"transparent", FieldType::Bool, false},
                    {"destructible", FieldType::Bool, false},
                    {"splits", FieldType::Bool, false}};
    block.covers = BlockCells;
    block.check = CheckBlock;
    block.build = BuildBlock;
    return {block};
}

}  // namespace annelid
