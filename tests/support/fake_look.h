#pragma once

#include <string>

#include "host/core/component.h"
#include "world/entity_hooks.h"

namespace annelid::testing {

// A worm segment's look that only keeps the material it was last given.
class FakeLook : public host::Component, public IWormLook {
public:
    std::string CurrentMaterial() const override { return material; }
    void UpdateMaterial(const std::string& m) override { material = m; }
    std::string material;
};

}  // namespace annelid::testing
