#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "host/render/asset_fields.h"
#include "host/render/material.h"

namespace annelid {

// Drives the full-screen cover through its material's "_State": 0 shows the
// picture, 1 covers it.
class CameraTransition : public host::Component {
public:
    std::shared_ptr<host::Material> material;
    float f = 0.0f;

    static void Describe(host::ComponentFields<CameraTransition>& fields) {
        fields.Field("material", &CameraTransition::material);
    }

    void SetTransition(float value);
};

}  // namespace annelid
