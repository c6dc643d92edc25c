#pragma once

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/int2.h"
#include "host/core/life.h"
#include "host/core/registry.h"

namespace annelid {

// Stretches a connector bar between two cells of its object's frame.
class ConnectedObject : public host::Component {
public:
    host::Ref<host::GameObject> connector;

    static void Describe(host::ComponentFields<ConnectedObject>& f) {
        f.Field("connector", &ConnectedObject::connector);
    }

    void UpdateConnector(host::Int2 pos1, host::Int2 pos2);
};

}  // namespace annelid
