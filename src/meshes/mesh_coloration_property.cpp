/*
 * Puts one colour into a property block and hands that block to each non-null renderer listed.
 */
#include "meshes/mesh_coloration_property.h"

#include "host/render/property_block.h"

namespace annelid {

void MeshColorationProperty::UpdateColor() {
    host::PropertyBlock block;
    block.SetColor("_Color", color);
    for (host::Renderer* r : renderers) {
        if (r)
            r->SetPropertyBlock(block);
    }
}

}  // namespace annelid
