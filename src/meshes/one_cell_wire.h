#pragma once

#include <memory>
#include <span>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/int2.h"
#include "host/core/life.h"
#include "host/core/random.h"
#include "host/core/registry.h"
#include "host/render/mesh_filter.h"
#include "meshes/edge_style.h"
#include "power/power_transmitter.h"

namespace annelid {

// The wire decoration of a one-cell node: arms toward the cells it connects to.
class OneCellWire : public host::Component {
public:
    virtual void UpdateWire() = 0;
};

// A machine's wires: an arm object per direction and a base plate shown when
// the machine joins the power grid.
class OneCellWireMachine : public OneCellWire {
public:
    host::Ref<host::GameObject> up;
    host::Ref<host::GameObject> down;
    host::Ref<host::GameObject> left;
    host::Ref<host::GameObject> right;
    host::Ref<host::GameObject> bottom;
    PowerTransmitter* transmitter = nullptr;

    static void Describe(host::ComponentFields<OneCellWireMachine>& f) {
        f.Field("up", &OneCellWireMachine::up)
            .Field("down", &OneCellWireMachine::down)
            .Field("left", &OneCellWireMachine::left)
            .Field("right", &OneCellWireMachine::right)
            .Field("bottom", &OneCellWireMachine::bottom)
            .Field("transmitter", &OneCellWireMachine::transmitter);
    }

    void UpdateWire() override;
    void SetMesh(std::span<const host::Int2> cells, bool gridConnection);
};

// A worm segment's wire: one edge piece chosen and turned by the segment's sockets.
class OneCellWireWorm : public OneCellWire {
public:
    std::shared_ptr<EdgeStyle> style;
    host::MeshFilter* target = nullptr;
    PowerTransmitter* transmitter = nullptr;

    static void Describe(host::ComponentFields<OneCellWireWorm>& f) {
        f.Field("style", &OneCellWireWorm::style)
            .Field("target", &OneCellWireWorm::target)
            .Field("transmitter", &OneCellWireWorm::transmitter);
    }

    void SetRandom(host::Random& random) { random_ = &random; }
    void UpdateWire() override;
    void SetMesh(std::span<const host::Int2> cells);

private:
    host::Random* random_ = nullptr;
};

}  // namespace annelid
