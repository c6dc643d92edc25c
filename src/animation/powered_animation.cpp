/*
 * Gathers the renderers to light once, in OnStart, then writes the node's state to them on each
 * OnPowered call; renderers added later are not picked up.
 */
#include "animation/powered_animation.h"

#include <algorithm>

#include "host/render/property_block.h"

namespace annelid {

void PoweredAnimation::OnStart() {
    targets.clear();
    // Inactive looks are included: one shown later must already show the state.
    if (target) {
        for (host::Renderer* renderer : target->GetComponentsInChildren<host::Renderer>(true))
            targets.emplace_back(renderer);
    }
    if (host::Renderer* own = gameObject().GetComponent<host::Renderer>()) {
        // This object's own renderer may already be among those found under `target`, so it is
        // added only if absent.
        if (std::find(targets.begin(), targets.end(), host::Ref<host::Renderer>(own)) == targets.end())
            targets.emplace_back(own);
    }
}

void PoweredAnimation::OnPowered(bool state) {
    host::PropertyBlock block;
    block.SetFloat("_Active", state ? 1.0f : 0.0f);
    for (const host::Ref<host::Renderer>& renderer : targets) {
        if (renderer)
            renderer->SetPropertyBlock(block);
    }
}

}  // namespace annelid
