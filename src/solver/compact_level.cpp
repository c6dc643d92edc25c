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

// Each step copies one part of the level, or says why the compact turn cannot
// play it; the steps run in the order the parts depend on one another.
class CompactLevel::Copier {
public:
    explicit Copier(TurnResolver& resolver)
        : resolver_(resolver),
          manager_(resolver.level().manager()),
          keys_(resolver.keys()),
          entities_(keys_.Entities()),
          level_(new CompactLevel()),
          start_(level_->start_) {}

    // The whole copy, or null with the reason in `why`.
    std::unique_ptr<CompactLevel> Copy(std::string* why) {
        std::string reason = Steps();
        if (reason.empty())
            return std::move(level_);
        if (why)
            *why = std::move(reason);
        return nullptr;
    }

private:
    std::string Steps() {
        if (std::string reason = RefuseAnUnplayedLevel(); !reason.empty())
            return reason;
        world_ = manager_.world;
        power_ = manager_.powerManager;
        for (const auto& step :
             {&Copier::RefuseUnknownKinds, &Copier::ListKeyedState, &Copier::RefuseWhatTheKeyCannotHold,
              &Copier::CopyTerrain, &Copier::CopyEntities, &Copier::ListHeads, &Copier::CopyWirelessLinks,
              &Copier::CopyNodes, &Copier::ListSources, &Copier::ListActionSequences, &Copier::MapGridLines,
              &Copier::PlaceKeyedState, &Copier::PlaceFixedNodes, &Copier::ConnectFixedNodes,
              &Copier::FillCellTable, &Copier::MakeRoomToReshape, &Copier::CheckTheKeyReadsTheSame}) {
            if (std::string reason = (this->*step)(); !reason.empty())
                return reason;
        }
        return {};
    }

    int32_t IndexOf(const Entity* e) const {
        const auto it = std::find(entities_.begin(), entities_.end(), e);
        return it == entities_.end() ? -1 : static_cast<int32_t>(it - entities_.begin());
    }

    int32_t NodeIndex(const PowerTransmitter* node) const {
        const auto& items = power_->transmitters.Items();
        const auto it = std::find(items.begin(), items.end(), node);
        return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
    }

    std::string RefuseAnUnplayedLevel() const {
        if (!manager_.levelLoaded || !manager_.world || !manager_.worldObject)
            return "the level is not being played";
        if (manager_.network || !manager_.powerManager)
            return "the power network is not the game's own";
        return {};
    }

    std::string RefuseUnknownKinds() { return Unsupported(*manager_.worldObject); }

    // The counts and flags the key holds beside the entities, in the order it writes them.
    std::string ListKeyedState() {
        for (const StateKeyReader::StateField& kept : keys_.StateFields()) {
            const host::Component* component = kept.component;
            const bool taken =
                (dynamic_cast<const PowerCounter*>(component) && kept.field->name == "currentCount") ||
                (IsExpander(*component) && kept.field->name == "expanded");
            if (!taken)
                return Named(*component) + " keeps play state of its own";
            keyedState_.push_back(component);
        }
        return {};
    }

    std::string RefuseWhatTheKeyCannotHold() {
        if (!world_->spawnedEntities.empty())
            return "pieces were made during play";
        if (entities_.size() >= std::numeric_limits<uint8_t>::max() / 2)
            return "too many entities for the compact cell table";
        if (world_->width > std::numeric_limits<uint8_t>::max() ||
            world_->height > std::numeric_limits<uint8_t>::max())
            return "the grid is too large for the compact key";
        return {};
    }

    std::string CopyTerrain() {
        const World& world = *world_;
        level_->width_ = world.width;
        level_->height_ = world.height;
        level_->authored_ = entities_.size();
        level_->terrain_.resize(static_cast<size_t>(world.width) * static_cast<size_t>(world.height));
        for (int32_t y = 0; y < world.height; ++y) {
            for (int32_t x = 0; x < world.width; ++x)
                level_->terrain_[static_cast<size_t>(x + y * world.width)] = world.GetTerrainValue(x, y);
        }
        return {};
    }

    std::string CopyEntities() {
        for (const Entity* e : entities_) {
            if (std::string reason = CopyEntity(*e); !reason.empty())
                return reason;
        }
        return {};
    }

    std::string CopyEntity(const Entity& e) {
        const std::string name = Named(e);
        Fixed fixed = FixedPartOf(e);
        if (fixed.startCells.size() > std::numeric_limits<uint8_t>::max())
            return name + " covers too many cells";
        // The compact key holds an offset in a byte each way.
        for (host::Int2 c : fixed.startCells) {
            if (std::abs(c.x) > 127 || std::abs(c.y) > 127)
                return name + " reaches too far from its anchor";
        }
        CompactEntity state{e.position, e.direction};
        state.origin = static_cast<int16_t>(level_->fixed_.size());
        state.completed = e.completed;
        state.destroyed = e.destroyed;
        state.cellAt = static_cast<uint16_t>(start_.cells.size());
        state.cellCount = static_cast<uint8_t>(fixed.startCells.size());
        start_.cells.insert(start_.cells.end(), fixed.startCells.begin(), fixed.startCells.end());
        if (const auto* worm = dynamic_cast<const Worm*>(&e)) {
            if (std::string reason = CopyWormLinks(*worm, fixed, state); !reason.empty())
                return reason;
        } else if (e.gameObject().GetComponent<WormDestructible>()) {
            return name + " is destroyed as a worm segment but is none";
        } else if (dynamic_cast<const Machine*>(&e)) {
            fixed.kind = e.gameObject().GetComponent<PowerTransmitter>() ? Kind::Machine : Kind::Block;
        } else if (e.gameObject().GetComponent<PowerLine>() && fixed.startCells.empty() &&
                   !fixed.hasController) {
            // A line lies under the floor: it covers no cell of the table and never moves.
            fixed.kind = Kind::Machine;
        } else {
            return name + " is an entity of an unknown kind";
        }
        // Facings stay unit steps (or none): a segment always faces the one it follows.
        if (!e.globalDir && !UnitStep(e.direction))
            return name + " faces further than one cell";
        for (host::Int2 c : fixed.startCells) {
            if (world_->OutOfTerrain(e.position.x + c.x, e.position.y + c.y))
                return name + " lies outside the grid";
        }
        level_->fixed_.push_back(std::move(fixed));
        start_.entities.push_back(state);
        return {};
    }

    static Fixed FixedPartOf(const Entity& e) {
        Fixed fixed;
        fixed.startCells.assign(e.Cells().begin(), e.Cells().end());
        fixed.globalDir = e.globalDir;
        fixed.hasRetriever = e.gameObject().GetComponent<MovementControllerRetriever>() != nullptr;
        auto* controller = e.gameObject().GetComponent<MovementController>();
        fixed.hasController = controller != nullptr;
        fixed.pushable = controller && controller->pushable;
        fixed.transparent = e.transparent;
        if (auto* split = e.gameObject().GetComponent<EntitySubdivideDestructible>()) {
            fixed.destruction = Destruction::Split;
            fixed.destructible = split->destructible;
        } else if (auto* whole = e.gameObject().GetComponent<Destructible>()) {
            fixed.destruction = Destruction::Whole;
            fixed.destructible = whole->destructible;
        }
        return fixed;
    }

    // The segment's place in its chain, and whether it is a head or a body.
    std::string CopyWormLinks(const Worm& segment, Fixed& fixed, CompactEntity& state) const {
        const Worm* worm = &segment;
        const Entity* e = &segment;
        const std::string name = Named(*e);
        // A worm's shape is one cell a segment; the shove reads only the first.
        if (fixed.startCells.size() != 1)
            return name + " is a segment of more than one cell";
        state.parent = static_cast<int16_t>(worm->parent ? IndexOf(worm->parent) : -1);
        state.child = static_cast<int16_t>(worm->child ? IndexOf(worm->child) : -1);
        if ((worm->parent && state.parent < 0) || (worm->child && state.child < 0))
            return name + " is linked to a segment outside the level";
        if (worm->parent && std::abs(worm->parent->position.x - e->position.x) +
                                    std::abs(worm->parent->position.y - e->position.y) !=
                                1)
            return name + " is not next to the segment it follows";
        if (dynamic_cast<const Head*>(e)) {
            fixed.kind = Kind::Head;
        } else if (dynamic_cast<const Body*>(e)) {
            fixed.kind = Kind::Body;
            // A loose body leading segments of its own would be a worm without a head.
            if (!worm->parent && worm->child)
                return name + " leads a chain without a head";
        } else {
            return name + " is a worm segment of an unknown kind";
        }
        // Only the worm's own kind of destruction cuts the chain behind the segment.
        if (fixed.destruction != Destruction::None && !e->gameObject().GetComponent<WormDestructible>())
            return name + " is a worm segment destroyed as a lone entity";
        return {};
    }

    std::string ListHeads() {
        for (const Head* head : manager_.heads) {
            const int32_t index = IndexOf(head);
            if (index < 0)
                return "a head is not part of the level's key";
            level_->heads_.push_back(index);
        }
        return {};
    }

    // Links are read as the level loop listed them at the start, so they must be this level's.
    std::string CopyWirelessLinks() {
        if (WirelessTransmissions::List() !=
            manager_.worldObject->GetComponentsInChildren<WirelessTransmission>())
            return "the wireless links listed are not this level's";
        for (WirelessTransmission* link : WirelessTransmissions::List()) {
            Link l;
            if (const Entity* e = link->Entity()) {
                l.entity = IndexOf(e);
                if (l.entity < 0)
                    return Named(*link) + " is a wireless link off the level's entities";
            }
            if (link->transmitter) {
                l.node = NodeIndex(link->transmitter);
                if (l.node < 0)
                    return Named(*link) + " is a wireless link whose node is not in the network";
            }
            level_->links_.push_back(l);
        }
        return {};
    }

    // The network, in the orders the power manager keeps.
    std::string CopyNodes() {
        for (PowerTransmitter* node : power_->transmitters) {
            Node n;
            if (std::string reason = CopyNode(*node, n); !reason.empty())
                return reason;
            if (std::string reason = CopyActions(*node, n); !reason.empty())
                return reason;
            if (std::string reason = CopyReaches(*node, n); !reason.empty())
                return reason;
            level_->nodes_.push_back(std::move(n));
        }
        return {};
    }

    std::string CopyNode(PowerTransmitter& transmitter, Node& n) {
        PowerTransmitter* node = &transmitter;
        const std::string name = Named(*node);
        n.kind = dynamic_cast<const PowerButton*>(node) ? NodeKind::Button
                 : dynamic_cast<const PowerLine*>(node) ? NodeKind::Line
                                                        : NodeKind::Machine;
        n.powerGrid = node->powerGrid;
        n.poweredByGrid = node->poweredByGrid;
        level_->gridNodes_ = level_->gridNodes_ || n.kind == NodeKind::Line || n.powerGrid || n.poweredByGrid;
        n.entity = IndexOf(node->Entity());
        if (n.entity < 0)
            return name + " is a power node without an entity of the level";
        Fixed& owner = level_->fixed_[static_cast<size_t>(n.entity)];
        if (owner.node >= 0)
            return name + " carries two power nodes";
        if (owner.destruction == Destruction::Split)
            return name + " is a power node that can be split";
        if (!owner.globalDir && !UnitStep(node->Entity()->direction))
            return name + " faces further than one cell";
        if (dynamic_cast<const PowerWormPart*>(node)) {
            if (owner.kind != Kind::Head && owner.kind != Kind::Body)
                return name + " is a worm segment's node on something else";
            n.wormPart = owner.kind == Kind::Head ? WormPart::Head : WormPart::Body;
        }
        if (const auto* counter = dynamic_cast<const PowerCounter*>(node)) {
            n.counter = true;
            n.countSize = counter->countSize;
            level_->counting_ = true;
            start_.entities[static_cast<size_t>(n.entity)].count = counter->currentCount;
        }
        owner.node = static_cast<int16_t>(level_->nodes_.size());
        n.sockets.assign(::annelid::CellsOf(node->sockets).begin(), ::annelid::CellsOf(node->sockets).end());
        n.source.assign(::annelid::CellsOf(node->source).begin(), ::annelid::CellsOf(node->source).end());
        n.isSource = node->isSource;
        n.isInverted = node->isInverted;
        n.isActionInverted = node->isActionInverted;
        if (const auto* button = dynamic_cast<const PowerButton*>(node))
            n.inverse = button->inverse;
        return {};
    }

    std::string CopyActions(PowerTransmitter& node, Node& n) {
        const std::string name = Named(node);
        for (IPoweredAction* action : node.actions) {
            if (dynamic_cast<const ActionComplete*>(action)) {
                n.actions.push_back({ActionKind::Complete, 0});
            } else if (const auto* laser = dynamic_cast<const ActionLaser*>(action)) {
                n.actions.push_back({ActionKind::Laser, laser->range});
            } else if (const auto* bomb = dynamic_cast<const ActionBomb*>(action)) {
                n.actions.push_back({ActionKind::Bomb, bomb->range});
            } else if (auto* grow = dynamic_cast<ActionAddBody*>(action)) {
                if (std::string reason = CopyBodySpawner(*grow, name, n); !reason.empty())
                    return reason;
            } else if (auto* expand = dynamic_cast<ActionExpand*>(action)) {
                if (std::string reason = CopyExpander(*expand, name, n); !reason.empty())
                    return reason;
            } else if (dynamic_cast<const ActionCount*>(action)) {
                // It only records the count's step for undo, which a copied position does not need.
            } else {
                return name + " has a powered action of another kind";
            }
        }
        return {};
    }

    // The fixed part of the bodies each spawner grows is copied once per kind of body.
    std::string CopyBodySpawner(ActionAddBody& grow, const std::string& name, Node& n) {
        if (!grow.bodyPrefab)
            return {};
        const auto* segment = grow.gameObject().GetComponent<Worm>();
        const int32_t spawner = segment ? IndexOf(segment) : -1;
        if (spawner < 0)
            return name + " grows bodies from outside a worm of the level";
        const auto known = prefabs_.find(grow.bodyPrefab.get());
        int32_t prefab = 0;
        if (known != prefabs_.end()) {
            prefab = known->second;
        } else {
            Fixed body;
            if (!GrownBody(*grow.bodyPrefab, body))
                return name + " grows bodies of a kind the compact turn does not know";
            prefab = static_cast<int32_t>(level_->fixed_.size());
            level_->fixed_.push_back(std::move(body));
            prefabs_.emplace(grow.bodyPrefab.get(), prefab);
        }
        n.actions.push_back({ActionKind::AddBody, prefab, spawner});
        level_->reshaping_ = true;
        return {};
    }

    std::string CopyExpander(ActionExpand& expander, const std::string& name, Node& n) {
        ActionExpand* expand = &expander;
        const int32_t shaped = expand->entity ? IndexOf(expand->entity) : -1;
        if (shaped < 0)
            return {};
        const bool piston = dynamic_cast<const ActionPushBodies*>(expand) != nullptr;
        // Without its own controller a piston finds nothing to shove; so it must have one.
        if (piston && !expand->controller)
            return name + " is a piston without a controller";
        Fixed& fixed = level_->fixed_[static_cast<size_t>(shaped)];
        if ((fixed.kind != Kind::Machine && fixed.kind != Kind::Block) || fixed.pushable ||
            fixed.destruction != Destruction::None || fixed.reshapes)
            return name + " reshapes an entity that also moves, breaks or has another expander";
        const std::span<const host::Int2> from = ::annelid::CellsOf(expand->startingCells);
        const int64_t most =
            static_cast<int64_t>(from.size()) * (int64_t{std::max(expand->expandSize, 0)} + 1);
        if (most > std::numeric_limits<uint8_t>::max())
            return name + " can grow over too many cells";
        fixed.reshapes = true;
        reshaped_.emplace_back(shaped, static_cast<size_t>(std::max<int64_t>(most, 1)));
        start_.entities[static_cast<size_t>(shaped)].count = expand->expanded ? 1 : 0;
        n.actsUnpowered = true;
        level_->reshaping_ = true;
        n.actions.push_back({piston ? ActionKind::Push : ActionKind::Expand, expand->expandSize, shaped,
                             static_cast<int32_t>(level_->growFrom_.size())});
        level_->growFrom_.emplace_back(from.begin(), from.end());
        return {};
    }

    std::string CopyReaches(PowerTransmitter& node, Node& n) {
        const auto* pluggable = dynamic_cast<const PowerTransmitterPluggable*>(&node);
        if (!pluggable)
            return {};
        for (const TransmissionMethod* method : pluggable->transmissions) {
            if (const auto* laser = dynamic_cast<const LaserTransmission*>(method)) {
                n.reaches.push_back({ReachKind::Laser, n.entity, laser->directions, laser->laserLimit});
            } else if (const auto* link = dynamic_cast<const WirelessTransmission*>(method)) {
                const auto& links = WirelessTransmissions::List();
                const auto it = std::find(links.begin(), links.end(), link);
                if (it == links.end())
                    return Named(node) + " is a wireless link the level does not list";
                n.reaches.push_back({ReachKind::Wireless,
                                     n.entity,
                                     {},
                                     link->distance,
                                     static_cast<int32_t>(it - links.begin())});
            } else {
                return Named(node) + " sends power through the air";
            }
        }
        level_->reachingNodes_ = level_->reachingNodes_ || !n.reaches.empty();
        return {};
    }

    std::string ListSources() {
        for (const PowerTransmitter* source : power_->sources) {
            const int32_t index = NodeIndex(source);
            if (index < 0)
                return "a power source is not in the network";
            level_->sources_.push_back(index);
        }
        return {};
    }

    std::string ListActionSequences() {
        for (const PoweredActionSequence& sequence : power_->powered_actions) {
            std::vector<int32_t> nodes;
            for (const PowerTransmitter* node : sequence.Actions()) {
                const int32_t index = NodeIndex(node);
                if (index < 0)
                    return "a node with actions is not in the network";
                nodes.push_back(index);
            }
            level_->sequences_.push_back(std::move(nodes));
        }
        return {};
    }

    std::string MapGridLines() {
        if (!level_->gridNodes_)
            return {};
        const World& world = *world_;
        level_->gridLine_.assign(level_->terrain_.size(), -1);
        for (int32_t y = 0; y < world.height; ++y) {
            for (int32_t x = 0; x < world.width; ++x) {
                PowerLine* line = nullptr;
                if (!world.GetPowerLine({x, y}, line))
                    continue;
                const int32_t index = NodeIndex(line);
                if (index < 0)
                    return Named(*line) + " is a power line outside the network";
                level_->gridLine_[static_cast<size_t>(x + y * world.width)] = static_cast<int16_t>(index);
            }
        }
        return {};
    }

    // One number a keeper: the entity holds it.
    std::string PlaceKeyedState() {
        for (const host::Component* component : keyedState_) {
            int32_t entity = -1;
            if (const auto* counter = dynamic_cast<const PowerCounter*>(component)) {
                const int32_t index = NodeIndex(counter);
                if (index < 0 || !level_->nodes_[static_cast<size_t>(index)].counter)
                    return Named(*counter) + " is a counter outside the network";
                entity = level_->nodes_[static_cast<size_t>(index)].entity;
            } else {
                const auto* expand = static_cast<const ActionExpand*>(component);
                entity = expand->entity ? IndexOf(expand->entity) : -1;
                if (entity < 0 || !level_->fixed_[static_cast<size_t>(entity)].reshapes)
                    return Named(*component) + " is an expander outside the network";
            }
            if (std::find(level_->keyed_.begin(), level_->keyed_.end(), entity) != level_->keyed_.end())
                return Named(*component) + " keeps a second number on one entity";
            level_->keyed_.push_back(entity);
        }
        return {};
    }

    // A node on a machine nothing can shove has its cells in the grid worked out once.
    std::string PlaceFixedNodes() {
        CompactLevel& level = *level_;
        level.runs_.resize(level.nodes_.size());
        for (size_t k = 0; k < level.nodes_.size(); ++k) {
            Node& n = level.nodes_[k];
            const Fixed& owner = level.fixed_[static_cast<size_t>(n.entity)];
            n.placeFixed = owner.kind == Kind::Machine && !(owner.hasController && owner.pushable);
            if (!n.placeFixed)
                continue;
            for (host::Int2 offset : n.sockets)
                n.worldSockets.push_back(level.ToWorld(start_, n.entity, offset));
            for (host::Int2 offset : n.source)
                n.worldSource.push_back(level.ToWorld(start_, n.entity, offset));
        }
        return {};
    }

    std::string ConnectFixedNodes() {
        CompactLevel& level = *level_;
        const size_t count = level.nodes_.size();
        level.fixedConnects_.assign(count * count, 0);
        for (size_t a = 0; a < count; ++a) {
            level.movingNodes_ = level.movingNodes_ || !level.nodes_[a].placeFixed;
            for (size_t b = 0; b < count; ++b) {
                if (level.nodes_[a].placeFixed && level.nodes_[b].placeFixed)
                    level.fixedConnects_[a * count + b] =
                        level.CanConnect(start_, static_cast<int32_t>(a), static_cast<int32_t>(b)) ? 1 : 0;
            }
        }
        for (size_t t = 0; t < count; ++t) {
            Node& node = level.nodes_[t];
            for (host::Int2 cell : node.worldSockets) {
                for (size_t other = 0; other < count; ++other) {
                    const Node& o = level.nodes_[other];
                    if (!o.placeFixed || !level.fixedConnects_[other * count + t])
                        continue;
                    const CompactEntity& e = start_.entities[static_cast<size_t>(o.entity)];
                    for (host::Int2 c : level.fixed_[static_cast<size_t>(o.entity)].startCells) {
                        if (e.position + c == cell)
                            node.fixedNeighbours.emplace_back(cell, static_cast<int32_t>(other));
                    }
                }
            }
        }
        return {};
    }

    std::string FillCellTable() {
        const World& world = *world_;
        start_.occupant.assign(level_->terrain_.size(), 0);
        for (int32_t y = 0; y < world.height; ++y) {
            for (int32_t x = 0; x < world.width; ++x) {
                const Entity* occupant = world.position.Find(host::Int2(x, y));
                if (!occupant)
                    continue;
                const int32_t index = IndexOf(occupant);
                if (index < 0)
                    return "a cell holds an entity outside the level's key";
                start_.occupant[static_cast<size_t>(x + y * world.width)] = static_cast<uint8_t>(index + 1);
            }
        }
        for (size_t k = 0; k < entities_.size(); ++k) {
            const bool onTable = !entities_[k]->Cells().empty() && world.IsRegistered(*entities_[k]);
            if (onTable != level_->OnTable(start_, static_cast<int32_t>(k)))
                return Named(*entities_[k]) + " is off the cell table";
        }
        return {};
    }

    // A reshaped entity's cells move to the end of the pool with room for its largest shape.
    std::string MakeRoomToReshape() {
        for (const auto& [entity, most] : reshaped_) {
            CompactEntity& e = start_.entities[static_cast<size_t>(entity)];
            if (e.cellCount > most)
                return Named(*entities_[static_cast<size_t>(entity)]) +
                       " covers more cells than it can grow to";
            const std::vector<host::Int2> cells(start_.cells.begin() + e.cellAt,
                                                start_.cells.begin() + e.cellAt + e.cellCount);
            e.cellAt = static_cast<uint16_t>(start_.cells.size());
            start_.cells.insert(start_.cells.end(), cells.begin(), cells.end());
            start_.cells.resize(start_.cells.size() + most - cells.size());
            // Its node's neighbours are no longer fixed cells.
            level_->movingNodes_ =
                level_->movingNodes_ || level_->fixed_[static_cast<size_t>(entity)].node >= 0;
        }
        return {};
    }

    // The copy must read as the level does, or it plays something else.
    std::string CheckTheKeyReadsTheSame() {
        CompactLevel& level = *level_;
        level.rememberPropagations_ = !level.movingNodes_ && !level.reachingNodes_ && !level.gridNodes_ &&
                                      !level.counting_ && level.nodes_.size() <= 32;
        level.richKey_ = level.reshaping_ || !level.keyed_.empty();
        level.SumFixedTerms();
        if (level.RealKey(start_) != resolver_.Key())
            return "the copied position reads differently from the level";
        return {};
    }

    TurnResolver& resolver_;
    LevelManager& manager_;
    const StateKeyReader& keys_;
    const std::span<const Entity* const> entities_;
    std::unique_ptr<CompactLevel> level_;
    CompactState& start_;
    const World* world_ = nullptr;
    const PowerManager* power_ = nullptr;
    std::vector<const host::Component*> keyedState_;
    // The fixed part of the bodies each spawner grows, one per kind of body.
    std::map<const host::ObjectTemplate*, int32_t> prefabs_;
    // The entities expanders reshape, and the most cells each can cover.
    std::vector<std::pair<int32_t, size_t>> reshaped_;
};

std::unique_ptr<CompactLevel> CompactLevel::From(TurnResolver& resolver, std::string* why) {
    return Copier(resolver).Copy(why);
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
