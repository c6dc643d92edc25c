/*
 * Keeps the two-way links of a worm chain in step and moves its segments one cell, either after
 * the head or back past the tail.
 */
#include "world/worm.h"

namespace annelid {

void Worm::Destroy() {
    Entity::Destroy();
    if (child) {
        child->parent = nullptr;
        child = nullptr;
    }
    if (parent) {
        parent->child = nullptr;
        parent = nullptr;
    }
}

void Worm::UpdateMove(Worm& parentPos) {
    if (child)
        child->UpdateMove(*this);
    if (!globalDir && parentPos.position != position)
        direction = parentPos.position - position;
    position = parentPos.position;
}

void Worm::UpdateMoveBackwards(host::Int2 dir) {
    // Each segment backs into its child's cell, so that cell must be read before the recursive
    // call moves the child. A childless segment at (3,2) with dir (1,0) goes to (2,2).
    const host::Int2 newPosition = child ? child->position : position - dir;
    if (!globalDir)
        direction = child ? position - child->position : dir;
    position = newPosition;
    if (child)
        child->UpdateMoveBackwards(dir);
}

void Worm::SetChild(Worm& newChild) {
    child = &newChild;
    newChild.parent = this;
    newChild.SetFirst(First());
    newChild.OnParent.Invoke(First());
}

void Worm::SetParent(Worm& newParent) {
    parent = &newParent;
    SetFirst(newParent.First());
    OnParent.Invoke(First());
    newParent.child = this;
}

void Worm::RemoveChild() {
    if (!child)
        return;
    child->parent = nullptr;
    child = nullptr;
}

void Worm::RemoveParent() {
    if (!parent)
        return;
    OnParent.Invoke(nullptr);
    parent->child = nullptr;
    parent = nullptr;
}

}  // namespace annelid
