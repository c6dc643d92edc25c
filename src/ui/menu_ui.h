#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/multicast.h"
#include "host/core/registry.h"
#include "tween/tween_container.h"
#include "ui/ui_option_visibility.h"

namespace host {
class Transform;
}

namespace annelid {

class IMenuAudioSource;
class MenuUIOption;

// A menu panel: the rows under `optionList` that are shown in the current
// context, one of them selected. The panel's first child is the frame that
// scales open and shut; a MenuGraphic on the panel itself is the background
// whose alpha fades. Panels start hidden.
class MenuUI : public host::Component {
public:
    std::vector<MenuUIOption*> options;
    int selected = 0;
    UIOptionVisibility visibility = UIOptionVisibility::None;
    host::Transform* optionList = nullptr;
    IMenuAudioSource* asource = nullptr;
    host::Multicast<> onOpen;

    // The option list and the audio source are wired by whoever builds the panel.
    static void Describe(host::ComponentFields<MenuUI>& f) { f.Field("selected", &MenuUI::selected); }

    // Rebuilds `options` from the rows shown in `visibility`, numbering them.
    void SetupMenuUIOptions();
    // Sets the menu up for a new context and selects its first row; nothing for the same context.
    void UpdateViewMode(UIOptionVisibility mode);
    void Enable(bool force);
    void Disable();
    // Moves the selection by `dir` rows, wrapping round at both ends.
    void Increment(int dir, bool force);
    void SetSelected(int id, bool force);
    MenuUIOption* GetSelectedOption() const;
    const std::vector<MenuUIOption*>& GetOptions() const { return options; }

protected:
    void Start() override;

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(options.size()); }
    void CancelAnimations();

    bool opened_ = false;  // enabled before its first frame: it must not hide itself then
    host::Ref<tween::TweenContainer> frameChain_;
    host::Ref<tween::TweenContainer> fadeChain_;
};

}  // namespace annelid
