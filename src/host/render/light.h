#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/core/registry.h"

namespace host {

// A directional light shining along its object's +z axis. The renderer uses
// the first active one in the scene; it alone casts shadows.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 0.8f;
    bool shadows = true;

    static void Describe(ComponentFields<Light>& f) {
        f.Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("shadows", &Light::shadows);
    }
};

}  // namespace host
