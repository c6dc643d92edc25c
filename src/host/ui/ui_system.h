#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/core/life.h"
#include "host/render/overlay.h"
#include "host/ui/glyph_atlas.h"
#include "host/ui/ui_pointer.h"
#include "host/ui/ui_widget.h"

namespace host {

class GameObject;
class InputState;
class Scene;
class UiCanvas;

// The screen's widgets: lays out and draws every active canvas of a scene into
// one overlay list, and routes the mouse and touches to what is under them.
// Hit-testing uses the boxes of the last Build, so the pointer acts on what
// the player saw. A steady screen builds without allocating.
class UiSystem {
public:
    static constexpr int kMaxPointers = 11;  // the mouse and ten touches

    explicit UiSystem(FontLibrary& fonts);

    GlyphAtlas& Atlas() { return atlas_; }
    FontLibrary& Fonts() { return atlas_.Fonts(); }

    const OverlayList& Build(const Scene& scene, int width, int height);
    const OverlayList& Overlay() const { return overlay_; }

    // Raycast targets under the pixel (top-left origin), topmost first.
    void RaycastAll(Vec2 pixel, std::vector<UiWidget*>& hits) const;
    UiWidget* Raycast(Vec2 pixel) const;

    void PointerMove(int64_t pointerId, Vec2 pixel);
    void PointerDown(int64_t pointerId, Vec2 pixel);
    void PointerUp(int64_t pointerId, Vec2 pixel);
    // A touch taken away by the system: up without a click.
    void PointerCancel(int64_t pointerId);
    // This frame's mouse (primary button) and touches, turned from the
    // input's bottom-left origin to the screen's top-left.
    void FeedInput(const InputState& input, int screenHeight);
    // Whether the pointer is over a raycast target now.
    bool PointerOverUi(int64_t pointerId) const;

private:
    struct Pointer {
        int64_t id = 0;
        bool live = false;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Ref<GameObject> hovered;
        Ref<GameObject> pressed;  // the object that took the down
    };
    void VisitObject(GameObject& object, const UiBox& parent, UiPainter& painter);
    Pointer* Find(int64_t pointerId);
    Pointer* FindOrAdd(int64_t pointerId);
    GameObject* HitObject(Vec2 pixel) const;
    void Hover(Pointer& pointer, GameObject* target);

    GlyphAtlas atlas_;
    OverlayList overlay_;
    std::vector<UiCanvas*> canvases_;
    std::vector<Ref<UiWidget>> drawn_;  // drawing order, for hit-testing from the top
    std::array<Pointer, kMaxPointers> pointers_{};
};

}  // namespace host
