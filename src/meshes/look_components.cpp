#include "meshes/look_components.h"

#include <algorithm>

#include "host/core/scene.h"
#include "host/render/property_block.h"
#include "host/render/renderer.h"
#include "power/power_counter.h"
#include "power/power_transmitter.h"
#include "world/head.h"
#include "world/world_holder.h"

namespace annelid {

namespace {

// The grid's y becomes z: cell (3, 5) lies at (3, 0, 5).
host::Vec3 CellPoint(const Entity& e) {
    return {static_cast<float>(e.position.x), 0.0f, static_cast<float>(e.position.y)};
}

host::Quat Facing(const Entity& e) {
    return host::AngleAxis(e.Angle(), host::Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

Entity* CellPlacement::entity() {
    // A failed lookup is not remembered, so an Entity added later is still found.
    if (!entity_)
        entity_ = gameObject().GetComponent<Entity>();
    return entity_;
}

void CellPlacement::Snap() {
    if (Entity* e = entity())
        transform().SetLocalPositionAndRotation(CellPoint(*e), Facing(*e));
}

void CellPlacement::LateUpdate() {
    Entity* e = entity();
    if (!e)
        return;
    if (speed <= 0.0f) {
        Snap();
        return;
    }
    // The cap prevents overshoot after a long frame: speed 10 with 0.02 s gives t = 0.2, while 0.5
    // s would give 5 and is held at 1, the cell itself.
    const float t = std::min(1.0f, speed * static_cast<float>(time().deltaTime));
    host::Transform& tr = transform();
    tr.SetLocalPositionAndRotation(host::Lerp(tr.LocalPosition(), CellPoint(*e), t),
                                   host::Slerp(tr.LocalRotation(), Facing(*e), t));
}

float WormTaper::Factor() const {
    const auto* segment = gameObject().GetComponent<Worm>();
    if (!segment)
        return 1.0f;
    const Worm* head = segment->First();
    if (!head || (segment != head && !segment->parent))
        return loose;
    int length = 0, place = 0;
    // Runs to the end of the chain even after finding the segment, because the taper needs the
    // full length.
    for (const Worm* w = head; w; w = w->child) {
        if (w == segment)
            place = length;
        ++length;
    }
    if (place == 0)
        return 1.0f;
    // Short worms taper less, so a head with one body still looks plump.
    const float reach = std::clamp(static_cast<float>(length - 1) / 5.0f, 0.35f, 1.0f);
    const float along = static_cast<float>(place) / static_cast<float>(std::max(1, length - 1));
    // With tail at 0.7 and six segments, reach is 1: place 1 gives 1 - 0.3 * 0.4 = 0.88 and place
    // 5 gives 0.7. With two segments reach is 0.35, and the last one stays at 0.895.
    return 1.0f - (1.0f - tail) * reach * (0.25f + 0.75f * along);
}

void WormTaper::LateUpdate() {
    host::GameObject* m = model.Get();
    if (!m)
        return;
    host::Transform& t = m->transform();
    // A scale other than the one written here was set since the last frame by
    // the motion animation; an unchanged one is still tapered and must not be
    // tapered again.
    if (const host::Vec3 current = t.LocalScale(); !written_ || current != *written_)
        untapered_ = current;
    const float f = Factor();
    written_ = untapered_ * host::Vec3(1.0f, f, f);
    t.SetLocalScale(*written_);
}

void WormSkin::Apply() {
    auto* own = gameObject().GetComponent<host::Renderer>();
    if (!own || !source)
        return;
    if (std::shared_ptr<host::Material> shown = source->SharedMaterial(); own->SharedMaterial() != shown)
        own->SetSharedMaterial(std::move(shown));
}

void EyeTwin::LateUpdate() {
    if (twin)
        transform().SetLocalRotation(twin->LocalRotation());
}

void SelectionMark::Apply() {
    host::GameObject* shown = mark.Get();
    if (!shown)
        return;
    const auto* head = gameObject().GetComponent<Head>();
    const bool selected = head && head->inUsage && !head->destroyed;
    if (shown->ActiveSelf() != selected)
        shown->SetActive(selected);
}

void CounterPips::Apply() {
    const auto* counter = gameObject().GetComponent<PowerCounter>();
    const int32_t taken = counter ? counter->currentCount : 0;
    for (size_t i = 0; i < lit.size(); ++i) {
        if (host::GameObject* pip = lit[i].Get();
            pip && pip->ActiveSelf() != (static_cast<int32_t>(i) < taken))
            pip->SetActive(static_cast<int32_t>(i) < taken);
    }
}

void PowerStateTint::Apply(bool powered) {
    const int value = powered ? 1 : 0;
    if (value == shown_)
        return;
    shown_ = value;
    host::PropertyBlock block;
    block.SetFloat("_Active", powered ? 1.0f : 0.0f);
    // Renderers are gathered at the moment of change, so one added later goes without the block
    // until the power next switches.
    for (host::Renderer* r : gameObject().GetComponentsInChildren<host::Renderer>(true))
        r->SetPropertyBlock(block);
}

void PowerStateTint::LateUpdate() {
    const auto* node = gameObject().GetComponent<PowerTransmitter>();
    Apply(node && node->isPowered);
}

void CellShape::Rebuild() {
    auto* e = gameObject().GetComponent<Entity>();
    auto* holder = gameObject().GetComponentInParent<WorldHolder>(true);
    // Returning here leaves builtFrom_ unchanged, so LateUpdate tries again while the cells still
    // differ from it.
    if (!e || !holder || !target)
        return;
    if (!mesh_)
        mesh_ = std::make_shared<host::Mesh>(gameObject().Name() + " cells");
    // The address is kept to notice a replaced cell set; changing cells in place leaves it equal
    // and triggers no rebuild.
    builtFrom_ = e->cells.get();
    BuildEdgeMesh(holder->world, style.get(), host::Random::Shared(), mesh_, e->Cells(), *e);
    target->SetSharedMesh(mesh_);
}

void CellShape::LateUpdate() {
    if (const auto* e = gameObject().GetComponent<Entity>(); e && e->cells.get() != builtFrom_)
        Rebuild();
}

}  // namespace annelid
