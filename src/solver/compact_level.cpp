#include "solver/compact_level.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "actions/action_complete.h"
#include "destruction/destructible.h"
#include "level/move_script.h"
#include "movement/movement_controller_retriever.h"
#include "movement/pushable_controller.h"
#include "movement/worm_controller.h"
#include "power/power_line.h"
#include "power/power_transmitter.h"
#include "power/power_worm_part.h"
#include "power/powered_action.h"
#include "power/wireless_transmission.h"
#include "world/head.h"

namespace annelid {

namespace {

bool Holds(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A goal that is its own source, always powered, whose one action finishes the
// head standing on its pad.
bool PlainGoal(const Machine& machine, const PowerTransmitter& node) {
    if (!machine.Cells().empty() || !node.isSource || node.isInverted || node.isActionInverted)
        return false;
    if (node.actions.Size() != 1)
        return false;
    for (IPoweredAction* action : node.actions) {
        if (!dynamic_cast<ActionComplete*>(action))
            return false;
    }
    return true;
}

// Why the compact turn cannot play the level, or nothing when it can. Every
// part of the rules beyond plain shoving and goals lives in a component of
// one of these kinds, so their absence is what makes a level plain.
std::string Unsupported(const host::GameObject& root) {
    for (const host::Component* component : root.GetComponentsInChildren<host::Component>()) {
        const std::string name = component->gameObject().Name();
        if (dynamic_cast<const Destructible*>(component))
            return "'" + name + "' can be destroyed";
        if (dynamic_cast<const WirelessTransmission*>(component))
            return "'" + name + "' sends power without wires";
        if (dynamic_cast<const PowerLine*>(component))
            return "'" + name + "' is a power line";
        if (auto* action = dynamic_cast<const IPoweredAction*>(component);
            action && !dynamic_cast<const ActionComplete*>(component))
            return "'" + name + "' has a powered action";
        if (auto* node = dynamic_cast<const PowerTransmitter*>(component)) {
            if (dynamic_cast<const PowerWormPart*>(component)) {
                if (node->actions.Size() != 0)
                    return "'" + name + "' has a powered action";
                continue;
            }
            auto* machine = component->gameObject().GetComponent<Machine>();
            if (!machine || !PlainGoal(*machine, *node))
                return "'" + name + "' is a power node";
        }
        if (auto* controller = dynamic_cast<const MovementController*>(component)) {
            if (!dynamic_cast<const WormController*>(component) &&
                !dynamic_cast<const PushableController*>(component) &&
                !dynamic_cast<const PushableWormPartController*>(component))
                return "'" + name + "' moves in a way of its own";
            if (auto* input = dynamic_cast<const InputController*>(controller); input && !input->canControl)
                return "'" + name + "' does not answer input";
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<CompactLevel> CompactLevel::From(TurnResolver& resolver, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::unique_ptr<CompactLevel> {
        if (why)
            *why = std::move(reason);
        return nullptr;
    };
    LevelManager& manager = resolver.level().manager();
    const StateKeyReader& keys = resolver.keys();
    if (!manager.levelLoaded || !manager.world || !manager.worldObject)
        return refuse("the level is not being played");
    const World& world = *manager.world;
    if (std::string reason = Unsupported(*manager.worldObject); !reason.empty())
        return refuse(std::move(reason));
    if (keys.KeysComponentState())
        return refuse("a component keeps play state of its own");
    if (!world.spawnedEntities.empty())
        return refuse("pieces were made during play");
    const std::span<const Entity* const> entities = keys.Entities();
    // The compact key holds a cell in two bytes and a link in one.
    if (entities.size() >= std::numeric_limits<uint8_t>::max())
        return refuse("too many entities for the compact cell table");
    if (world.width > std::numeric_limits<uint8_t>::max() ||
        world.height > std::numeric_limits<uint8_t>::max())
        return refuse("the grid is too large for the compact key");

    std::unique_ptr<CompactLevel> level(new CompactLevel());
    level->width_ = world.width;
    level->height_ = world.height;
    level->terrain_.resize(static_cast<size_t>(world.width) * static_cast<size_t>(world.height));
    for (int32_t y = 0; y < world.height; ++y) {
        for (int32_t x = 0; x < world.width; ++x)
            level->terrain_[static_cast<size_t>(x + y * world.width)] = world.GetTerrainValue(x, y);
    }
    const auto indexOf = [&](const Entity* e) -> int32_t {
        const auto it = std::find(entities.begin(), entities.end(), e);
        return it == entities.end() ? -1 : static_cast<int32_t>(it - entities.begin());
    };
    CompactState& start = level->start_;
    for (const Entity* e : entities) {
        Fixed fixed;
        fixed.cells.assign(e->Cells().begin(), e->Cells().end());
        fixed.globalDir = e->globalDir;
        if (e->destroyed)
            return refuse("'" + e->gameObject().Name() + "' is destroyed");
        const auto* worm = dynamic_cast<const Worm*>(e);
        CompactEntity state{e->position, e->direction};
        state.completed = e->completed;
        fixed.hasRetriever = e->gameObject().GetComponent<MovementControllerRetriever>() != nullptr;
        if (worm) {
            // A worm's shape is one cell a segment; the shove reads only the first.
            if (fixed.cells.size() != 1)
                return refuse("'" + e->gameObject().Name() + "' is a segment of more than one cell");
            state.parent = static_cast<int16_t>(worm->parent ? indexOf(worm->parent) : -1);
            state.child = static_cast<int16_t>(worm->child ? indexOf(worm->child) : -1);
            if ((worm->parent && state.parent < 0) || (worm->child && state.child < 0))
                return refuse("'" + e->gameObject().Name() + "' is linked to a segment outside the level");
            auto* controller = e->gameObject().GetComponent<MovementController>();
            fixed.hasController = controller != nullptr;
            fixed.pushable = controller && controller->pushable;
            if (dynamic_cast<const Head*>(e)) {
                fixed.kind = Kind::Head;
            } else if (dynamic_cast<const Body*>(e)) {
                fixed.kind = Kind::Body;
                // A loose body leading segments of its own would be a worm without a head.
                if (!worm->parent && worm->child)
                    return refuse("'" + e->gameObject().Name() + "' leads a chain without a head");
            } else {
                return refuse("'" + e->gameObject().Name() + "' is a worm segment of an unknown kind");
            }
        } else if (const auto* machine = dynamic_cast<const Machine*>(e)) {
            if (e->gameObject().GetComponent<PowerTransmitter>()) {
                fixed.kind = Kind::Goal;
                level->goals_.push_back(static_cast<int32_t>(level->fixed_.size()));
            } else {
                fixed.kind = Kind::Block;
                if (fixed.cells.empty())
                    return refuse("'" + machine->gameObject().Name() + "' covers no cell");
                auto* controller = e->gameObject().GetComponent<MovementController>();
                fixed.hasController = controller != nullptr;
                fixed.pushable = controller && controller->pushable;
            }
        } else {
            return refuse("'" + e->gameObject().Name() + "' is an entity of an unknown kind");
        }
        // Facings stay unit steps (or none): a segment always faces the one it follows.
        if (!e->globalDir && (std::abs(e->direction.x) > 1 || std::abs(e->direction.y) > 1))
            return refuse("'" + e->gameObject().Name() + "' faces further than one cell");
        if (worm && worm->parent &&
            std::abs(worm->parent->position.x - e->position.x) +
                    std::abs(worm->parent->position.y - e->position.y) !=
                1)
            return refuse("'" + e->gameObject().Name() + "' is not next to the segment it follows");
        for (host::Int2 c : fixed.cells) {
            if (world.OutOfTerrain(e->position.x + c.x, e->position.y + c.y))
                return refuse("'" + e->gameObject().Name() + "' lies outside the grid");
        }
        level->fixed_.push_back(std::move(fixed));
        start.entities.push_back(state);
    }
    for (const Head* head : manager.heads) {
        const int32_t index = indexOf(head);
        if (index < 0)
            return refuse("a head is not part of the level's key");
        level->heads_.push_back(index);
    }
    start.occupant.assign(level->terrain_.size(), 0);
    for (int32_t y = 0; y < world.height; ++y) {
        for (int32_t x = 0; x < world.width; ++x) {
            const Entity* occupant = world.position.Find(host::Int2(x, y));
            if (!occupant)
                continue;
            const int32_t index = indexOf(occupant);
            if (index < 0)
                return refuse("a cell holds an entity outside the level's key");
            start.occupant[static_cast<size_t>(x + y * world.width)] = static_cast<uint8_t>(index + 1);
        }
    }
    // In a plain level a thing is in the cell table exactly while it covers
    // cells and has not finished; the key is written on that rule.
    for (size_t k = 0; k < entities.size(); ++k) {
        const bool onTable = !entities[k]->Cells().empty() && world.IsRegistered(*entities[k]);
        if (onTable != (!level->fixed_[k].cells.empty() && !start.entities[k].completed))
            return refuse("'" + entities[k]->gameObject().Name() + "' is off the cell table");
    }
    return level;
}

bool CompactLevel::HeadPlayable(const CompactState& state, int32_t head) const {
    return !state.entities[static_cast<size_t>(heads_[static_cast<size_t>(head)])].completed;
}

int32_t CompactLevel::OccupantAt(const CompactState& state, host::Int2 cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_)
        return -1;
    return static_cast<int32_t>(state.occupant[static_cast<size_t>(cell.x + cell.y * width_)]) - 1;
}

bool CompactLevel::Terrain(host::Int2 cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_)
        return true;
    return terrain_[static_cast<size_t>(cell.x + cell.y * width_)] != 0;
}

// As the real table: removing clears every cell the entity covers, whoever the
// table names there; adding overwrites.
void CompactLevel::Unregister(CompactState& state, int32_t entity) const {
    CompactEntity& e = state.entities[static_cast<size_t>(entity)];
    for (host::Int2 c : fixed_[static_cast<size_t>(entity)].cells) {
        const host::Int2 cell = e.position + c;
        state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = 0;
    }
}

void CompactLevel::Register(CompactState& state, int32_t entity) const {
    const CompactEntity& e = state.entities[static_cast<size_t>(entity)];
    for (host::Int2 c : fixed_[static_cast<size_t>(entity)].cells) {
        const host::Int2 cell = e.position + c;
        state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = static_cast<uint8_t>(entity + 1);
    }
}

void CompactLevel::ChainOf(const CompactState& state, int32_t head, std::vector<int32_t>& chain) const {
    chain.clear();
    for (int32_t w = head; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        chain.push_back(w);
}

int32_t CompactLevel::UnitOf(const CompactState& state, int32_t entity) const {
    const Fixed& fixed = fixed_[static_cast<size_t>(entity)];
    if (!fixed.hasRetriever)
        return -1;
    if (fixed.kind == Kind::Head || fixed.kind == Kind::Body) {
        int32_t first = entity;
        while (state.entities[static_cast<size_t>(first)].parent >= 0)
            first = state.entities[static_cast<size_t>(first)].parent;
        return fixed_[static_cast<size_t>(first)].hasController ? first : -1;
    }
    return fixed.hasController ? entity : -1;
}

bool CompactLevel::UnitHolds(const CompactState& state, int32_t unit, int32_t entity) const {
    if (fixed_[static_cast<size_t>(unit)].kind != Kind::Head)
        return unit == entity;
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child) {
        if (w == entity)
            return true;
    }
    return false;
}

void CompactLevel::UnitCells(const CompactState& state, int32_t unit, bool mover,
                             std::vector<host::Int2>& cells) const {
    cells.clear();
    const Fixed& fixed = fixed_[static_cast<size_t>(unit)];
    const CompactEntity& e = state.entities[static_cast<size_t>(unit)];
    if (fixed.kind != Kind::Head || mover) {
        for (host::Int2 c : fixed.cells)
            cells.push_back(e.position + c);
        return;
    }
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        cells.push_back(state.entities[static_cast<size_t>(w)].position +
                        fixed_[static_cast<size_t>(w)].cells[0]);
}

// The shove walks the chain of things in the way breadth by breadth, each
// thing once; the first thing that cannot move stops the whole move, and so
// does meeting the mover's own worm.
bool CompactLevel::CollectShoved(const CompactState& state, int32_t head, host::Int2 step) const {
    shoved_.assign(1, head);
    stack_.assign(1, head);
    while (!stack_.empty()) {
        const int32_t unit = stack_.back();
        stack_.pop_back();
        UnitCells(state, unit, unit == head, cells_);
        obstacles_.clear();
        for (host::Int2 cell : cells_) {
            const host::Int2 to = cell + step;
            const int32_t occupant = OccupantAt(state, to);
            if (occupant < 0) {
                if (Terrain(to))
                    return false;
                continue;
            }
            if (UnitHolds(state, unit, occupant))
                continue;
            const int32_t other = UnitOf(state, occupant);
            if (other < 0 || !fixed_[static_cast<size_t>(other)].pushable)
                return false;
            if (!Holds(obstacles_, other))
                obstacles_.push_back(other);
        }
        for (int32_t other : obstacles_) {
            if (other == head)
                return false;
            if (!Holds(shoved_, other)) {
                stack_.push_back(other);
                shoved_.push_back(other);
            }
        }
    }
    shoved_.erase(shoved_.begin());
    return !shoved_.empty();
}

void CompactLevel::MoveUnit(CompactState& state, int32_t unit, host::Int2 step) const {
    if (fixed_[static_cast<size_t>(unit)].kind != Kind::Head) {
        state.entities[static_cast<size_t>(unit)].position += step;
        return;
    }
    for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
        state.entities[static_cast<size_t>(w)].position += step;
}

// The tail moves first, so each segment still sees its parent's old cell.
void CompactLevel::StepWorm(CompactState& state, int32_t head, host::Int2 step, int32_t pickup) const {
    auto at = [&state](int32_t k) -> CompactEntity& { return state.entities[static_cast<size_t>(k)]; };
    if (pickup >= 0) {
        // The picked-up body lands on the tail's cell, facing along the chain
        // (or the way the head went, behind a worm that is only a head).
        const int32_t tail = chain_.back();
        CompactEntity& last = at(tail);
        const host::Int2 facing = !fixed_[static_cast<size_t>(tail)].globalDir ? last.direction
                                  : last.parent >= 0 ? at(last.parent).position - last.position
                                                     : last.direction;
        CompactEntity& body = at(pickup);
        const host::Int2 wormDir = body.position - at(head).position;
        last.child = static_cast<int16_t>(pickup);
        body.parent = static_cast<int16_t>(tail);
        body.position = last.position;
        if (!fixed_[static_cast<size_t>(pickup)].globalDir)
            body.direction = last.parent >= 0 ? facing : wormDir;
        chain_.push_back(pickup);
    }
    at(head).direction = step;
    for (size_t k = chain_.size() - 1; k > 0; --k) {
        CompactEntity& w = at(chain_[k]);
        const host::Int2 to = at(chain_[k - 1]).position;
        if (!fixed_[static_cast<size_t>(chain_[k])].globalDir && to != w.position)
            w.direction = to - w.position;
        w.position = to;
    }
    at(head).position += step;
}

bool CompactLevel::FinishHeadsOnGoals(CompactState& state) const {
    // Every goal looks before any worm leaves, as the one batch of the evaluation does.
    chain_.clear();
    for (int32_t goal : goals_) {
        const int32_t occupant = OccupantAt(state, state.entities[static_cast<size_t>(goal)].position);
        if (occupant >= 0 && fixed_[static_cast<size_t>(occupant)].kind == Kind::Head)
            chain_.push_back(occupant);
    }
    const size_t finishing = chain_.size();
    for (size_t k = 0; k < finishing; ++k) {
        for (int32_t w = chain_[k]; w >= 0; w = state.entities[static_cast<size_t>(w)].child) {
            state.entities[static_cast<size_t>(w)].completed = true;
            Unregister(state, w);
        }
    }
    for (int32_t head : heads_) {
        if (!state.entities[static_cast<size_t>(head)].completed)
            return false;
    }
    return !heads_.empty();
}

TurnOutcome CompactLevel::Play(CompactState& state, SolverMove move) const {
    const int32_t head = heads_[static_cast<size_t>(move.head)];
    if (state.entities[static_cast<size_t>(head)].completed)
        return TurnOutcome::NoMove;
    const host::Int2 step = StepDirection(move.step);
    const host::Int2 next = state.entities[static_cast<size_t>(head)].position + step;
    const int32_t occupant = OccupantAt(state, next);
    bool stepped = false;
    if (occupant < 0 && !Terrain(next)) {
        ChainOf(state, head, chain_);
        for (int32_t w : chain_)
            Unregister(state, w);
        StepWorm(state, head, step, -1);
        stepped = true;
    } else if (occupant >= 0 && fixed_[static_cast<size_t>(occupant)].kind == Kind::Body &&
               state.entities[static_cast<size_t>(occupant)].parent < 0) {
        Unregister(state, occupant);
        ChainOf(state, head, chain_);
        for (int32_t w : chain_)
            Unregister(state, w);
        StepWorm(state, head, step, occupant);
        stepped = true;
    } else if (occupant >= 0 && CollectShoved(state, head, step)) {
        // One batch: everything leaves the table, moves, and comes back.
        for (int32_t unit : shoved_) {
            if (fixed_[static_cast<size_t>(unit)].kind == Kind::Head) {
                for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
                    Unregister(state, w);
            } else {
                Unregister(state, unit);
            }
        }
        ChainOf(state, head, chain_);
        for (int32_t w : chain_)
            Unregister(state, w);
        for (int32_t unit : shoved_)
            MoveUnit(state, unit, step);
        StepWorm(state, head, step, -1);
        for (int32_t unit : shoved_) {
            if (fixed_[static_cast<size_t>(unit)].kind == Kind::Head) {
                for (int32_t w = unit; w >= 0; w = state.entities[static_cast<size_t>(w)].child)
                    Register(state, w);
            } else {
                Register(state, unit);
            }
        }
        stepped = true;
    }
    if (stepped) {
        for (int32_t w : chain_)
            Register(state, w);
    } else {
        host::Int2& facing = state.entities[static_cast<size_t>(head)].direction;
        if (facing == step)
            return TurnOutcome::NoMove;
        facing = step;
    }
    return FinishHeadsOnGoals(state) ? TurnOutcome::Won : TurnOutcome::Moved;
}

// Four bytes an entity: its cell, its facing with the finished flag, and the
// entity it follows. Whether it is on the table follows from those (a plain
// level takes a thing off only when it finishes), and cells never change.
std::string_view CompactLevel::WriteKey(const CompactState& state) const {
    key_.resize(4 * fixed_.size());
    char* out = key_.data();
    for (size_t k = 0; k < fixed_.size(); ++k) {
        const CompactEntity& e = state.entities[k];
        const host::Int2 facing = fixed_[k].globalDir ? host::Int2::Zero() : e.direction;
        *out++ = static_cast<char>(e.position.x);
        *out++ = static_cast<char>(e.position.y);
        *out++ = static_cast<char>((facing.x + 1) | ((facing.y + 1) << 2) | (e.completed ? 16 : 0));
        *out++ = static_cast<char>(e.parent + 1);
    }
    return key_;
}

StateKey CompactLevel::Key(const CompactState& state) const {
    return StateKey(WriteKey(state));
}

Fingerprint CompactLevel::KeyFingerprint(const CompactState& state) const {
    return FingerprintOf(WriteKey(state));
}

}  // namespace annelid
