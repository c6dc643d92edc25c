#include "host/ui/ui_system.h"

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/input/input_state.h"
#include "host/ui/ui_canvas.h"

namespace host {

namespace {

GameObject* ParentOf(GameObject* object) {
    Transform* parent = object->transform().Parent();
    return parent ? &parent->gameObject() : nullptr;
}

bool IsSelfOrAncestor(GameObject* candidate, GameObject* of) {
    for (GameObject* o = of; o; o = ParentOf(o)) {
        if (o == candidate)
            return true;
    }
    return false;
}

// Calls `call` on every enabled pointer handler of the object; false when it has none.
template <class F>
bool SendTo(GameObject& object, F&& call) {
    bool any = false;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed() || !component->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<IPointerHandler*>(component)) {
            any = true;
            call(*handler);
        }
    }
    return any;
}

// The nearest object from `start` up that has a handler, after calling them.
template <class F>
GameObject* Bubble(GameObject* start, F&& call) {
    for (GameObject* o = start; o; o = ParentOf(o)) {
        if (SendTo(*o, call))
            return o;
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(FontLibrary& fonts) : atlas_(fonts) {
    canvases_.reserve(8);
    drawn_.reserve(256);
}

const OverlayList& UiSystem::Build(const Scene& scene, int width, int height) {
    overlay_.Clear();
    drawn_.clear();
    canvases_.clear();
    scene.VisitAll(false, [&](const GameObject& object) {
        if (auto* canvas = object.GetComponent<UiCanvas>(); canvas && canvas->IsActiveAndEnabled())
            canvases_.push_back(canvas);
        return true;
    });
    // Insertion sort: stable, and no buffer for a handful of canvases.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    }
    UiPainter painter(overlay_, atlas_);
    for (UiCanvas* canvas : canvases_) {
        const float scale = canvas->ScaleFor(width, height);
        const UiBox screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), scale, scale};
        VisitObject(canvas->gameObject(), screen, painter);
    }
    return overlay_;
}

void UiSystem::VisitObject(GameObject& object, const UiBox& parent, UiPainter& painter) {
    if (!object.ActiveInHierarchy())
        return;
    const UiRect* rect = object.GetComponent<UiRect>();
    const bool canvasRoot = object.GetComponent<UiCanvas>() != nullptr;
    const UiBox box = rect && !canvasRoot ? rect->Resolve(parent) : parent;
    for (const auto& component : object.Components()) {
        auto* widget = dynamic_cast<UiWidget*>(component.get());
        if (!widget || widget->IsDestroyed() || !widget->IsActiveAndEnabled())
            continue;
        widget->box_ = box;
        widget->Draw(painter);
        drawn_.push_back(widget);
    }
    for (Transform* child : object.transform().Children()) {
        GameObject& childObject = child->gameObject();
        if (childObject.GetComponent<UiCanvas>())
            continue;  // a canvas of its own draws in its own turn
        VisitObject(childObject, box, painter);
    }
}

void UiSystem::RaycastAll(Vec2 pixel, std::vector<UiWidget*>& hits) const {
    hits.clear();
    for (size_t i = drawn_.size(); i-- > 0;) {
        UiWidget* widget = drawn_[i].Get();
        if (widget && widget->raycastTarget && widget->IsActiveAndEnabled() && widget->Box().Contains(pixel))
            hits.push_back(widget);
    }
}

UiWidget* UiSystem::Raycast(Vec2 pixel) const {
    for (size_t i = drawn_.size(); i-- > 0;) {
        UiWidget* widget = drawn_[i].Get();
        if (widget && widget->raycastTarget && widget->IsActiveAndEnabled() && widget->Box().Contains(pixel))
            return widget;
    }
    return nullptr;
}

GameObject* UiSystem::HitObject(Vec2 pixel) const {
    UiWidget* widget = Raycast(pixel);
    return widget ? &widget->gameObject() : nullptr;
}

UiSystem::Pointer* UiSystem::Find(int64_t pointerId) {
    for (Pointer& p : pointers_) {
        if (p.live && p.id == pointerId)
            return &p;
    }
    return nullptr;
}

UiSystem::Pointer* UiSystem::FindOrAdd(int64_t pointerId) {
    if (Pointer* p = Find(pointerId))
        return p;
    for (Pointer& p : pointers_) {
        if (!p.live) {
            p = Pointer{};
            p.id = pointerId;
            p.live = true;
            return &p;
        }
    }
    return nullptr;  // more fingers than slots: the extra ones are ignored
}

void UiSystem::Hover(Pointer& pointer, GameObject* target) {
    GameObject* old = pointer.hovered.Get();
    if (old == target)
        return;
    const PointerEvent event{pointer.id, pointer.position, pointer.pressPosition};
    pointer.hovered = Ref<GameObject>(target);
    for (GameObject* o = old; o; o = ParentOf(o)) {
        if (!IsSelfOrAncestor(o, target))
            SendTo(*o, [&](IPointerHandler& h) { h.OnPointerExit(event); });
    }
    for (GameObject* o = target; o; o = ParentOf(o)) {
        if (!IsSelfOrAncestor(o, old))
            SendTo(*o, [&](IPointerHandler& h) { h.OnPointerEnter(event); });
    }
}

void UiSystem::PointerMove(int64_t pointerId, Vec2 pixel) {
    Pointer* pointer = FindOrAdd(pointerId);
    if (!pointer)
        return;
    pointer->position = pixel;
    Hover(*pointer, HitObject(pixel));
    if (GameObject* pressed = pointer->pressed.Get()) {
        const PointerEvent event{pointerId, pixel, pointer->pressPosition};
        SendTo(*pressed, [&](IPointerHandler& h) { h.OnDrag(event); });
    }
}

void UiSystem::PointerDown(int64_t pointerId, Vec2 pixel) {
    Pointer* pointer = FindOrAdd(pointerId);
    if (!pointer)
        return;
    pointer->position = pointer->pressPosition = pixel;
    GameObject* hit = HitObject(pixel);
    Hover(*pointer, hit);
    const PointerEvent event{pointerId, pixel, pixel};
    pointer->pressed = Ref<GameObject>(Bubble(hit, [&](IPointerHandler& h) { h.OnPointerDown(event); }));
}

void UiSystem::PointerUp(int64_t pointerId, Vec2 pixel) {
    Pointer* pointer = Find(pointerId);
    if (!pointer)
        return;
    pointer->position = pixel;
    GameObject* hit = HitObject(pixel);
    const PointerEvent event{pointerId, pixel, pointer->pressPosition};
    if (GameObject* pressed = pointer->pressed.Get()) {
        pointer->pressed = Ref<GameObject>();
        SendTo(*pressed, [&](IPointerHandler& h) { h.OnPointerUp(event); });
        if (hit && IsSelfOrAncestor(pressed, hit))
            SendTo(*pressed, [&](IPointerHandler& h) { h.OnPointerClick(event); });
    }
    if (pointerId == kMousePointer) {
        Hover(*pointer, hit);
    } else {
        Hover(*pointer, nullptr);  // a lifted finger hovers over nothing
        pointer->live = false;
    }
}

void UiSystem::PointerCancel(int64_t pointerId) {
    Pointer* pointer = Find(pointerId);
    if (!pointer)
        return;
    const PointerEvent event{pointerId, pointer->position, pointer->pressPosition};
    if (GameObject* pressed = pointer->pressed.Get()) {
        pointer->pressed = Ref<GameObject>();
        SendTo(*pressed, [&](IPointerHandler& h) { h.OnPointerUp(event); });
    }
    Hover(*pointer, nullptr);
    if (pointerId != kMousePointer)
        pointer->live = false;
}

void UiSystem::FeedInput(const InputState& input, int screenHeight) {
    const auto flip = [&](Vec2 p) { return Vec2(p.x, static_cast<float>(screenHeight) - p.y); };
    const Vec2 mouse = flip(input.MousePosition());
    Pointer* mousePointer = Find(kMousePointer);
    if (!mousePointer || mousePointer->position != mouse)
        PointerMove(kMousePointer, mouse);
    if (input.GetMouseButtonDown(kMousePrimary))
        PointerDown(kMousePointer, mouse);
    if (input.GetMouseButtonUp(kMousePrimary))
        PointerUp(kMousePointer, mouse);
    for (const Touch& touch : input.Touches()) {
        const Vec2 p = flip(touch.position);
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.id, p);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.id, p);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(touch.id, p);
                break;
            case TouchPhase::Canceled:
                PointerCancel(touch.id);
                break;
        }
    }
}

bool UiSystem::PointerOverUi(int64_t pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.live && p.id == pointerId)
            return p.hovered.Alive();
    }
    return false;
}

}  // namespace host
