/*
 * Shows on a worm segment the look of whatever it is connected to. Start subscribes to the worm's
 * parent event, OnParent turns the connected worm into a material name, and UpdateMaterial
 * resolves that name into a renderer material and a particle colour. The name is stored apart from
 * the material, and a colour reset may be pending as a routine between calls.
 */
#include "meshes/worm_state_style.h"

#include "host/core/game_object.h"
#include "world/head.h"

namespace annelid {

host::Renderer* WormStateStyle::renderer() {
    if (!_renderer && representation)
        _renderer = representation->gameObject().GetComponent<host::Renderer>();
    return _renderer;
}

std::shared_ptr<host::Material> WormStateStyle::CurrentMaterialAsset() {
    host::Renderer* r = renderer();
    return r ? r->SharedMaterial() : nullptr;
}

void WormStateStyle::Start() {
    worm = gameObject().GetComponent<Worm>();
    if (worm)
        parentSubscription_ = worm->OnParent.Add([this](Worm* connected) { OnParent(connected); });
    renderer();
    DirectionalStyle();
}

void WormStateStyle::OnDestroy() {
    if (worm && parentSubscription_ != 0)
        worm->OnParent.Remove(parentSubscription_);
}

void WormStateStyle::DirectionalStyle() {
    if (!representation)
        return;
    // Can be called before Start has filled `worm`, so the segment is then looked up on the
    // object.
    const Worm* segment = worm ? worm : gameObject().GetComponent<Worm>();
    const bool fixedLook = segment && segment->globalDir;
    representation->SetSharedMesh(fixedLook ? undirectionalMesh : directionalMesh);
}

void WormStateStyle::OnParent(Worm* connected) {
    // A head passes on its pickup material and another segment the look it has now, or the empty
    // name if it has none.
    if (!connected) {
        UpdateMaterial({});
    } else if (auto* head = dynamic_cast<Head*>(connected)) {
        UpdateMaterial(head->pickupMaterial);
    } else {
        UpdateMaterial(CurrentLook(*connected).value_or(std::string()));
    }
}

void WormStateStyle::UpdateMaterial(const std::string& material) {
    currentName_ = material;
    std::shared_ptr<host::Material> found;
    if (!material.empty() && materialLibrary)
        found = std::static_pointer_cast<host::Material>(materialLibrary->Find("material", material));
    // A reset still waiting for its physics step would paint over the new colour.
    if (pendingReset_ != 0) {
        StopRoutine(pendingReset_);
        pendingReset_ = 0;
    }
    if (found) {
        const host::Color c = found->GetColor();
        // Particles are drawn brighter than the material: 0.5 becomes 0.65. Nothing clamps here,
        // so 0.9 is passed on as 1.05.
        UpdateParticleColor({c.r + 0.15f, c.g + 0.15f, c.b + 0.15f, c.a + 0.15f});
    } else if (particleSystem && gameObject().ActiveInHierarchy()) {
        pendingReset_ = StartRoutine(ResetParticleColor());
    }
    if (host::Renderer* r = renderer())
        r->SetSharedMaterial(found ? found : defautMaterial);
}

host::Routine WormStateStyle::ResetParticleColor() {
    co_await host::NextFixedStep{};
    // Cleared once the wait is over, so a later UpdateMaterial does not try to stop a routine that
    // has done its work.
    pendingReset_ = 0;
    UpdateParticleColor(defaultColor);
}

void WormStateStyle::UpdateParticleColor(host::Color color) {
    if (particleSystem)
        particleSystem->SetStartColor(color);
}

}  // namespace annelid
