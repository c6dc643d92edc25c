/*
 * Puts the rendering components into the registry the caller passes in, each under a string equal
 * to its class name; a further component type needs its own line here to be registered along with
 * them.
 */
#include "host/render/render_components.h"

#include "host/core/registry.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/mesh_filter.h"
#include "host/render/particle_system.h"
#include "host/render/renderer.h"
#include "host/render/screen_effect.h"

namespace host {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Add<Camera>("Camera");
    registry.Add<Light>("Light");
    registry.Add<ScreenEffect>("ScreenEffect");
    registry.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace host
