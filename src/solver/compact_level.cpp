#include "solver/compact_level.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "actions/action_complete.h"
#include "destruction/action_laser.h"
#include "destruction/entity_destructible.h"
#include "destruction/entity_subdivide_destructible.h"
#include "movement/movement_controller_retriever.h"
#include "movement/pushable_controller.h"
#include "movement/worm_controller.h"
#include "power/power_button.h"
#include "power/power_manager.h"
#include "power/power_transmitter_pluggable.h"
#include "power/powered_action.h"
#include "power/transmission_method.h"
#include "solver/key_writer.h"
#include "world/head.h"

namespace annelid {

namespace {

std::string Named(const host::Component& component) {
    return "'" + component.gameObject().Name() + "'";
}

// Why the compact turn cannot play the level, or nothing when it can. Every
// rule of the game lives in a component of one of these kinds, so a level
// whose components are all of the kinds it knows plays the same.
std::string Unsupported(const host::GameObject& root) {
    for (const host::Component* component : root.GetComponentsInChildren<host::Component>()) {
        if (dynamic_cast<const WormDestructible*>(component))
            return Named(*component) + " is a worm segment that can be destroyed";
        if (dynamic_cast<const TransmissionMethod*>(component))
            return Named(*component) + " sends power through the air";
        if (auto* action = dynamic_cast<const IPoweredAction*>(component);
            action && !dynamic_cast<const ActionComplete*>(component) &&
            !dynamic_cast<const ActionLaser*>(component))
            return Named(*component) + " has a powered action of another kind";
        if (auto* node = dynamic_cast<const PowerTransmitter*>(component)) {
            if (!dynamic_cast<const PowerMachine*>(component) && !dynamic_cast<const PowerButton*>(component))
                return Named(*component) + " is a power node of another kind";
            if (node->powerGrid || node->poweredByGrid)
                return Named(*component) + " is joined to power lines";
        }
        if (auto* controller = dynamic_cast<const MovementController*>(component)) {
            if (!dynamic_cast<const WormController*>(component) &&
                !dynamic_cast<const PushableController*>(component) &&
                !dynamic_cast<const PushableWormPartController*>(component))
                return Named(*component) + " moves in a way of its own";
            if (auto* input = dynamic_cast<const InputController*>(controller); input && !input->canControl)
                return Named(*component) + " does not answer input";
        }
    }
    return {};
}

bool UnitStep(host::Int2 d) {
    return std::abs(d.x) <= 1 && std::abs(d.y) <= 1 && std::abs(d.x) + std::abs(d.y) <= 1;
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
    if (manager.network || !manager.powerManager)
        return refuse("the power network is not the game's own");
    const World& world = *manager.world;
    const PowerManager& power = *manager.powerManager;
    if (std::string reason = Unsupported(*manager.worldObject); !reason.empty())
        return refuse(std::move(reason));
    if (keys.KeysComponentState())
        return refuse("a component keeps play state of its own");
    if (!world.spawnedEntities.empty())
        return refuse("pieces were made during play");
    const std::span<const Entity* const> entities = keys.Entities();
    if (entities.size() >= std::numeric_limits<uint8_t>::max() / 2)
        return refuse("too many entities for the compact cell table");
    if (world.width > std::numeric_limits<uint8_t>::max() ||
        world.height > std::numeric_limits<uint8_t>::max())
        return refuse("the grid is too large for the compact key");

    std::unique_ptr<CompactLevel> level(new CompactLevel());
    level->width_ = world.width;
    level->height_ = world.height;
    level->authored_ = entities.size();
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
        const std::string name = Named(*e);
        Fixed fixed;
        fixed.startCells.assign(e->Cells().begin(), e->Cells().end());
        fixed.globalDir = e->globalDir;
        fixed.hasRetriever = e->gameObject().GetComponent<MovementControllerRetriever>() != nullptr;
        auto* controller = e->gameObject().GetComponent<MovementController>();
        fixed.hasController = controller != nullptr;
        fixed.pushable = controller && controller->pushable;
        if (auto* split = e->gameObject().GetComponent<EntitySubdivideDestructible>()) {
            fixed.destruction = Destruction::Split;
            fixed.destructible = split->destructible;
        } else if (auto* whole = e->gameObject().GetComponent<Destructible>()) {
            fixed.destruction = Destruction::Whole;
            fixed.destructible = whole->destructible;
        }
        if (fixed.startCells.size() > std::numeric_limits<uint8_t>::max())
            return refuse(name + " covers too many cells");
        // The compact key holds an offset in a byte each way.
        for (host::Int2 c : fixed.startCells) {
            if (std::abs(c.x) > 127 || std::abs(c.y) > 127)
                return refuse(name + " reaches too far from its anchor");
        }
        CompactEntity state{e->position, e->direction};
        state.origin = static_cast<int16_t>(level->fixed_.size());
        state.completed = e->completed;
        state.destroyed = e->destroyed;
        state.cellAt = static_cast<uint16_t>(start.cells.size());
        state.cellCount = static_cast<uint8_t>(fixed.startCells.size());
        start.cells.insert(start.cells.end(), fixed.startCells.begin(), fixed.startCells.end());
        if (const auto* worm = dynamic_cast<const Worm*>(e)) {
            // A worm's shape is one cell a segment; the shove reads only the first.
            if (fixed.startCells.size() != 1)
                return refuse(name + " is a segment of more than one cell");
            state.parent = static_cast<int16_t>(worm->parent ? indexOf(worm->parent) : -1);
            state.child = static_cast<int16_t>(worm->child ? indexOf(worm->child) : -1);
            if ((worm->parent && state.parent < 0) || (worm->child && state.child < 0))
                return refuse(name + " is linked to a segment outside the level");
            if (worm->parent && std::abs(worm->parent->position.x - e->position.x) +
                                        std::abs(worm->parent->position.y - e->position.y) !=
                                    1)
                return refuse(name + " is not next to the segment it follows");
            if (dynamic_cast<const Head*>(e)) {
                fixed.kind = Kind::Head;
            } else if (dynamic_cast<const Body*>(e)) {
                fixed.kind = Kind::Body;
                // A loose body leading segments of its own would be a worm without a head.
                if (!worm->parent && worm->child)
                    return refuse(name + " leads a chain without a head");
            } else {
                return refuse(name + " is a worm segment of an unknown kind");
            }
            if (fixed.destruction != Destruction::None)
                return refuse(name + " is a worm segment that can be destroyed");
        } else if (dynamic_cast<const Machine*>(e)) {
            fixed.kind = e->gameObject().GetComponent<PowerTransmitter>() ? Kind::Machine : Kind::Block;
        } else {
            return refuse(name + " is an entity of an unknown kind");
        }
        // Facings stay unit steps (or none): a segment always faces the one it follows.
        if (!e->globalDir && !UnitStep(e->direction))
            return refuse(name + " faces further than one cell");
        for (host::Int2 c : fixed.startCells) {
            if (world.OutOfTerrain(e->position.x + c.x, e->position.y + c.y))
                return refuse(name + " lies outside the grid");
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

    // The network, in the orders the power manager keeps.
    const auto nodeIndex = [&](const PowerTransmitter* node) -> int32_t {
        const auto& items = power.transmitters.Items();
        const auto it = std::find(items.begin(), items.end(), node);
        return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
    };
    for (PowerTransmitter* node : power.transmitters) {
        const std::string name = Named(*node);
        Node n;
        n.kind = dynamic_cast<const PowerButton*>(node) ? NodeKind::Button : NodeKind::Machine;
        n.entity = indexOf(node->Entity());
        if (n.entity < 0)
            return refuse(name + " is a power node without an entity of the level");
        Fixed& owner = level->fixed_[static_cast<size_t>(n.entity)];
        if (owner.node >= 0)
            return refuse(name + " carries two power nodes");
        if (owner.destruction == Destruction::Split)
            return refuse(name + " is a power node that can be split");
        if (!owner.globalDir && !UnitStep(node->Entity()->direction))
            return refuse(name + " faces further than one cell");
        owner.node = static_cast<int16_t>(level->nodes_.size());
        n.sockets.assign(::annelid::CellsOf(node->sockets).begin(), ::annelid::CellsOf(node->sockets).end());
        n.source.assign(::annelid::CellsOf(node->source).begin(), ::annelid::CellsOf(node->source).end());
        n.isSource = node->isSource;
        n.isInverted = node->isInverted;
        n.isActionInverted = node->isActionInverted;
        if (const auto* button = dynamic_cast<const PowerButton*>(node))
            n.inverse = button->inverse;
        for (IPoweredAction* action : node->actions) {
            if (dynamic_cast<const ActionComplete*>(action)) {
                n.actions.push_back({ActionKind::Complete, 0});
            } else if (const auto* laser = dynamic_cast<const ActionLaser*>(action)) {
                n.actions.push_back({ActionKind::Laser, laser->range});
            } else {
                return refuse(name + " has a powered action of another kind");
            }
        }
        level->nodes_.push_back(std::move(n));
    }
    for (const PowerTransmitter* source : power.sources) {
        const int32_t index = nodeIndex(source);
        if (index < 0)
            return refuse("a power source is not in the network");
        level->sources_.push_back(index);
    }
    for (const PoweredActionSequence& sequence : power.powered_actions) {
        std::vector<int32_t> nodes;
        for (const PowerTransmitter* node : sequence.Actions()) {
            const int32_t index = nodeIndex(node);
            if (index < 0)
                return refuse("a node with actions is not in the network");
            nodes.push_back(index);
        }
        level->sequences_.push_back(std::move(nodes));
    }
    level->runs_.resize(level->nodes_.size());
    for (size_t k = 0; k < level->nodes_.size(); ++k) {
        Node& n = level->nodes_[k];
        const Fixed& owner = level->fixed_[static_cast<size_t>(n.entity)];
        n.placeFixed = owner.kind == Kind::Machine && !(owner.hasController && owner.pushable);
        if (!n.placeFixed)
            continue;
        for (host::Int2 offset : n.sockets)
            n.worldSockets.push_back(level->ToWorld(start, n.entity, offset));
        for (host::Int2 offset : n.source)
            n.worldSource.push_back(level->ToWorld(start, n.entity, offset));
    }
    const size_t count = level->nodes_.size();
    level->fixedConnects_.assign(count * count, 0);
    for (size_t a = 0; a < count; ++a) {
        level->movingNodes_ = level->movingNodes_ || !level->nodes_[a].placeFixed;
        for (size_t b = 0; b < count; ++b) {
            if (level->nodes_[a].placeFixed && level->nodes_[b].placeFixed)
                level->fixedConnects_[a * count + b] =
                    level->CanConnect(start, static_cast<int32_t>(a), static_cast<int32_t>(b)) ? 1 : 0;
        }
    }
    for (size_t t = 0; t < count; ++t) {
        Node& node = level->nodes_[t];
        for (host::Int2 cell : node.worldSockets) {
            for (size_t other = 0; other < count; ++other) {
                const Node& o = level->nodes_[other];
                if (!o.placeFixed || !level->fixedConnects_[other * count + t])
                    continue;
                const CompactEntity& e = start.entities[static_cast<size_t>(o.entity)];
                for (host::Int2 c : level->fixed_[static_cast<size_t>(o.entity)].startCells) {
                    if (e.position + c == cell)
                        node.fixedNeighbours.emplace_back(cell, static_cast<int32_t>(other));
                }
            }
        }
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
    for (size_t k = 0; k < entities.size(); ++k) {
        const bool onTable = !entities[k]->Cells().empty() && world.IsRegistered(*entities[k]);
        if (onTable != level->OnTable(start, static_cast<int32_t>(k)))
            return refuse(Named(*entities[k]) + " is off the cell table");
    }
    level->SumFixedTerms();
    // The copy must read as the level does, or it plays something else.
    if (level->RealKey(start) != resolver.Key())
        return refuse("the copied position reads differently from the level");
    return level;
}

// As the real table: removing clears every cell the entity covers, whoever the
// table names there; adding overwrites.
void CompactLevel::Unregister(CompactState& state, int32_t entity) const {
    const host::Int2 at = state.entities[static_cast<size_t>(entity)].position;
    for (host::Int2 c : CellsOf(state, entity)) {
        const host::Int2 cell = at + c;
        state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = 0;
    }
}

void CompactLevel::Register(CompactState& state, int32_t entity) const {
    const host::Int2 at = state.entities[static_cast<size_t>(entity)].position;
    for (host::Int2 c : CellsOf(state, entity)) {
        const host::Int2 cell = at + c;
        state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = static_cast<uint8_t>(entity + 1);
    }
}

bool CompactLevel::OnTable(const CompactState& state, int32_t entity) const {
    const std::span<const host::Int2> cells = CellsOf(state, entity);
    if (cells.empty())
        return false;
    const host::Int2 at = state.entities[static_cast<size_t>(entity)].position;
    for (host::Int2 c : cells) {
        if (OccupantAt(state, at + c) != entity)
            return false;
    }
    return true;
}

// The real key reader's records, from the compact fields.
std::string_view CompactLevel::WriteRealKey(const CompactState& state) const {
    using namespace key_flags;
    const auto record = [&](KeyWriter& key, int32_t k, bool authored) {
        const CompactEntity& e = state.entities[static_cast<size_t>(k)];
        const Fixed& fixed = fixed_[static_cast<size_t>(e.origin)];
        const std::span<const host::Int2> cells = CellsOf(state, k);
        const bool startShape = authored && std::equal(cells.begin(), cells.end(), fixed.startCells.begin(),
                                                       fixed.startCells.end());
        EntityRecord r;
        r.flags = (OnTable(state, k) ? kOnGrid : 0) | (e.destroyed ? kDestroyed : 0) |
                  (e.completed ? kCompleted : 0) | (startShape ? kStartShape : 0) |
                  (e.parent >= 0 ? kHasParent : 0);
        r.position = e.position;
        if (!fixed.globalDir)
            r.direction = e.direction;
        r.cells = cells;
        if (e.parent >= 0)
            r.parentPosition = state.entities[static_cast<size_t>(e.parent)].position;
        PutEntityRecord(key, r);
    };
    KeyWriter key(key_);
    for (size_t k = 0; k < authored_; ++k)
        record(key, static_cast<int32_t>(k), true);
    const size_t pieces = state.entities.size() - authored_;
    if (pieceKeys_.size() < pieces)
        pieceKeys_.resize(pieces);
    for (size_t k = 0; k < pieces; ++k) {
        std::string& bytes = pieceKeys_[k];
        KeyWriter piece(bytes);
        record(piece, static_cast<int32_t>(authored_ + k), false);
        bytes.resize(piece.Size());
    }
    AppendSortedPieces(pieces);
    key.Reserve(KeyWriter::kMostPerNumber);
    key.Put(static_cast<int32_t>(pieces));
    key.Append(pieceBytes_);
    return key.Bytes();
}

void CompactLevel::AppendSortedPieces(size_t pieces) const {
    pieceOrder_.clear();
    for (size_t k = 0; k < pieces; ++k)
        pieceOrder_.push_back(k);
    std::sort(pieceOrder_.begin(), pieceOrder_.end(),
              [this](size_t x, size_t y) { return pieceKeys_[x] < pieceKeys_[y]; });
    pieceBytes_.clear();
    for (size_t k : pieceOrder_)
        pieceBytes_ += pieceKeys_[k];
}

StateKey CompactLevel::RealKey(const CompactState& state) const {
    return StateKey(WriteRealKey(state));
}

}  // namespace annelid
