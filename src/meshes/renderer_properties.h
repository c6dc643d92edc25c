#pragma once

#include <string_view>

#include "host/core/component.h"
#include "world/entity_hooks.h"

namespace annelid {

// Lets the rules set per-renderer shader values (a head's "_SEL") on every
// renderer of its object without knowing the drawing layer.
class RendererProperties : public host::Component, public IRendererProperties {
public:
    void SetFloat(std::string_view property, float value) override;
};

}  // namespace annelid
