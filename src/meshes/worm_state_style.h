#pragma once

#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/field_codec.h"
#include "host/core/registry.h"
#include "host/render/asset_fields.h"
#include "host/render/material.h"
#include "host/render/mesh_filter.h"
#include "host/render/particle_system.h"
#include "host/render/renderer.h"
#include "world/entity_hooks.h"
#include "world/worm.h"

namespace annelid {

// Gives a worm segment the colour of the worm it belongs to, and its turning or
// fixed look. Materials travel as asset names (the rules and the undo snapshot
// keep names); the empty name is the segment's own default look.
class WormStateStyle : public host::Component, public IWormLook {
public:
    // Where material names are looked up; set once when the styles are loaded.
    static inline const host::IAssetResolver* materialLibrary = nullptr;

    std::shared_ptr<host::Mesh> undirectionalMesh;
    std::shared_ptr<host::Material> defautMaterial;
    host::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<host::Mesh> directionalMesh;
    host::ParticleSystem* particleSystem = nullptr;
    host::MeshFilter* representation = nullptr;
    host::Renderer* _renderer = nullptr;
    annelid::Worm* worm = nullptr;

    static void Describe(host::ComponentFields<WormStateStyle>& f) {
        f.Field("undirectionalMesh", &WormStateStyle::undirectionalMesh)
            .Field("defautMaterial", &WormStateStyle::defautMaterial)
            .Field("defaultColor", &WormStateStyle::defaultColor)
            .Field("directionalMesh", &WormStateStyle::directionalMesh)
            .Field("particleSystem", &WormStateStyle::particleSystem)
            .Field("representation", &WormStateStyle::representation);
    }

    // The renderer of `representation`, looked up on first use.
    host::Renderer* renderer();
    std::shared_ptr<host::Material> CurrentMaterialAsset();

    void DirectionalStyle();
    void UpdateStyle() { DirectionalStyle(); }
    void OnParent(Worm* connected);

    std::string CurrentMaterial() const override { return currentName_; }
    // An unknown name shows the default look, but is kept so it travels on along the chain.
    void UpdateMaterial(const std::string& material) override;
    void UpdateParticleColor(host::Color color);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    host::Routine ResetParticleColor();

    std::string currentName_;
    uint64_t parentSubscription_ = 0;
    host::RoutineId pendingReset_ = 0;
};

}  // namespace annelid
