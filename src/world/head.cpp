#include "world/head.h"

#include "world/entity_hooks.h"
#include "world/world.h"

namespace annelid {

void Head::AddToWorld(World& world) {
    for (Worm* w = this; w; w = w->child)
        world.SetEntityPos(*w);
}

void Head::RemoveFromWorld(World& world) {
    for (Worm* w = this; w; w = w->child)
        world.RemoveEntityPos(*w);
}

Worm& Head::GetLastBody() {
    Worm* last = this;
    while (last->child)
        last = last->child;
    return *last;
}

// With the parent at (3, 2) and the tail at (2, 2) this gives (1, 0), from the tail towards its
// parent.
host::Int2 Head::LastBodyDirection() {
    Worm& last = GetLastBody();
    return last.parent ? last.parent->position - last.position : last.direction;
}

void Head::MoveBody() {
    if (child)
        child->UpdateMove(*this);
}

// Starts at the head itself, whereas MoveBody starts at its child.
void Head::MoveBodyBackwards(host::Int2 lastDir) {
    UpdateMoveBackwards(lastDir);
}

Worm* Head::AddBody(Worm& body) {
    return AddBodyBehind(body, GetLastBody());
}

Worm* Head::AddBodyBehind(Worm& body, Worm& last) {
    // Linking the head into itself or a segment out of another chain would make a
    // loop or a fork, and every walk along the chain would then run forever.
    if (&body == this || body.parent)
        return nullptr;
    UpdateLook(body, pickupMaterial);
    body.SetInUse(true);
    last.SetChild(body);
    body.id = last.id + 1;
    return &last;
}

bool Head::AppendBody(Worm& body, host::Int2 originalWormDir) {
    if (body.InUse() || &body == this)
        return false;
    Worm& last = GetLastBody();
    // Read before AddBody, which makes the body the new tail.
    const host::Int2 facing = last.globalDir ? LastBodyDirection() : last.direction;
    if (!AddBody(body))
        return false;
    body.position = last.position;
    // Without a parent the old tail is the head itself, so the caller's direction is used.
    if (!body.globalDir)
        body.direction = last.parent ? facing : originalWormDir;
    for (IHeadEvents* listener : listeners)
        listener->OnBodyPickup();
    return true;
}

void Head::RemoveBody(Worm& body) {
    UpdateLook(body, {});
    if (body.parent)
        body.parent->child = nullptr;
    body.parent = nullptr;
}

void Head::Select() {
    SetHighlight(1.0f);
    // Set before Notify, so subscribers already see the new state.
    inUsage = true;
    Notify(true);
}

void Head::Deselect() {
    inUsage = false;
    SetHighlight(0.0f);
    Notify(false);
}

void Head::Notify(bool selected) {
    for (Worm* w = this; w; w = w->child)
        w->OnSelect.Invoke(selected);
}

void Head::AddHeadListener(IHeadEvents& listener) {
    listeners.push_back(&listener);
}

void Head::SetHighlight(float value) {
    host::GameObject* renderer = headRenderer.Get();
    if (!renderer)
        return;
    for (IRendererProperties* properties : renderer->GetComponents<IRendererProperties>()) {
        properties->SetFloat("_SEL", value);
    }
}

}  // namespace annelid
