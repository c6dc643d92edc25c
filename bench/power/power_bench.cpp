#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/core/scene.h"
#include "power/laser_transmission.h"
#include "power/power_manager.h"
#include "power/power_transmitter_pluggable.h"
#include "power/wireless_transmission.h"
#include "power/wireless_transmissions.h"
#include "world/world_holder.h"

namespace {

using annelid::LaserTransmission;
using annelid::MakeCells;
using annelid::PowerMachine;
using annelid::WirelessTransmission;
using host::Int2;

// A generated level: relays on a grid, the first one a source, some of them linked
// on by a laser beam or a wireless link instead of their sockets.
class Network {
public:
    Network(int32_t width, int32_t height)
        : root_(scene_.NewObject("Level")),
          world_(root_.AddComponent<annelid::WorldHolder>().world),
          manager_(scene_.NewObject("Game").AddComponent<annelid::PowerManager>()) {
        world_.SetTerrainDimensions(width, height);
    }
    ~Network() { annelid::WirelessTransmissions::Clear(); }

    PowerMachine& Relay(Int2 at, std::vector<Int2> sockets) {
        host::GameObject& object = scene_.NewObject("relay", &root_.transform());
        auto& entity = object.AddComponent<annelid::Machine>();
        entity.position = at;
        entity.globalDir = true;
        entity.cells = MakeCells({{0, 0}});
        auto& node = object.AddComponent<PowerMachine>();
        node.sockets = MakeCells(std::move(sockets));
        node.source = MakeCells({{0, 0}});
        node.isSource = count_++ == 0;
        world_.AddEntity(entity);
        return node;
    }
    void AddLaser(PowerMachine& node, std::vector<Int2> directions) {
        node.gameObject().AddComponent<LaserTransmission>().directions = std::move(directions);
    }
    void AddWireless(PowerMachine& node, int32_t distance) {
        auto& link = node.gameObject().AddComponent<WirelessTransmission>();
        link.distance = distance;
        wireless_.push_back(&link);
    }
    annelid::PowerManager& Start() {
        annelid::WirelessTransmissions::Set(wireless_);
        scene_.Step(0.0);
        manager_.Setup(root_);
        return manager_;
    }
    int count() const { return count_; }

private:
    host::Scene scene_;
    host::GameObject& root_;
    annelid::World& world_;
    annelid::PowerManager& manager_;
    std::vector<WirelessTransmission*> wireless_;
    int count_ = 0;
};

const std::vector<Int2> kAllSides = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Every relay joined to its four neighbours; every 7th also beams all four ways and
// every 11th has a wireless link.
void BuildGrid(Network& net, int n, int32_t side) {
    for (int i = 0; i < n; ++i) {
        PowerMachine& node = net.Relay({1 + i % side, 1 + i / side}, kAllSides);
        if (i % 7 == 3)
            net.AddLaser(node, kAllSides);
        if (i % 11 == 5)
            net.AddWireless(node, 3);
    }
}

enum class Hop { Socket, Laser, Wireless };
struct Step {
    Int2 at;
    Hop hop;  // how this node passes power to the next
};

// One path snaking along the odd rows, turning through one cell of the even row
// between them. In a row, every 9th hop crosses a free cell on a laser beam and
// every 23rd crosses two free cells on a wireless link; the rest go socket to socket.
std::vector<Step> ChainPath(int n, int32_t width) {
    std::vector<Step> path;
    Int2 at{1, 1};
    int32_t dx = 1;
    for (int i = 0; i < n; ++i) {
        if (at.y % 2 == 0) {
            path.push_back({at, Hop::Socket});
            at.y += 1;
            dx = -dx;
            continue;
        }
        const Hop hop = i % 23 == 11 ? Hop::Wireless : i % 9 == 4 ? Hop::Laser : Hop::Socket;
        const int32_t next = at.x + dx * (hop == Hop::Wireless ? 3 : hop == Hop::Laser ? 2 : 1);
        if (next >= 1 && next <= width) {
            path.push_back({at, hop});
            at.x = next;
        } else {
            path.push_back({at, Hop::Socket});
            at.y += 1;
        }
    }
    return path;
}

int32_t Sign(int32_t v) {
    return (v > 0) - (v < 0);
}

void BuildChain(Network& net, const std::vector<Step>& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        std::vector<Int2> sockets;
        if (i > 0 && path[i - 1].hop == Hop::Socket)
            sockets.push_back(path[i - 1].at - path[i].at);
        if (i + 1 < path.size() && path[i].hop == Hop::Socket)
            sockets.push_back(path[i + 1].at - path[i].at);
        PowerMachine& node = net.Relay(path[i].at, std::move(sockets));
        if (i > 0 && path[i - 1].hop == Hop::Wireless)
            net.AddWireless(node, 4);
        if (i + 1 == path.size())
            continue;
        const Int2 d = path[i + 1].at - path[i].at;
        if (path[i].hop == Hop::Laser)
            net.AddLaser(node, {{Sign(d.x), Sign(d.y)}});
        if (path[i].hop == Hop::Wireless)
            net.AddWireless(node, 4);
    }
}

// One whole evaluation of a move: every node reset, the network propagated from the
// source, every reached node powered.
void Evaluate(benchmark::State& state, annelid::PowerManager& manager, int nodes) {
    int reached = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.UpdateSignals(true));
        reached = static_cast<int>(manager.LastReached().Size());
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    state.counters["nodes"] = nodes;
    state.counters["reached"] = reached;
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UpdateSignalsGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    Network net(side + 2, (n + side - 1) / side + 2);
    BuildGrid(net, n, side);
    Evaluate(state, net.Start(), net.count());
}

void BM_UpdateSignalsChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int32_t width = 100;
    const std::vector<Step> path = ChainPath(n, width);
    Network net(width + 2, path.back().at.y + 2);
    BuildChain(net, path);
    Evaluate(state, net.Start(), net.count());
}

}  // namespace

BENCHMARK(BM_UpdateSignalsGrid)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateSignalsChain)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
