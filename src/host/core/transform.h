#pragma once

#include <vector>

#include "host/core/math.h"

namespace host {

class GameObject;

// Placement of a scene object relative to its parent, and the ordered list of
// its children. Sibling order is the hierarchy order that every scene-wide
// lookup and update follows.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Transform* Parent() const { return parent_; }
    // With `worldPositionStays` the object keeps its world placement; without,
    // its local values are kept and it moves with the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    Transform& Root();

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    Vec3 LossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Forward() const { return host::Forward(Rotation()); }
    Vec3 Right() const { return host::Right(Rotation()); }
    Vec3 Up() const { return host::Up(Rotation()); }

    Mat4 LocalMatrix() const { return TRS(localPosition_, localRotation_, localScale_); }
    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

private:
    friend class Scene;
    void MarkWorldDirty();
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
};

}  // namespace host
