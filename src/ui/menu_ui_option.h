#pragma once

#include <functional>
#include <memory>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "ui/menu_ui_animation.h"
#include "ui/menu_ui_audio.h"
#include "ui/ui_option_visibility.h"

namespace annelid {

// One row of a menu that the player can select and activate. The row's first
// child is the part that pops when it is selected or activated. Its menu
// numbers it and hands it `onSelect` and `menuAudioPlayer` when it sets the
// menu up; the selector calls UpdateInput on the selected row every frame.
class MenuUIOption : public host::Component {
public:
    UIOptionVisibility visibility = UIOptionVisibility::None;
    const MenuUIAudioEntry* audioEntry = nullptr;      // authored, shared
    std::shared_ptr<const MenuUIAnimation> animation;  // authored, optional
    int id = 0;
    std::function<void(MenuUIOption&)> onSelect;
    std::function<IMenuAudioSource*()> menuAudioPlayer;

    // Shows the row as selected; plays the select sound unless `force`.
    void Select(bool force);
    void Deselect();
    // Pops the row, plays the action sound, then does what the row is for.
    void Action();

    // The pointer crossing the row (MenuPointer sends these). Entering selects
    // the row while the platform cursor is shown.
    virtual void OnPointerEnter();
    virtual void OnPointerExit() {}
    // The selected row's frame of input.
    virtual void UpdateInput() {}

    template <class T>
    static void DescribeOption(host::ComponentFields<T>& f) {
        f.template Field<UIOptionVisibility>("visibility", &T::visibility);
    }
    static void Describe(host::ComponentFields<MenuUIOption>& f) { DescribeOption(f); }

    // Whether the platform shows a cursor; hovering selects only then.
    static inline thread_local bool cursorVisible = true;

protected:
    void Awake() override { Deselect(); }

    virtual void OnAction() {}
    virtual void OnDeselected() {}

    void Pop();
    void PlaySound(const AudioEntry& entry);
};

// A row that is not an option (a heading, a separator), shown in its contexts only.
class MenuUIVisibility : public host::Component {
public:
    UIOptionVisibility visibility = UIOptionVisibility::None;

    static void Describe(host::ComponentFields<MenuUIVisibility>& f) {
        f.Field("visibility", &MenuUIVisibility::visibility);
    }
};

}  // namespace annelid
