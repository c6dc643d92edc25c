#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "host/render/asset_fields.h"
#include "host/render/mesh_filter.h"

namespace annelid {

// Shows whether a machine can be shoved, can be destroyed and is a power source,
// and hands the first two roles to the machine's controller.
class MachineStateModifier : public host::Component {
public:
    bool destructible = false;
    bool pushable = false;
    host::Ref<host::GameObject> fixedRepresentation;
    host::MeshFilter* baseMesh = nullptr;
    std::shared_ptr<host::Mesh> destructibleMesh;
    std::shared_ptr<host::Mesh> normalMesh;
    host::MeshFilter* iconMesh = nullptr;
    // Not a source, a source, an inverted source.
    std::vector<std::shared_ptr<host::Mesh>> poweredIcon;

    static void Describe(host::ComponentFields<MachineStateModifier>& f) {
        f.Field("destructible", &MachineStateModifier::destructible)
            .Field("pushable", &MachineStateModifier::pushable)
            .Field("fixedRepresentation", &MachineStateModifier::fixedRepresentation)
            .Field("baseMesh", &MachineStateModifier::baseMesh)
            .Field("destructibleMesh", &MachineStateModifier::destructibleMesh)
            .Field("normalMesh", &MachineStateModifier::normalMesh)
            .Field("iconMesh", &MachineStateModifier::iconMesh)
            .Field("poweredIcon", &MachineStateModifier::poweredIcon);
    }

    void UpdateState();
    void CheckSource();
    void CheckPushable();
    void CheckDestructible();

protected:
    void Start() override { UpdateState(); }
};

}  // namespace annelid
