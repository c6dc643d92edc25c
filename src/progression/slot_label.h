#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/registry.h"

namespace annelid {

// The text a slot's label shows on the world map; the map's presentation draws it.
class SlotLabel : public host::Component {
public:
    std::string text;

    static void Describe(host::ComponentFields<SlotLabel>& f) { f.Field("text", &SlotLabel::text); }
};

}  // namespace annelid
