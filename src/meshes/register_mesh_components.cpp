#include "meshes/register_mesh_components.h"

#include "meshes/connected_object.h"
#include "meshes/edge_mesh_generator.h"
#include "meshes/look_components.h"
#include "meshes/machine_state_modifier.h"
#include "meshes/mesh_coloration_property.h"
#include "meshes/one_cell_wire.h"
#include "meshes/powerline_generator.h"
#include "meshes/renderer_properties.h"
#include "meshes/vanish_effects.h"
#include "meshes/world_decorations.h"
#include "meshes/worm_state_style.h"

namespace annelid {

void RegisterMeshComponents(host::ComponentRegistry& registry) {
    registry.Add<EdgeMeshGenerator>("EdgeMeshGenerator");
    registry.Add<PowerlineGenerator>("PowerlineGenerator");
    registry.Add<OneCellWireMachine>("OneCellWireMachine");
    registry.Add<OneCellWireWorm>("OneCellWireWorm");
    registry.Add<WormStateStyle>("WormStateStyle");
    registry.Add<MachineStateModifier>("MachineStateModifier");
    registry.Add<MeshColorationProperty>("MeshColorationProperty");
    registry.Add<ConnectedObject>("ConnectedObject");
    registry.Add<WorldDecorations>("WorldDecorations");
    registry.Add<WorldDecoration>("WorldDecoration");
    registry.Add<WorldRenderer>("WorldRenderer");
    registry.Add<RendererProperties>("RendererProperties");
    registry.Add<CellPlacement>("CellPlacement");
    registry.Add<WormTaper>("WormTaper");
    registry.Add<PowerStateTint>("PowerStateTint");
    registry.Add<CellShape>("CellShape");
    registry.Add<SelectionMark>("SelectionMark");
    registry.Add<CounterPips>("CounterPips");
    registry.Add<VanishEffects>("VanishEffects");
}

}  // namespace annelid
