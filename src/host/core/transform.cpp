/*
 * Maintains the parent and child links of scene objects and converts between local and world
 * placement. A linked transform sits in its parent's child list, or its owner sits in the scene's
 * root list. Local values are the stored truth; the world matrix is a cache rebuilt on demand
 * through the parents. When a transform is dirty, everything below it is dirty too, so each local
 * change or relink must go through MarkWorldDirty.
 */
#include "host/core/transform.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/scene.h"

namespace host {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = owner_->scene().Roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    // An object not in the root list, such as one not yet placed, reports 0.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        // Clamped after the erase, so the index means the final position. Moving A to 5 in [A, B,
        // C] leaves [B, C], clamps to 2 and gives [B, C, A].
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (owner_->placed_) {
        auto& list = owner_->scene().roots_;
        list.erase(std::find(list.begin(), list.end(), owner_));
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, owner_);
    }
    owner_->scene().MarkOrderDirty();
}

void Transform::SetAsLastSibling() {
    // Any index past the end works, since SetSiblingIndex clamps it.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// Leaves the cached matrix as it was and puts the object in no other list; SetParent relies on
// AttachTo to do both.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        parent_ = nullptr;
    } else if (owner_->placed_) {
        auto& list = owner_->scene().roots_;
        auto it = std::find(list.begin(), list.end(), owner_);
        if (it != list.end())
            list.erase(it);
    }
}

// Expects a detached transform, or it would be listed twice. A negative index appends, and one
// past the end is clamped to the end.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    if (parent) {
        auto& list = parent->children_;
        index = index < 0 ? static_cast<int>(list.size()) : std::min(index, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        auto& list = owner_->scene().roots_;
        index = index < 0 ? static_cast<int>(list.size()) : std::min(index, static_cast<int>(list.size()));
        list.insert(list.begin() + index, owner_);
    }
    MarkWorldDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    if (parent && parent->IsChildOf(*this))
        return;  // would make a loop
    if (parent && &parent->owner_->scene() != &owner_->scene())
        return;
    // World values must be read before relinking, because they are computed through parent_.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    DetachFromParent();
    AttachTo(parent, -1);
    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // World scale is the per-axis product up the chain, so a world scale of 2 under a parent
        // scale of 4 needs a local 0.5. Under a zero parent scale the world value is kept as the
        // local one, avoiding a division by zero.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = Vec3(safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                           safeDiv(scale.z, parentScale.z));
        MarkWorldDirty();
    }
    owner_->scene().RefreshActive(*owner_);
    owner_->scene().MarkOrderDirty();
}

void Transform::MarkWorldDirty() {
    if (worldDirty_)
        return;  // everything below is already dirty
    worldDirty_ = true;
    for (Transform* child : children_)
        child->MarkWorldDirty();
}

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    // Clearing the flag gets past the early return in MarkWorldDirty, so the walk always reaches
    // the children. The other local setters do the same.
    worldDirty_ = false;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    worldDirty_ = false;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    worldDirty_ = false;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    worldDirty_ = false;
    MarkWorldDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // The local matrix applies first, then the parent's. With a parent at x = 10 with scale 2
        // and no rotation, a child at local x = 1 lands at 12.
        world_ = parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

Mat4 Transform::WorldToLocalMatrix() const {
    // Needs a non-zero scale on each axis here and in the ancestors, since a zero makes the matrix
    // singular.
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::Position() const {
    // The fourth column of the matrix holds the translation.
    return Vec3(LocalToWorldMatrix()[3]);
}

Quat Transform::Rotation() const {
    // Multiplied up the chain rather than taken from the matrix, which also contains scale.
    // Nothing is cached, so the cost grows with depth.
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    // Solves world = parent * local for local: with both about the same axis, a parent at 30
    // degrees and a target of 90 give 60. Normalizing removes rounding drift.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    // Both conversions depend only on the parent, so neither call disturbs the other's result.
    SetPosition(position);
    SetRotation(rotation);
}

}  // namespace host
