#include "ui/ui_screen_components.h"

#include "annelid_version.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_canvas.h"
#include "host/ui/ui_text.h"

namespace annelid {

void UIPlatformDestroyer::Awake() {
    scene().Destroy(gameObject());
}

void DevOption::Awake() {
    scene().Destroy(gameObject());
}

void UIUnfocusButton::Start() {
    if (host::UiButton* button = gameObject().GetComponent<host::UiButton>())
        button->onClick.Add(this, [] { UIFocus::selected = {}; });
}

void UIUnfocusButton::OnDestroy() {
    if (host::UiButton* button = gameObject().GetComponent<host::UiButton>())
        button->onClick.Remove(this);
}

void UIVersion::Start() {
    versionLabel = gameObject().GetComponent<host::UiText>();
    if (versionLabel)
        versionLabel->SetText(kVersion);
    if (previewLabel && !platformName.empty())
        previewLabel->SetText(previewLabel->Text() + " " + platformName);
}

void PlatformHelper::Start() {
    if (scaler)
        scaler->scaleMode = host::CanvasScaleMode::Shrink;
}

}  // namespace annelid
