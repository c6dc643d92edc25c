/*
 * Turns a power transmitter's sockets into visible wiring. UpdateWire reads the transmitter and
 * passes its cells to SetMesh, or leaves the look alone when there is no transmitter. The machine
 * form switches an object per direction, while the worm form shows a single edge piece and rotates
 * it to fit.
 */
#include "meshes/one_cell_wire.h"

#include <algorithm>

#include "host/core/ordered.h"
#include "meshes/edge_mesh_generator.h"

namespace annelid {

namespace {

bool Has(std::span<const host::Int2> cells, host::Int2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void Show(const host::Ref<host::GameObject>& object, bool active) {
    if (host::GameObject* go = object.Get())
        go->SetActive(active);
}

}  // namespace

void OneCellWireMachine::UpdateWire() {
    if (transmitter)
        SetMesh(CellsOf(transmitter->sockets), transmitter->powerGrid || transmitter->poweredByGrid);
}

void OneCellWireMachine::SetMesh(std::span<const host::Int2> cells, bool gridConnection) {
    Show(up, Has(cells, host::Int2::Up()));
    Show(down, Has(cells, host::Int2::Down()));
    Show(left, Has(cells, host::Int2::Left()));
    Show(right, Has(cells, host::Int2::Right()));
    Show(bottom, gridConnection);
}

void OneCellWireWorm::UpdateWire() {
    if (transmitter)
        SetMesh(CellsOf(transmitter->sockets));
}

void OneCellWireWorm::SetMesh(std::span<const host::Int2> cells) {
    if (!style || !target)
        return;
    host::OrderedSet<host::Int2> set;
    for (host::Int2 c : cells)
        set.Add(c);
    int32_t shifts = 0;
    // The sockets act as neighbours of cell zero. The returned shape picks the list of pieces, and
    // the shift count picks the turn.
    const int32_t shape =
        EdgeMeshGenerator::ShiftSides(EdgeMeshGenerator::GetNeigh(set, host::Int2::Zero()), shifts);
    host::Random& random = random_ ? *random_ : host::Random::Shared();
    target->SetSharedMesh(PickRandom(EdgePieces(*style, shape), random));
    // The turn is added to the style's own rotation; a shift of 4 wraps to entry 0.
    target->transform().SetLocalEulerAngles(
        style->rotation +
        host::Vec3(0.0f, EdgeMeshGenerator::pieceShiftsToRotation[static_cast<size_t>(shifts % 4)], 0.0f));
}

}  // namespace annelid
