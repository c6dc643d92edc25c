#pragma once

namespace host {

class ComponentRegistry;

// MeshFilter, MeshRenderer, SkinnedMeshRenderer, Camera, Light, ScreenEffect and ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace host
