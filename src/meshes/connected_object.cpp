/*
 * Centres, stretches and turns the connector bar to span two cells, doing nothing when the
 * reference is empty.
 */
#include "meshes/connected_object.h"

#include <cmath>

namespace annelid {

void ConnectedObject::UpdateConnector(host::Int2 pos1, host::Int2 pos2) {
    host::GameObject* bar = connector.Get();
    if (!bar)
        return;
    const host::Vec2 d(static_cast<float>(pos2.x - pos1.x), static_cast<float>(pos2.y - pos1.y));
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    host::Transform& t = bar->transform();
    t.SetLocalPosition(host::Vec3((pos1.x + pos2.x) * 0.5f, 0.0f, (pos1.y + pos2.y) * 0.5f));
    // Half the length, for a bar two units long: (0, 0) to (3, 4) gives 2.5.
    t.SetLocalScale(host::Vec3(1.0f, length * 0.5f, 1.0f));
    t.SetLocalEulerAngles(host::Vec3(-90.0f, std::atan2(d.x, d.y) * 57.29578f, 0.0f));
}

}  // namespace annelid
