#include "ui/cursor_updater.h"

#include "host/core/scene.h"
#include "host/input/input_service.h"
#include "input/global_input.h"
#include "ui/menu_ui_option.h"

namespace annelid {

CursorDisplayMode CursorUpdater::cursorDisplayMode() const {
    return GameGlobalOptions::instance ? GameGlobalOptions::instance->cursor : CursorDisplayMode::Visible;
}

void CursorUpdater::Start() {
    GlobalInput::OnInputInteracted.Add(this, [this](const std::optional<std::string>& t) { OnInput(t); });
    options_ = GameGlobalOptions::instance;
    if (options_)
        options_->OnOptionUpdate.Add(this, [this] { UpdateVisibility(); });
}

void CursorUpdater::OnDestroy() {
    GlobalInput::OnInputInteracted.Remove(this);
    // The options may have gone first; only the ones still alive are told.
    if (options_ && GameGlobalOptions::instance == options_)
        options_->OnOptionUpdate.Remove(this);
}

void CursorUpdater::UpdateVisibility() {
    OnInput(GlobalInput::InputTag);
}

void CursorUpdater::OnInput(const std::optional<std::string>& inputTag) {
    if (cursorDisplayMode() == CursorDisplayMode::Hidden) {
        visible = false;
        _timer = timer;
        return;
    }
    visible = inputTag == tag;
    _timer = visible ? 0.0f : timer;
}

void CursorUpdater::Update() {
    if (_timer >= 0.0f)
        _timer -= static_cast<float>(time().deltaTime);
    if (_timer < 0.0f)
        SetCursor(visible);
    if (std::optional<host::Vec3> pointer = PointerPosition(); pointer && *pointer != mousePos) {
        SetCursor(true);
        _timer = timer;
        mousePos = *pointer;
    }
}

void CursorUpdater::SetCursor(bool show) {
    shown_ = show;
    // Hovering a row selects it only while the player can see the cursor.
    MenuUIOption::cursorVisible = show;
    if (applyCursor)
        applyCursor(show);
}

std::optional<host::Vec3> CursorUpdater::PointerPosition() const {
    const host::InputService* service = host::InputService::Find(scene());
    if (!service)
        return std::nullopt;
    const host::Vec2 p = service->state().MousePosition();
    return host::Vec3(p.x, p.y, 0.0f);
}

}  // namespace annelid
