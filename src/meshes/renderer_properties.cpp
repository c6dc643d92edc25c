/*
 * Sets one named float on the renderers of its object and its children, building a single property
 * block and giving it to each.
 */
#include "meshes/renderer_properties.h"

#include "host/core/game_object.h"
#include "host/render/property_block.h"
#include "host/render/renderer.h"

namespace annelid {

void RendererProperties::SetFloat(std::string_view property, float value) {
    host::PropertyBlock block;
    block.SetFloat(property, value);
    for (host::Renderer* r : gameObject().GetComponentsInChildren<host::Renderer>(true))
        r->SetPropertyBlock(block);
}

}  // namespace annelid
