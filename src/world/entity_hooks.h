#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {
class Transform;
}

namespace annelid {

// Seams through which the rules reach the presentation and destruction parts of
// an entity without depending on them. Each is looked up on the entity's own
// object (the highlight on the head's renderer object); a missing one is skipped.

// The destructible of an entity: the restart snapshot makes it whole again.
class IDestructibleState {
public:
    virtual ~IDestructibleState() = default;
    virtual void Destroyed(bool destroyed) = 0;
};

// The motion animation of a worm segment: glide to a goal, or back to the cell with none.
class IGoalMotion {
public:
    virtual ~IGoalMotion() = default;
    virtual void MoveToGoal(host::Transform* goal) = 0;
};

// The worm style of a segment. Materials are asset names; the empty name is the
// segment's default look.
class IWormLook {
public:
    virtual ~IWormLook() = default;
    virtual std::string CurrentMaterial() const = 0;
    virtual void UpdateMaterial(const std::string& material) = 0;
};

// Per-renderer shader values, as the selection highlight of a head sets them.
class IRendererProperties {
public:
    virtual ~IRendererProperties() = default;
    virtual void SetFloat(std::string_view property, float value) = 0;
};

}  // namespace annelid

namespace annelid {

class Entity;

// Calls through the seams above on the entity's own object; each does nothing
// when the object has no such part.
void MakeWhole(Entity& entity);  // also clears `destroyed` when there is no destructible
void SendToGoal(Entity& entity, host::Transform* goal);
// The material shown, or nothing when the segment has no worm style.
std::optional<std::string> CurrentLook(const Entity& entity);
void UpdateLook(Entity& entity, const std::string& material);

}  // namespace annelid
