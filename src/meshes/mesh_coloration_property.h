#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/core/registry.h"
#include "host/render/renderer.h"

namespace annelid {

// Tints a group of renderers with one "_Color" without touching their materials.
class MeshColorationProperty : public host::Component {
public:
    host::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<host::Renderer*> renderers;

    static void Describe(host::ComponentFields<MeshColorationProperty>& f) {
        f.Field("color", &MeshColorationProperty::color)
            .Field("renderers", &MeshColorationProperty::renderers);
    }

    void UpdateColor();

protected:
    void Start() override { UpdateColor(); }
};

}  // namespace annelid
