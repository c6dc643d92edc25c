#pragma once

#include <optional>
#include <vector>

#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/math.h"

namespace host {
class GameObject;
class Scene;
}  // namespace host

namespace annelid {

class MenuUI;
class MenuUIOption;

// The pointer over the menus: as it moves (or a finger touches) it tells the
// rows of the top menu it enters and leaves, and a pointer Select presses the
// button under it. Hit-testing reads MenuHitArea, so it needs no renderer.
//
// A pointer's Select comes when the button or finger goes up; it counts only
// for the menu that was on top when it went down. A right click that closes a
// submenu (Back at the press) must not activate a row of the menu below with
// its release, nor the click that opened a menu a row of it.
class MenuPointer : public host::Component {
public:
    // The objects under `pixel` that stop the pointer, the topmost first.
    static std::vector<host::GameObject*> RaycastAll(const host::Scene& scene, host::Vec2 pixel);
    // The topmost object under the pointer; null without input or hit.
    static host::GameObject* FirstHit(const host::Scene& scene);

    MenuUIOption* Hovered() const { return hovered_.Get(); }
    // Whether this frame's pointer Select began in the menu now on top.
    bool PressBeganInTopMenu() const;

protected:
    void Update() override;

private:
    MenuUIOption* OptionAt(host::Vec2 pixel) const;

    host::Ref<MenuUIOption> hovered_;
    host::Ref<MenuUI> pressTop_;  // the top menu when the pointer last went down
    std::optional<host::Vec2> last_;
};

}  // namespace annelid
