#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/life.h"

namespace host {
class GameObject;
class UiCanvas;
class UiText;
}  // namespace host

namespace annelid {

// Controls of another platform's build: removed as soon as they are made.
class UIPlatformDestroyer : public host::Component {
protected:
    void Awake() override;
};

// A developer's control: never part of a player's screen.
class DevOption : public host::Component {
protected:
    void Awake() override;
};

// Marks the root of a menu's objects.
class Menu : public host::Component {};

// The object the keys would act on, if a widget held it. A clicked button
// gives it up so that it does not keep the keys' focus.
struct UIFocus {
    static inline thread_local host::Ref<host::GameObject> selected;
};

// Gives up the keys' focus whenever its object's button is clicked.
class UIUnfocusButton : public host::Component {
protected:
    void Start() override;
    void OnDestroy() override;
};

// Shows the game's version on its object's text; `previewLabel` is told
// which build this is.
class UIVersion : public host::Component {
public:
    // The platform named after a preview build's label; the window's build sets it.
    static inline thread_local std::string platformName;

    host::UiText* versionLabel = nullptr;
    host::UiText* previewLabel = nullptr;

protected:
    void Start() override;
};

// Lets a canvas shrink until the whole of its layout fits the screen both ways.
class PlatformHelper : public host::Component {
public:
    host::UiCanvas* scaler = nullptr;

protected:
    void Start() override;
};

}  // namespace annelid
