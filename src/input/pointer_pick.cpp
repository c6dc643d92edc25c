/*
 * Turns the current pointer, finger before mouse, into a screen pixel and hands that pixel to the
 * caller's picker.
 */
#include "input/pointer_pick.h"

#include "host/input/input_service.h"

namespace annelid {

std::optional<host::Vec2> PointerPosition(const host::Scene& scene) {
    const host::InputService* service = host::InputService::Find(scene);
    if (!service)
        return std::nullopt;
    const host::InputState& in = service->state();
    if (!in.Touches().empty())
        return in.Touches().front().position;
    return in.MousePosition();
}

host::GameObject* PickAtPointer(const host::Scene& scene, const ScenePicker& picker) {
    // An empty std::function throws when it is called, so it is ruled out before the pointer is
    // read.
    if (!picker)
        return nullptr;
    std::optional<host::Vec2> pointer = PointerPosition(scene);
    return pointer ? picker(*pointer) : nullptr;
}

}  // namespace annelid
