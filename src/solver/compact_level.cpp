/*
 * Turns a loaded level into a CompactLevel, or refuses with a reason when some part of it falls
 * outside the rules the compact turn knows. From checks the live world first, then copies
 * entities, wireless links, power nodes and the cell table into arrays that refer to one another
 * by index, so the order of these steps matters. Facts that hold for the whole of play go to
 * fixed_ and nodes_, while what a turn may alter goes to a CompactState. The start state is
 * written back in the real key's format and compared with the resolver's key before the level is
 * handed out. Register, Unregister and OnTable keep and read the occupant table, and WriteRealKey
 * rebuilds the real key from any such state.
 */
#include "solver/compact_level.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "actions/action_add_body.h"
#include "actions/action_complete.h"
#include "actions/action_count.h"
#include "actions/action_expand.h"
#include "actions/action_push_bodies.h"
#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/entity_destructible.h"
#include "destruction/entity_subdivide_destructible.h"
#include "movement/movement_controller_retriever.h"
#include "movement/pushable_controller.h"
#include "movement/worm_controller.h"
#include "power/laser_transmission.h"
#include "power/power_button.h"
#include "power/power_counter.h"
#include "power/power_line.h"
#include "power/power_manager.h"
#include "power/power_transmitter_pluggable.h"
#include "power/power_worm_part.h"
#include "power/powered_action.h"
#include "power/transmission_method.h"
#include "power/wireless_transmission.h"
#include "power/wireless_transmissions.h"
#include "solver/key_writer.h"
#include "world/head.h"

namespace annelid {

namespace {

// The quotes set the object's name apart from the words that follow it in a refusal reason.
std::string Named(const host::Component& component) {
    return "'" + component.gameObject().Name() + "'";
}

// An expander or a piston (an expander that shoves first).
bool IsExpander(const host::Component& component) {
    // The cast also matches classes derived from ActionExpand, so a piston passes here and is told
    // apart later by a second cast to ActionPushBodies.
    return dynamic_cast<const ActionExpand*>(&component) != nullptr;
}

// Why the compact turn cannot play the level, or nothing when it can. Every
// rule of the game lives in a component of one of these kinds, so a level
// whose components are all of the kinds it knows plays the same.
std::string Unsupported(const host::GameObject& root) {
    // The search takes in the whole subtree, and the first component that fits no rule decides the
    // reason. A component that is none of the four families tested here passes without a word, so
    // a new family of rule-bearing components needs its own test.
    for (const host::Component* component : root.GetComponentsInChildren<host::Component>()) {
        if (dynamic_cast<const TransmissionMethod*>(component) &&
            !dynamic_cast<const LaserTransmission*>(component) &&
            !dynamic_cast<const WirelessTransmission*>(component))
            return Named(*component) + " sends power through the air";
        // The known actions are listed by exclusion: a new IPoweredAction class is refused until
        // it is named here and also handled in the action loop of From.
        if (auto* action = dynamic_cast<const IPoweredAction*>(component);
            action && !dynamic_cast<const ActionComplete*>(component) &&
            !dynamic_cast<const ActionLaser*>(component) && !dynamic_cast<const ActionBomb*>(component) &&
            !dynamic_cast<const ActionCount*>(component) && !dynamic_cast<const ActionAddBody*>(component) &&
            !IsExpander(*component))
            return Named(*component) + " has a powered action of another kind";
        if (dynamic_cast<const PowerTransmitter*>(component) &&
            !dynamic_cast<const PowerMachine*>(component) && !dynamic_cast<const PowerButton*>(component) &&
            !dynamic_cast<const PowerLine*>(component) && !dynamic_cast<const PowerWormPart*>(component) &&
            !dynamic_cast<const PowerCounter*>(component))
            return Named(*component) + " is a power node of another kind";
        // An input controller must also have canControl set when the level is copied, since the
        // compact fields record no such switch.
        if (auto* controller = dynamic_cast<const MovementController*>(component)) {
            if (!dynamic_cast<const WormController*>(component) &&
                !dynamic_cast<const PushableController*>(component) &&
                !dynamic_cast<const PushableWormPartController*>(component))
                return Named(*component) + " moves in a way of its own";
            if (auto* input = dynamic_cast<const InputController*>(controller); input && !input->canControl)
                return Named(*component) + " does not answer input";
        }
    }
    // An empty string means that no objection was found; From tests it with empty().
    return {};
}

// Accepts no step and the four axis steps: (0, -1) sums to 1 and passes, (1, 1) sums to 2 and
// fails. The fingerprint relies on this range, as it stores each part plus one in two bits, so -1,
// 0 and 1 become 0, 1 and 2. The two separate bounds come first and keep the sum from overflowing.
bool UnitStep(host::Int2 d) {
    return std::abs(d.x) <= 1 && std::abs(d.y) <= 1 && std::abs(d.x) + std::abs(d.y) <= 1;
}

// True only for a list of exactly two integers equal to the cell. The size and type tests run
// before the values are read, so a malformed field gives false rather than a bad access.
bool IsCell(const host::FieldValue& value, host::Int2 cell) {
    if (!value.IsList() || value.AsList().size() != 2)
        return false;
    const host::FieldValue& x = value.AsList()[0];
    const host::FieldValue& y = value.AsList()[1];
    return x.IsInteger() && y.IsInteger() && x.AsInteger() == cell.x && y.AsInteger() == cell.y;
}

}  // namespace

// A grown body is a loose one-cell body that others shove along with its worm,
// and that may break; anything more is left to the real rules.
bool CompactLevel::GrownBody(const host::ObjectTemplate& prefab, Fixed& body) {
    // Only one active object is understood: a child could carry components that the loop below
    // would never see.
    if (!prefab.root.children.empty() || !prefab.root.active)
        return false;
    // Fields are filled in while the checks still run, so on a false return the body is half
    // written and must be thrown away, as From does.
    body.kind = Kind::Body;
    bool segment = false;
    for (const host::TemplateComponent& component : prefab.root.components) {
        if (!component.enabled)
            return false;
        const host::FieldValue::Record& fields = component.fields;
        if (component.type == "Body") {
            for (const auto& [field, value] : fields) {
                if (field == "cells") {
                    // When cells is given it must be exactly the one cell (0, 0); when it is left
                    // out, the same single cell is recorded below. Position and direction may hold
                    // anything, for neither is copied into the fixed part.
                    if (!value.IsList() || value.AsList().size() != 1 || !IsCell(value.AsList()[0], {0, 0}))
                        return false;
                } else if (field != "position" && field != "direction") {
                    return false;
                }
            }
            segment = true;
            body.startCells = {host::Int2::Zero()};
        } else if (component.type == "PushableWormPartController") {
            // The template must state pushable itself, because no default is assumed here; another
            // field, or a value that is not a bool, refuses the prefab.
            if (!fields.contains("pushable"))
                return false;
            for (const auto& [field, value] : fields) {
                if (field != "pushable" || !value.IsBool())
                    return false;
                body.pushable = value.AsBool();
            }
            body.hasController = true;
        } else if (component.type == "MovementControllerRetrieverWorm") {
            body.hasRetriever = true;
        } else if (component.type == "WormDestructible") {
            // Breakable unless the template says otherwise, so a missing destructible field leaves
            // it true.
            body.destruction = Destruction::Whole;
            body.destructible = true;
            for (const auto& [field, value] : fields) {
                if (field == "destructible") {
                    if (!value.IsBool())
                        return false;
                    body.destructible = value.AsBool();
                } else if (field != "main" && field != "destroyed") {
                    return false;
                }
            }
        } else if (component.type != "WormCommandGenerator") {
            // An unknown component type refuses the prefab, since its effect on play could not be
            // copied.
            return false;
        }
    }
    // Both a Body and its controller must have been met, in whichever order the template lists
    // them.
    return segment && body.hasController;
}

// A refusal returns null and, if the caller passed a string, leaves the reason in it; on success
// that string is not touched. The half-built level is owned by a unique_ptr, so returning early at
// any point frees it.
std::unique_ptr<CompactLevel> CompactLevel::From(TurnResolver& resolver, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::unique_ptr<CompactLevel> {
        if (why)
            *why = std::move(reason);
        return nullptr;
    };
    LevelManager& manager = resolver.level().manager();
    const StateKeyReader& keys = resolver.keys();
    // These tests come before the references to the world and the power manager are taken below,
    // which would otherwise dereference null.
    if (!manager.levelLoaded || !manager.world || !manager.worldObject)
        return refuse("the level is not being played");
    if (manager.network || !manager.powerManager)
        return refuse("the power network is not the game's own");
    const World& world = *manager.world;
    const PowerManager& power = *manager.powerManager;
    if (std::string reason = Unsupported(*manager.worldObject); !reason.empty())
        return refuse(std::move(reason));
    // The counts and flags the key holds beside the entities, in the order it writes them.
    std::vector<const host::Component*> keyedState;
    // Components are gathered in the order of StateFields, and keyed_ is later filled in this same
    // order. WriteRealKey puts the numbers down in it, so a changed order would give a key that no
    // longer equals the resolver's.
    for (const StateKeyReader::StateField& kept : keys.StateFields()) {
        const host::Component* component = kept.component;
        const bool taken =
            (dynamic_cast<const PowerCounter*>(component) && kept.field->name == "currentCount") ||
            (IsExpander(*component) && kept.field->name == "expanded");
        if (!taken)
            return refuse(Named(*component) + " keeps play state of its own");
        keyedState.push_back(component);
    }
    // The compact copy treats the entities it starts with as authored and later ones as pieces, so
    // a level that already holds spawned ones cannot be split that way.
    if (!world.spawnedEntities.empty())
        return refuse("pieces were made during play");
    const std::span<const Entity* const> entities = keys.Entities();
    // The occupant table stores index + 1 in one byte, with 0 for an empty cell. The limit is 255
    // / 2 = 127, so at most 126 authored entities pass and the values from 127 to 255 are left for
    // bodies grown in play.
    if (entities.size() >= std::numeric_limits<uint8_t>::max() / 2)
        return refuse("too many entities for the compact cell table");
    if (world.width > std::numeric_limits<uint8_t>::max() ||
        world.height > std::numeric_limits<uint8_t>::max())
        return refuse("the grid is too large for the compact key");

    std::unique_ptr<CompactLevel> level(new CompactLevel());
    level->width_ = world.width;
    level->height_ = world.height;
    level->authored_ = entities.size();
    // Grids are stored row by row as x + y * width: with a width of 10, cell (3, 2) is element 23.
    // The occupant table and gridLine_ use the same layout.
    level->terrain_.resize(static_cast<size_t>(world.width) * static_cast<size_t>(world.height));
    for (int32_t y = 0; y < world.height; ++y) {
        for (int32_t x = 0; x < world.width; ++x)
            level->terrain_[static_cast<size_t>(x + y * world.width)] = world.GetTerrainValue(x, y);
    }
    // An entity's place in the key reader's list is its index everywhere in the compact level: in
    // fixed_, in the state's entities, in parent and child links and, plus one, in the occupant
    // table. Gives -1 for an entity that is not in the list.
    const auto indexOf = [&](const Entity* e) -> int32_t {
        const auto it = std::find(entities.begin(), entities.end(), e);
        return it == entities.end() ? -1 : static_cast<int32_t>(it - entities.begin());
    };
    CompactState& start = level->start_;
    // Each pass adds one element to fixed_ and one to start.entities, so the two stay in step and
    // authored entity k has origin k. Fixed parts for grown bodies may be appended only after this
    // loop has ended.
    for (const Entity* e : entities) {
        const std::string name = Named(*e);
        Fixed fixed;
        fixed.startCells.assign(e->Cells().begin(), e->Cells().end());
        fixed.globalDir = e->globalDir;
        fixed.hasRetriever = e->gameObject().GetComponent<MovementControllerRetriever>() != nullptr;
        auto* controller = e->gameObject().GetComponent<MovementController>();
        fixed.hasController = controller != nullptr;
        fixed.pushable = controller && controller->pushable;
        fixed.transparent = e->transparent;
        // The splitting kind is looked for first, so an entity that carries it is marked Split
        // even if the more general lookup would find a component too.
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
        // Taken before this entity's fixed part is pushed, so the current size is the index it
        // will get.
        state.origin = static_cast<int16_t>(level->fixed_.size());
        state.completed = e->completed;
        state.destroyed = e->destroyed;
        // Cells of all entities share one pool, and each entity keeps an offset and a count. The
        // start state's offsets fit 16 bits: 126 entities of 255 cells make 32,130, and moving
        // each one's cells to the end once more makes at most 64,260.
        state.cellAt = static_cast<uint16_t>(start.cells.size());
        state.cellCount = static_cast<uint8_t>(fixed.startCells.size());
        start.cells.insert(start.cells.end(), fixed.startCells.begin(), fixed.startCells.end());
        if (const auto* worm = dynamic_cast<const Worm*>(e)) {
            // A worm's shape is one cell a segment; the shove reads only the first.
            if (fixed.startCells.size() != 1)
                return refuse(name + " is a segment of more than one cell");
            // Links become indices, with -1 for no link. A link that exists but yields -1 points
            // outside the list, which the next test tells apart from having none.
            state.parent = static_cast<int16_t>(worm->parent ? indexOf(worm->parent) : -1);
            state.child = static_cast<int16_t>(worm->child ? indexOf(worm->child) : -1);
            if ((worm->parent && state.parent < 0) || (worm->child && state.child < 0))
                return refuse(name + " is linked to a segment outside the level");
            // The distance is the sum of both axes and must be exactly 1: following (4, 4) from
            // (3, 4) passes, while a diagonal neighbour gives 2 and a shared cell gives 0, and
            // both are refused.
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
            // Only the worm's own kind of destruction cuts the chain behind the segment.
            if (fixed.destruction != Destruction::None && !e->gameObject().GetComponent<WormDestructible>())
                return refuse(name + " is a worm segment destroyed as a lone entity");
        } else if (e->gameObject().GetComponent<WormDestructible>()) {
            return refuse(name + " is destroyed as a worm segment but is none");
        } else if (dynamic_cast<const Machine*>(e)) {
            // The same class becomes one of two kinds: with a power transmitter on its object it
            // is a Machine, without one a Block.
            fixed.kind = e->gameObject().GetComponent<PowerTransmitter>() ? Kind::Machine : Kind::Block;
        } else if (e->gameObject().GetComponent<PowerLine>() && fixed.startCells.empty() &&
                   !fixed.hasController) {
            // A line lies under the floor: it covers no cell of the table and never moves.
            fixed.kind = Kind::Machine;
        } else {
            return refuse(name + " is an entity of an unknown kind");
        }
        // Facings stay unit steps (or none): a segment always faces the one it follows.
        if (!e->globalDir && !UnitStep(e->direction))
            return refuse(name + " faces further than one cell");
        // Each covered cell must lie inside the grid, because Register and Unregister index the
        // occupant table with no bounds test. An entity without cells passes.
        for (host::Int2 c : fixed.startCells) {
            if (world.OutOfTerrain(e->position.x + c.x, e->position.y + c.y))
                return refuse(name + " lies outside the grid");
        }
        level->fixed_.push_back(std::move(fixed));
        start.entities.push_back(state);
    }
    // The heads keep the manager's order, which need not be the order of their entity indices.
    for (const Head* head : manager.heads) {
        const int32_t index = indexOf(head);
        if (index < 0)
            return refuse("a head is not part of the level's key");
        level->heads_.push_back(index);
    }

    // The network, in the orders the power manager keeps.
    const auto nodeIndex = [&](const PowerTransmitter* node) -> int32_t {
        // Searches the manager's own list rather than nodes_, so it can be used for the links
        // below before nodes_ is filled. The index is right afterwards because nodes_ is filled in
        // that same order, one node for each transmitter.
        const auto& items = power.transmitters.Items();
        const auto it = std::find(items.begin(), items.end(), node);
        return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
    };
    // Links are read as the level loop listed them at the start, so they must be this level's.
    if (WirelessTransmissions::List() != manager.worldObject->GetComponentsInChildren<WirelessTransmission>())
        return refuse("the wireless links listed are not this level's");
    // links_ gets one element for each listed link, in list order, so a position in the list is
    // also an index into links_. A link without an entity or a transmitter keeps the default in
    // that field instead of being left out.
    for (WirelessTransmission* link : WirelessTransmissions::List()) {
        Link l;
        if (const Entity* e = link->Entity()) {
            l.entity = indexOf(e);
            if (l.entity < 0)
                return refuse(Named(*link) + " is a wireless link off the level's entities");
        }
        if (link->transmitter) {
            l.node = nodeIndex(link->transmitter);
            if (l.node < 0)
                return refuse(Named(*link) + " is a wireless link whose node is not in the network");
        }
        level->links_.push_back(l);
    }
    // The fixed part of the bodies each spawner grows, one per kind of body.
    std::map<const host::ObjectTemplate*, int32_t> prefabs;
    // The entities expanders reshape, and the most cells each can cover.
    std::vector<std::pair<int32_t, size_t>> reshaped;
    for (PowerTransmitter* node : power.transmitters) {
        const std::string name = Named(*node);
        Node n;
        // Worm parts and counters fall through to Machine here and are marked by wormPart and
        // counter further down.
        n.kind = dynamic_cast<const PowerButton*>(node) ? NodeKind::Button
                 : dynamic_cast<const PowerLine*>(node) ? NodeKind::Line
                                                        : NodeKind::Machine;
        n.powerGrid = node->powerGrid;
        n.poweredByGrid = node->poweredByGrid;
        level->gridNodes_ = level->gridNodes_ || n.kind == NodeKind::Line || n.powerGrid || n.poweredByGrid;
        n.entity = indexOf(node->Entity());
        if (n.entity < 0)
            return refuse(name + " is a power node without an entity of the level");
        // This reference must not be used once the action loop begins: adding a grown body's fixed
        // part there can move the whole of fixed_.
        Fixed& owner = level->fixed_[static_cast<size_t>(n.entity)];
        // An entity holds one node index and one count, so a second node would overwrite what the
        // first one left.
        if (owner.node >= 0)
            return refuse(name + " carries two power nodes");
        if (owner.destruction == Destruction::Split)
            return refuse(name + " is a power node that can be split");
        if (!owner.globalDir && !UnitStep(node->Entity()->direction))
            return refuse(name + " faces further than one cell");
        if (dynamic_cast<const PowerWormPart*>(node)) {
            if (owner.kind != Kind::Head && owner.kind != Kind::Body)
                return refuse(name + " is a worm segment's node on something else");
            n.wormPart = owner.kind == Kind::Head ? WormPart::Head : WormPart::Body;
        }
        // The running count lives in the entity's count field, since it changes in play; only the
        // size to count to stays with the node.
        if (const auto* counter = dynamic_cast<const PowerCounter*>(node)) {
            n.counter = true;
            n.countSize = counter->countSize;
            level->counting_ = true;
            start.entities[static_cast<size_t>(n.entity)].count = counter->currentCount;
        }
        // The index is recorded ahead of the push at the end of this pass. It holds because
        // nothing between skips to the next node: a path either refuses the level or reaches that
        // push.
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
            } else if (const auto* bomb = dynamic_cast<const ActionBomb*>(action)) {
                n.actions.push_back({ActionKind::Bomb, bomb->range});
            } else if (auto* grow = dynamic_cast<ActionAddBody*>(action)) {
                // A spawner without a prefab adds no action to the node, and the other actions
                // keep their order.
                if (!grow->bodyPrefab)
                    continue;
                const auto* segment = grow->gameObject().GetComponent<Worm>();
                const int32_t spawner = segment ? indexOf(segment) : -1;
                if (spawner < 0)
                    return refuse(name + " grows bodies from outside a worm of the level");
                // Spawners that share a template share one fixed part, found by the template's
                // address; GrownBody runs only the first time a template is met.
                const auto known = prefabs.find(grow->bodyPrefab.get());
                int32_t prefab = 0;
                if (known != prefabs.end()) {
                    prefab = known->second;
                } else {
                    Fixed body;
                    if (!GrownBody(*grow->bodyPrefab, body))
                        return refuse(name + " grows bodies of a kind the compact turn does not know");
                    // The index lies past those of the authored entities, and it must be read
                    // before the push for it to name the new element.
                    prefab = static_cast<int32_t>(level->fixed_.size());
                    level->fixed_.push_back(std::move(body));
                    prefabs.emplace(grow->bodyPrefab.get(), prefab);
                }
                n.actions.push_back({ActionKind::AddBody, prefab, spawner});
                level->reshaping_ = true;
            } else if (auto* expand = dynamic_cast<ActionExpand*>(action)) {
                // An expander that shapes no entity of the level is passed over here. If it also
                // holds a keyed expanded flag, the walk over keyedState further down refuses the
                // level.
                const int32_t shaped = expand->entity ? indexOf(expand->entity) : -1;
                if (shaped < 0)
                    continue;
                const bool piston = dynamic_cast<const ActionPushBodies*>(expand) != nullptr;
                // Without its own controller a piston finds nothing to shove; so it must have one.
                if (piston && !expand->controller)
                    return refuse(name + " is a piston without a controller");
                // Fetched anew by index, since a grown body added earlier in this loop may have
                // moved fixed_. Requiring reshapes to be unset keeps each entity to one expander,
                // and so to one expanded flag and one move of its cells in the pool.
                Fixed& fixed = level->fixed_[static_cast<size_t>(shaped)];
                if ((fixed.kind != Kind::Machine && fixed.kind != Kind::Block) || fixed.pushable ||
                    fixed.destruction != Destruction::None || fixed.reshapes)
                    return refuse(name +
                                  " reshapes an entity that also moves, breaks or has another expander");
                const std::span<const host::Int2> from = ::annelid::CellsOf(expand->startingCells);
                // The largest shape is the starting cells repeated once for each step, plus the
                // start itself: 3 cells and a size of 4 give 3 * 5 = 15. A negative size counts as
                // 0, and the 64-bit product cannot overflow before it is tested. With 64 cells and
                // a size of 3 the result is 256, one more than the byte-sized cell count can hold.
                const int64_t most =
                    static_cast<int64_t>(from.size()) * (int64_t{std::max(expand->expandSize, 0)} + 1);
                if (most > std::numeric_limits<uint8_t>::max())
                    return refuse(name + " can grow over too many cells");
                fixed.reshapes = true;
                reshaped.emplace_back(shaped, static_cast<size_t>(std::max<int64_t>(most, 1)));
                // For a reshaped entity, count holds 1 when expanded and 0 when not, the same
                // field that a counter uses for its number.
                start.entities[static_cast<size_t>(shaped)].count = expand->expanded ? 1 : 0;
                n.actsUnpowered = true;
                level->reshaping_ = true;
                // The last value is the index that the starting cells get in growFrom_, so it has
                // to be read before they are appended just after.
                n.actions.push_back({piston ? ActionKind::Push : ActionKind::Expand, expand->expandSize,
                                     shaped, static_cast<int32_t>(level->growFrom_.size())});
                level->growFrom_.emplace_back(from.begin(), from.end());
            } else if (dynamic_cast<const ActionCount*>(action)) {
                // It only records the count's step for undo, which a copied position does not need.
            } else {
                return refuse(name + " has a powered action of another kind");
            }
        }
        if (const auto* pluggable = dynamic_cast<const PowerTransmitterPluggable*>(node)) {
            for (const TransmissionMethod* method : pluggable->transmissions) {
                if (const auto* laser = dynamic_cast<const LaserTransmission*>(method)) {
                    n.reaches.push_back({ReachKind::Laser, n.entity, laser->directions, laser->laserLimit});
                } else if (const auto* link = dynamic_cast<const WirelessTransmission*>(method)) {
                    const auto& links = WirelessTransmissions::List();
                    // The position found here is the index of the same link in links_, which was
                    // filled from this list in this order.
                    const auto it = std::find(links.begin(), links.end(), link);
                    if (it == links.end())
                        return refuse(name + " is a wireless link the level does not list");
                    n.reaches.push_back({ReachKind::Wireless,
                                         n.entity,
                                         {},
                                         link->distance,
                                         static_cast<int32_t>(it - links.begin())});
                } else {
                    return refuse(name + " sends power through the air");
                }
            }
            level->reachingNodes_ = level->reachingNodes_ || !n.reaches.empty();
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
        // The actors of a sequence become node indices in their own order, and each sequence keeps
        // its place among the others.
        for (const PowerTransmitter* node : sequence.Actions()) {
            const int32_t index = nodeIndex(node);
            if (index < 0)
                return refuse("a node with actions is not in the network");
            nodes.push_back(index);
        }
        level->sequences_.push_back(std::move(nodes));
    }
    if (level->gridNodes_) {
        // Cells without a power line stay -1, since 0 is a valid node index. The table is left
        // empty when the network has no grid nodes.
        level->gridLine_.assign(level->terrain_.size(), -1);
        for (int32_t y = 0; y < world.height; ++y) {
            for (int32_t x = 0; x < world.width; ++x) {
                PowerLine* line = nullptr;
                if (!world.GetPowerLine({x, y}, line))
                    continue;
                const int32_t index = nodeIndex(line);
                if (index < 0)
                    return refuse(Named(*line) + " is a power line outside the network");
                level->gridLine_[static_cast<size_t>(x + y * world.width)] = static_cast<int16_t>(index);
            }
        }
    }
    // Runs after the node loop because it relies on what that loop set: the counter mark on nodes
    // and the reshapes mark on entities.
    for (const host::Component* component : keyedState) {
        int32_t entity = -1;
        if (const auto* counter = dynamic_cast<const PowerCounter*>(component)) {
            const int32_t index = nodeIndex(counter);
            if (index < 0 || !level->nodes_[static_cast<size_t>(index)].counter)
                return refuse(Named(*counter) + " is a counter outside the network");
            entity = level->nodes_[static_cast<size_t>(index)].entity;
        } else {
            // The cast needs no test of its own, as keyedState took in nothing but counters and
            // expanders.
            const auto* expand = static_cast<const ActionExpand*>(component);
            entity = expand->entity ? indexOf(expand->entity) : -1;
            if (entity < 0 || !level->fixed_[static_cast<size_t>(entity)].reshapes)
                return refuse(Named(*component) + " is an expander outside the network");
        }
        // One number a keeper: the entity holds it.
        if (std::find(level->keyed_.begin(), level->keyed_.end(), entity) != level->keyed_.end())
            return refuse(Named(*component) + " keeps a second number on one entity");
        level->keyed_.push_back(entity);
    }
    level->runs_.resize(level->nodes_.size());
    for (size_t k = 0; k < level->nodes_.size(); ++k) {
        Node& n = level->nodes_[k];
        const Fixed& owner = level->fixed_[static_cast<size_t>(n.entity)];
        // Says whether the node's sockets and source keep their place for the whole of play. Where
        // they do, they are turned into world cells once from the start state, and those lists
        // stay empty for a node that can move.
        n.placeFixed = owner.kind == Kind::Machine && !(owner.hasController && owner.pushable);
        if (!n.placeFixed)
            continue;
        for (host::Int2 offset : n.sockets)
            n.worldSockets.push_back(level->ToWorld(start, n.entity, offset));
        for (host::Int2 offset : n.source)
            n.worldSource.push_back(level->ToWorld(start, n.entity, offset));
    }
    const size_t count = level->nodes_.size();
    // A square table stored by rows, where element a * count + b answers whether a connects to b:
    // with 3 nodes, the pair (1, 2) is element 5. If either node can move, the 0 means that the
    // pair was not worked out, not that the two cannot connect.
    level->fixedConnects_.assign(count * count, 0);
    for (size_t a = 0; a < count; ++a) {
        level->movingNodes_ = level->movingNodes_ || !level->nodes_[a].placeFixed;
        for (size_t b = 0; b < count; ++b) {
            if (level->nodes_[a].placeFixed && level->nodes_[b].placeFixed)
                level->fixedConnects_[a * count + b] =
                    level->CanConnect(start, static_cast<int32_t>(a), static_cast<int32_t>(b)) ? 1 : 0;
        }
    }
    // Pairs each socket cell of a fixed node with the fixed nodes whose starting cells cover it
    // and which connect to it. The lookup goes from the other node to this one, so the connection
    // table must be complete first. An entity without cells adds no pair.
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

    // Entity 0 is stored as 1, so that 0 can stand for an empty cell.
    start.occupant.assign(level->terrain_.size(), 0);
    for (int32_t y = 0; y < world.height; ++y) {
        for (int32_t x = 0; x < world.width; ++x) {
            // The live table is copied as it stands rather than rebuilt from the entities' cells,
            // so a cell that an entity covers but the table gives to another stays that way.
            const Entity* occupant = world.position.Find(host::Int2(x, y));
            if (!occupant)
                continue;
            const int32_t index = indexOf(occupant);
            if (index < 0)
                return refuse("a cell holds an entity outside the level's key");
            start.occupant[static_cast<size_t>(x + y * world.width)] = static_cast<uint8_t>(index + 1);
        }
    }
    // Compares the world's own view of registration with the one worked out from the copied table.
    // An entity without cells counts as off the table in both.
    for (size_t k = 0; k < entities.size(); ++k) {
        const bool onTable = !entities[k]->Cells().empty() && world.IsRegistered(*entities[k]);
        if (onTable != level->OnTable(start, static_cast<int32_t>(k)))
            return refuse(Named(*entities[k]) + " is off the cell table");
    }
    // A reshaped entity's cells move to the end of the pool with room for its largest shape.
    for (const auto& [entity, most] : reshaped) {
        CompactEntity& e = start.entities[static_cast<size_t>(entity)];
        if (e.cellCount > most)
            return refuse(Named(*entities[static_cast<size_t>(entity)]) +
                          " covers more cells than it can grow to");
        // The cells go through a separate vector because growing the pool can reallocate it, which
        // would invalidate iterators into the range being copied.
        const std::vector<host::Int2> cells(start.cells.begin() + e.cellAt,
                                            start.cells.begin() + e.cellAt + e.cellCount);
        e.cellAt = static_cast<uint16_t>(start.cells.size());
        // With 2 cells now and 6 at most, the pool grows by 6: the 2 cells and then 4 spare
        // places. The count stays 2 and the offset names the new block, so later growth does not
        // run into another entity's cells. The old block stays in the pool, and the other offsets
        // remain valid.
        start.cells.insert(start.cells.end(), cells.begin(), cells.end());
        start.cells.resize(start.cells.size() + most - cells.size());
        // Its node's neighbours are no longer fixed cells.
        level->movingNodes_ = level->movingNodes_ || level->fixed_[static_cast<size_t>(entity)].node >= 0;
    }
    // Decided only now because the loop above can still set movingNodes_.
    level->rememberPropagations_ = !level->movingNodes_ && !level->reachingNodes_ && !level->gridNodes_ &&
                                   !level->counting_ && level->nodes_.size() <= 32;
    // The fixed sums that follow read cell offsets and the occupant table from the start state, so
    // the table must be filled and the reshaped cells moved before this point. They use the rich
    // form whatever this flag says, and the result is the same: the rich form differs only for an
    // entity that follows a grown body, and there is none at the start.
    level->richKey_ = level->reshaping_ || !level->keyed_.empty();
    level->SumFixedTerms();
    // The copy must read as the level does, or it plays something else.
    if (level->RealKey(start) != resolver.Key())
        return refuse("the copied position reads differently from the level");
    return level;
}

// As the real table: removing clears every cell the entity covers, whoever the
// table names there; adding overwrites.
void CompactLevel::Unregister(CompactState& state, int32_t entity) const {
    // The cells are found from the entity's current position and shape, so this must run before
    // either changes, or the old cells keep naming the entity.
    const host::Int2 at = state.entities[static_cast<size_t>(entity)].position;
    for (host::Int2 c : CellsOf(state, entity)) {
        const host::Int2 cell = at + c;
        state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = 0;
    }
}

// When several entities move together, take them all off before putting any back. If A goes from
// (1, 0) to (2, 0) while B leaves (2, 0), registering A first and then removing B would clear A's
// new cell. The covered cells must lie inside the grid, and the index must be at most 254 for
// index + 1 to fit the byte.
void CompactLevel::Register(CompactState& state, int32_t entity) const {
    const host::Int2 at = state.entities[static_cast<size_t>(entity)].position;
    for (host::Int2 c : CellsOf(state, entity)) {
        const host::Int2 cell = at + c;
        state.occupant[static_cast<size_t>(cell.x + cell.y * width_)] = static_cast<uint8_t>(entity + 1);
    }
}

// Each cell must name this entity: one overwritten by another is enough to make it false, though
// the rest still name it. An entity with no cells is never on the table.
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
    // Authored entities and pieces share this one writer. A piece never gets the start-shape flag,
    // even when its cells equal those of its template.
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
        // An entity with a global direction keeps the record's default facing, so turning it does
        // not change the key.
        if (!fixed.globalDir)
            r.direction = e.direction;
        r.cells = cells;
        // The parent is written by position rather than by index, because a piece's index depends
        // on when it was made, and two equal positions could then read differently.
        if (e.parent >= 0)
            r.parentPosition = state.entities[static_cast<size_t>(e.parent)].position;
        PutEntityRecord(key, r);
    };
    // The bytes go into key_, a buffer that the next call overwrites, so the returned view has to
    // be used or copied before then. The piece buffers are shared in the same way, which rules out
    // running this on one level from two threads at once.
    KeyWriter key(key_);
    for (size_t k = 0; k < authored_; ++k)
        record(key, static_cast<int32_t>(k), true);
    // Room for the longest form of each number is reserved ahead of the puts.
    key.Reserve(KeyWriter::kMostPerNumber * keyed_.size());
    for (int32_t entity : keyed_)
        key.Put(state.entities[static_cast<size_t>(entity)].count);
    // The subtraction holds because authored entities come first in the state and are never fewer
    // than authored_; whatever lies past them was made in play.
    const size_t pieces = state.entities.size() - authored_;
    // The list grows but does not shrink, so its strings can be reused by later calls. Elements
    // past the current number of pieces may hold old keys, which is why that number is passed on
    // to the sort.
    if (pieceKeys_.size() < pieces)
        pieceKeys_.resize(pieces);
    for (size_t k = 0; k < pieces; ++k) {
        std::string& bytes = pieceKeys_[k];
        KeyWriter piece(bytes);
        record(piece, static_cast<int32_t>(authored_ + k), false);
        // Cuts the buffer to what was written; leftover bytes would otherwise take part in the
        // sort and end up in the key.
        bytes.resize(piece.Size());
    }
    AppendSortedPieces(pieces);
    key.Reserve(KeyWriter::kMostPerNumber);
    key.Put(static_cast<int32_t>(pieces));
    key.Append(pieceBytes_);
    return key.Bytes();
}

// Puts the piece records in byte order, so two states that differ only in the order their bodies
// were made give the same key. Indices are sorted instead of the strings: keys "b" and "a" give
// the order 1, 0 and the bytes "ab". Equal records may land in either order without changing the
// result.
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

// Builds a StateKey from the view at once, while the shared buffer still holds this state's bytes.
StateKey CompactLevel::RealKey(const CompactState& state) const {
    return StateKey(WriteRealKey(state));
}

}  // namespace annelid
