#include "meshes/level_looks.h"

#include <algorithm>
#include <array>

#include "host/core/physics.h"
#include "host/core/registry.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "host/render/shader_globals.h"
#include "meshes/edge_mesh_generator.h"
#include "meshes/look_components.h"
#include "meshes/machine_state_modifier.h"
#include "meshes/one_cell_wire.h"
#include "meshes/powerline_generator.h"
#include "meshes/renderer_properties.h"
#include "meshes/terrain_mesh.h"
#include "meshes/vanish_effects.h"
#include "meshes/worm_head_rig.h"
#include "meshes/worm_state_style.h"
#include "movement/movement_controller.h"
#include "power/power_counter.h"
#include "power/power_transmitter.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid {

namespace {

// Compares the name reported by Type(), so a component is found without its class being declared
// here. Components with no type and those already destroyed are passed over.
bool Carries(const host::GameObject& object, std::string_view typeName) {
    for (const auto& component : object.Components()) {
        const host::ComponentType* type = component->Type();
        if (type && type->name == typeName && !component->IsDestroyed())
            return true;
    }
    return false;
}

// The first matching component type decides: a goal is also a power node, a
// laser also a machine, and the more specific look wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kByComponent{{
    {"PowerLine", "line"},
    {"PowerButton", "button"},
    {"ActionComplete", "goal"},
    {"ActionBomb", "bomb"},
    {"ActionLaser", "laser"},
    {"ActionPushBodies", "piston"},
    {"ActionExpand", "expander"},
    {"PowerCounter", "counter"},
    {"PowerTransmitterMystic", "crystal"},
    {"WirelessTransmission", "wireless"},
    {"LaserTransmission", "laserLink"},
}};

// The mesh may be null: cell-shaped models and source icons start empty and get theirs later
// through the MeshFilter.
host::GameObject& AddDrawn(host::Scene& scene, host::GameObject& parent, std::string name,
                           const std::shared_ptr<host::Mesh>& mesh,
                           const std::shared_ptr<host::Material>& material) {
    host::GameObject& child = scene.NewObject(std::move(name), &parent.transform());
    child.SetLayer(parent.Layer());
    child.AddComponent<host::MeshFilter>().SetSharedMesh(mesh);
    child.AddComponent<host::MeshRenderer>().SetSharedMaterial(material);
    return child;
}

class Dresser {
public:
    Dresser(host::Scene& scene, const LevelStyle& style) : scene_(scene), style_(style) {}

    void Object(host::GameObject& object) {
        const std::string_view kind = LookKind(object);
        const ObjectLook* look = kind.empty() ? nullptr : style_.Look(kind);
        if (!look)
            return;
        if (kind == "line") {
            Line(object, *look);
            return;
        }
        host::GameObject& model = Model(object, *look);
        if (object.GetComponent<Entity>())
            object.AddComponent<CellPlacement>();
        if (kind == "head")
            Head(object, model, *look);
        else if (kind == "body")
            Body(object, model, *look);
        else
            Machine(object, *look);
        if (look->onCells)
            HeldCells(object, *look);
        if (object.GetComponent<PowerTransmitter>())
            object.AddComponent<PowerStateTint>();
    }

private:
    // Parts are children of the model, not of the object, so they inherit the scale WormTaper
    // writes to the model. With `edges` the model starts without a mesh and CellShape supplies it;
    // its style and target must be set before Rebuild, which returns early without a target.
    host::GameObject& Model(host::GameObject& object, const ObjectLook& look) {
        host::GameObject& model =
            AddDrawn(scene_, object, "Model", look.edges ? nullptr : look.mesh, look.material);
        for (size_t i = 0; i < look.extras.size(); ++i)
            AddDrawn(scene_, model, "Part" + std::to_string(i), look.extras[i].mesh, look.extras[i].material);
        if (look.edges) {
            auto& shape = object.AddComponent<CellShape>();
            shape.style = look.edges;
            shape.target = model.GetComponent<host::MeshFilter>();
            shape.Rebuild();
        }
        return model;
    }

    // In rows of up to four across the counter's top, the first step nearest the front.
    void Pips(host::GameObject& object, const ObjectLook& look) {
        const auto* counter = object.GetComponent<PowerCounter>();
        if (!counter || counter->countSize <= 0)
            return;
        constexpr int kPerRow = 4;
        constexpr float kStep = 0.15f;
        constexpr float kTop = 0.45f;
        const int n = std::min<int>(counter->countSize, 16);
        const int rows = (n + kPerRow - 1) / kPerRow;
        auto& pips = object.AddComponent<CounterPips>();
        for (int i = 0; i < n; ++i) {
            const int row = i / kPerRow;
            const int inRow = std::min(kPerRow, n - row * kPerRow);
            const host::Vec3 at(
                (static_cast<float>(i % kPerRow) - 0.5f * static_cast<float>(inRow - 1)) * kStep, kTop,
                (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kStep);
            AddDrawn(scene_, object, "Pip", look.pip, look.material).transform().SetLocalPosition(at);
            host::GameObject& shown = AddDrawn(scene_, object, "PipLit", look.pipLit, look.material);
            shown.transform().SetLocalPosition(at);
            pips.lit.emplace_back(&shown);
        }
        pips.Apply();
    }

    // The cells are the world table's unturned offsets; the object is turned by
    // its facing, so each piece is put at its cell brought into that frame.
    void HeldCells(host::GameObject& object, const ObjectLook& look) {
        const auto* entity = object.GetComponent<Entity>();
        if (!entity)
            return;
        for (host::Int2 offset : entity->Cells()) {
            if (offset == host::Int2::Zero())
                continue;
            const host::Int2 at = entity->FromWorldToLocal(entity->position + offset);
            AddDrawn(scene_, object, "Held", look.onCells, look.material)
                .transform()
                .SetLocalPosition(host::Vec3(static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)));
        }
    }

    WormStateStyle& SegmentStyle(host::GameObject& object, host::GameObject& model, const ObjectLook& look) {
        auto& style = object.AddComponent<WormStateStyle>();
        style.directionalMesh = look.mesh;
        style.undirectionalMesh = look.undirectional ? look.undirectional : look.mesh;
        style.defautMaterial = style_.Material(style_.looseMaterial);
        style.representation = model.GetComponent<host::MeshFilter>();
        auto& taper = object.AddComponent<WormTaper>();
        taper.model = host::Ref<host::GameObject>(&model);
        if (look.conducting && object.GetComponent<PowerTransmitter>())
            AddDrawn(scene_, model, "Conductor", look.conducting,
                     style_.Material("solid") ? style_.Material("solid") : look.material);
        return style;
    }

    void Head(host::GameObject& object, host::GameObject& model, const ObjectLook& look) {
        auto* head = object.GetComponent<annelid::Head>();
        if (head && head->pickupMaterial.empty() && !style_.wormMaterials.empty())
            head->pickupMaterial = style_.wormMaterials[heads_ % style_.wormMaterials.size()];
        ++heads_;
        WormStateStyle& style = SegmentStyle(object, model, look);
        if (head)
            style.UpdateMaterial(head->pickupMaterial);
        Rig(model, look);
        if (look.selected) {
            // In the plain material: the ring keeps its own colour whatever the worm's.
            auto plain = style_.Material("solid");
            host::GameObject& ring =
                AddDrawn(scene_, object, "Selected", look.selected, plain ? plain : look.material);
            object.AddComponent<SelectionMark>().mark = host::Ref<host::GameObject>(&ring);
        }
        // What a click or a tap finds: the whole cell the head stands on, up to its top.
        auto& collider = object.AddComponent<host::BoxCollider>();
        collider.center = host::Vec3(0.0f, 0.45f, 0.0f);
        collider.size = host::Vec3(1.0f, 0.9f, 1.0f);
        if (head) {
            if (!head->headRenderer.Get())
                head->headRenderer = host::Ref<host::GameObject>(&model);
            if (host::GameObject* shown = head->headRenderer.Get();
                shown && !shown->GetComponent<RendererProperties>())
                shown->AddComponent<RendererProperties>();
        }
    }

    // A head whose mesh has `<mesh>.face` and `<mesh>.eye` pieces beside it gets a
    // face and eyes that turn on their own, and eyelids; else its model is all of it.
    void Rig(host::GameObject& model, const ObjectLook& look) {
        if (!look.mesh || !style_.shared)
            return;
        const PieceLibrary& pieces = style_.shared->pieces;
        WormHeadParts parts;
        parts.face = pieces.Find(look.mesh->Name() + ".face");
        parts.eye = pieces.Find(look.mesh->Name() + ".eye");
        if (!parts.face || !parts.eye)
            return;
        parts.eyeMaterial = style_.Material("eyes");
        // A style that finds no `eyes` material draws the eyes with the head's own.
        if (!parts.eyeMaterial)
            parts.eyeMaterial = look.material;
        BuildWormHeadRig(scene_, model, parts);
    }

    void Body(host::GameObject& object, host::GameObject& model, const ObjectLook& look) {
        WormStateStyle& style = SegmentStyle(object, model, look);
        const auto* body = object.GetComponent<Worm>();
        // A segment with no parent passes an empty name. Head may fill in pickupMaterial while
        // dressing, so a body gets an assigned colour when its head comes before it among the
        // root's children.
        const auto* head = body && body->parent ? dynamic_cast<const annelid::Head*>(body->First()) : nullptr;
        style.UpdateMaterial(head ? head->pickupMaterial : std::string());
    }

    void Machine(host::GameObject& object, const ObjectLook& look) {
        auto* node = object.GetComponent<PowerTransmitter>();
        if (look.wireArm && node) {
            auto& wire = object.AddComponent<OneCellWireMachine>();
            wire.transmitter = node;
            const std::pair<host::Ref<host::GameObject> OneCellWireMachine::*, float> arms[] = {
                {&OneCellWireMachine::up, 0.0f},
                {&OneCellWireMachine::right, 90.0f},
                {&OneCellWireMachine::down, 180.0f},
                {&OneCellWireMachine::left, -90.0f}};
            for (const auto& [arm, turn] : arms) {
                host::GameObject& a = AddDrawn(scene_, object, "Wire", look.wireArm, look.material);
                a.transform().SetLocalEulerAngles(host::Vec3(0.0f, turn, 0.0f));
                wire.*arm = host::Ref<host::GameObject>(&a);
            }
            if (look.wireBase)
                wire.bottom = host::Ref<host::GameObject>(
                    &AddDrawn(scene_, object, "Plate", look.wireBase, look.material));
            wire.UpdateWire();
        }
        if (look.pip && look.pipLit)
            Pips(object, look);
        if (look.icons.size() == 3 || look.fixed) {
            auto& modifier = object.AddComponent<MachineStateModifier>();
            // The rules keep the controller's own setting; the look only shows it.
            const auto* controller = object.GetComponent<MovementController>();
            modifier.pushable = controller && controller->pushable;
            if (look.icons.size() == 3) {
                modifier.poweredIcon = look.icons;
                modifier.iconMesh =
                    AddDrawn(scene_, object, "Icon", nullptr, look.material).GetComponent<host::MeshFilter>();
            }
            if (look.fixed)
                modifier.fixedRepresentation = host::Ref<host::GameObject>(
                    &AddDrawn(scene_, object, "Fixed", look.fixed, look.material));
            modifier.UpdateState();
        }
    }

    void Line(host::GameObject& object, const ObjectLook& look) {
        auto& edges = object.AddComponent<EdgeMeshGenerator>();
        edges.style = look.edges;
        auto& generator = object.AddComponent<PowerlineGenerator>();
        generator.generator = &edges;
        // A filter or renderer the object already has is kept, and with it the renderer's own
        // material. Both are in place before Generate runs.
        if (!object.GetComponent<host::MeshFilter>())
            object.AddComponent<host::MeshFilter>();
        if (!object.GetComponent<host::MeshRenderer>())
            object.AddComponent<host::MeshRenderer>().SetSharedMaterial(look.material);
        generator.Generate();
        object.AddComponent<PowerStateTint>();
    }

    host::Scene& scene_;
    const LevelStyle& style_;
    size_t heads_ = 0;
};

}  // namespace

std::string_view LookKind(const host::GameObject& object) {
    if (object.GetComponent<annelid::Head>())
        return "head";
    if (object.GetComponent<Worm>())
        return "body";
    for (const auto& [type, kind] : kByComponent) {
        if (Carries(object, type))
            return kind;
    }
    if (object.GetComponent<PowerTransmitter>())
        return "relay";
    if (const auto* machine = object.GetComponent<annelid::Machine>()) {
        const auto* controller = object.GetComponent<MovementController>();
        if (controller && controller->pushable)
            return "block";
        // What a ray or a blast will do to a wall must show before it happens.
        if (machine->transparent)
            return "glass";
        if (Carries(object, "EntitySubdivideDestructible"))
            return "splitting";
        if (Carries(object, "EntityDestructible"))
            return "brittle";
        return "wall";
    }
    return {};
}

// Goes through the registered fields, so it needs no knowledge of the component's class. A `style`
// field that does not encode to a string is skipped and the search goes on; the first string found
// wins, even an empty one.
std::string LevelStyleName(const host::GameObject& levelRoot) {
    for (const auto& component : levelRoot.Components()) {
        const host::ComponentType* type = component->Type();
        const host::ComponentField* field = type ? type->FindField("style") : nullptr;
        if (!field)
            continue;
        const host::FieldValue value = field->encode(*component);
        if (value.IsString())
            return value.AsString();
    }
    return {};
}

const LevelStyle* BuildLevelLooks(host::Scene& scene, host::GameObject& levelRoot, const Styles& styles) {
    const LevelStyle* style = styles.StyleOrDefault(LevelStyleName(levelRoot));
    // With no style to use, the scene and the shader globals stay untouched and the caller gets
    // null.
    if (style)
        BuildLevelLooks(scene, levelRoot, *style);
    return style;
}

void BuildLevelLooks(host::Scene& scene, host::GameObject& levelRoot, const LevelStyle& style) {
    WormStateStyle::materialLibrary = &style;
    host::ShaderGlobals::SetColor("_POWER", style.world.powerColor);
    host::ShaderGlobals::SetColor("_POWER_GRID", style.world.powerGridColor);
    if (auto* holder = levelRoot.GetComponent<WorldHolder>())
        GenerateWorldMesh(*holder, style.world, style.terrainMaterial);
    // The children are collected first: dressing adds objects under them.
    std::vector<host::GameObject*> objects;
    for (host::Transform* child : levelRoot.transform().Children())
        objects.push_back(&child->gameObject());
    Dresser dresser(scene, style);
    for (host::GameObject* object : objects)
        dresser.Object(*object);
    if (style.shared && levelRoot.GetComponent<WorldHolder>()) {
        auto& effects = levelRoot.AddComponent<VanishEffects>();
        effects.puff = style.shared->pieces.Find("effect.puff");
        effects.material = style.Material("solid");
    }
}

bool IsDressed(const host::GameObject& object) {
    if (object.GetComponent<EdgeMeshGenerator>())
        return true;
    for (host::Transform* child : object.transform().Children()) {
        if (child->gameObject().Name() == "Model")
            return true;
    }
    return false;
}

bool DressLevelObject(host::Scene& scene, host::GameObject& object, const LevelStyle& style) {
    if (IsDressed(object))
        return false;
    Dresser(scene, style).Object(object);
    return IsDressed(object);
}

}  // namespace annelid
