#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/core/registry.h"
#include "persistence/game_global_options.h"

namespace annelid {

// Shows the platform's cursor while it is of use and hides it `timer` seconds
// after it stops being: with the option Visible, once another device than the
// pointer (`tag`) takes over; with Hidden, once the mouse stops moving.
class CursorUpdater : public host::Component {
public:
    // Where the cursor's visibility goes (the window's cursor); tests and the
    // offscreen game leave it empty.
    static inline thread_local std::function<void(bool)> applyCursor;

    std::string tag;
    float timer = 2.0f;
    float _timer = 0.0f;
    bool visible = true;
    host::Vec3 mousePos{0.0f};

    static void Describe(host::ComponentFields<CursorUpdater>& f) {
        f.Field("tag", &CursorUpdater::tag).Field("timer", &CursorUpdater::timer);
    }

    // Visible when no options are loaded.
    CursorDisplayMode cursorDisplayMode() const;
    void OnInput(const std::optional<std::string>& inputTag);
    void UpdateVisibility();
    // What the cursor was last set to.
    bool Shown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCursor(bool show);
    std::optional<host::Vec3> PointerPosition() const;

    bool shown_ = true;
    GameGlobalOptions* options_ = nullptr;
};

}  // namespace annelid
