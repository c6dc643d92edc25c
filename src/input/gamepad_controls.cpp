/*
 * Builds the gamepad's action set from embedded JSON and caches a pointer to each action the game
 * reads. The constructor parses the bound text, checks it for the map and the action names, and on
 * an error swaps in a second text with the same actions and no bindings, so the accessors have
 * something to return either way. The cached pointers refer to the set held by set_ and must be
 * looked up again whenever it is replaced. SetCallbacks can then hook one handler object to the
 * phases of these actions.
 */
#include "input/gamepad_controls.h"

#include <utility>

namespace annelid {

namespace {

// Move has two separate bindings, while Switch and Zoom each join two controls into one signed
// axis: the left shoulder or trigger is the negative side, the right one the positive. The action
// names must agree with kActionNames and with the Find calls in the constructor.
constexpr std::string_view kDescription = R"json({
  "name": "GamepadControls",
  "maps": [{
    "name": "Gameplay",
    "actions": [
      {"name": "Move", "type": "Value", "controlType": "Vector2"},
      {"name": "Switch", "type": "Value", "controlType": "Axis"},
      {"name": "Zoom", "type": "Button", "controlType": "Button"},
      {"name": "Back", "type": "Button", "controlType": "Button"},
      {"name": "Restart", "type": "Button", "controlType": "Button"},
      {"name": "Menu", "type": "Button", "controlType": "Button"},
      {"name": "Select", "type": "Button", "controlType": "Button"},
      {"name": "Return", "type": "Button", "controlType": "Button"}
    ],
    "bindings": [
      {"action": "Move", "path": "<Gamepad>/leftStick"},
      {"action": "Move", "path": "<Gamepad>/dpad"},
      {"action": "Switch", "composite": "1DAxis",
       "parts": {"negative": "<Gamepad>/leftShoulder", "positive": "<Gamepad>/rightShoulder"}},
      {"action": "Zoom", "composite": "1DAxis",
       "parts": {"negative": "<Gamepad>/leftTrigger", "positive": "<Gamepad>/rightTrigger"}},
      {"action": "Back", "path": "<Gamepad>/buttonEast"},
      {"action": "Restart", "path": "<Gamepad>/buttonNorth"},
      {"action": "Menu", "path": "<Gamepad>/start"},
      {"action": "Select", "path": "<Gamepad>/buttonSouth"},
      {"action": "Return", "path": "<Gamepad>/select"}
    ]
  }]
})json";

// Must declare the same map and action names as kDescription, because the constructor runs the
// same lookups on whichever set it ends up with.
constexpr std::string_view kUnbound = R"json({"name": "GamepadControls", "maps": [{"name": "Gameplay",
  "actions": [
    {"name": "Move", "type": "Value", "controlType": "Vector2"},
    {"name": "Switch", "type": "Value", "controlType": "Axis"},
    {"name": "Zoom", "type": "Button", "controlType": "Button"},
    {"name": "Back", "type": "Button", "controlType": "Button"},
    {"name": "Restart", "type": "Button", "controlType": "Button"},
    {"name": "Menu", "type": "Button", "controlType": "Button"},
    {"name": "Select", "type": "Button", "controlType": "Button"},
    {"name": "Return", "type": "Button", "controlType": "Button"}
  ]}]})json";

constexpr std::string_view kActionNames[] = {"Move",    "Switch", "Zoom",   "Back",
                                             "Restart", "Menu",   "Select", "Return"};

}  // namespace

std::string_view GamepadControls::Description() {
    return kDescription;
}

GamepadControls::GamepadControls() {
    std::optional<GamepadActionSet> set = GamepadActionSet::FromText(kDescription, "GamepadControls", error_);
    if (set) {
        set_ = std::make_unique<GamepadActionSet>(std::move(*set));
        // Looked up only after the set has moved to the heap, so the pointer refers to the object
        // that set_ keeps.
        gameplay_ = set_->FindMap("Gameplay");
        for (std::string_view name : kActionNames) {
            // Each missing name overwrites the message before it, so error_ names the last one
            // missing.
            if (gameplay_ && !gameplay_->FindAction(name))
                error_ = "GamepadControls: map 'Gameplay' has no action '" + std::string(name) + "'";
        }
        if (!gameplay_)
            error_ = "GamepadControls: no map 'Gameplay'";
    }
    if (!error_.empty()) {
        // The same actions with nothing bound keep every caller working.
        std::string ignored;
        // Assigning set_ destroys a set built above, and gameplay_ with it, hence the second
        // FindMap. The result is dereferenced unchecked, so kUnbound has to stay parseable.
        set_ = std::make_unique<GamepadActionSet>(*GamepadActionSet::FromText(kUnbound, "unbound", ignored));
        gameplay_ = set_->FindMap("Gameplay");
    }
    move_ = Find("Move");
    switch_ = Find("Switch");
    zoom_ = Find("Zoom");
    back_ = Find("Back");
    restart_ = Find("Restart");
    menu_ = Find("Menu");
    select_ = Find("Select");
    return_ = Find("Return");
}

GamepadControls::~GamepadControls() {
    // Runs while set_ and its actions still exist, since members are destroyed after this body.
    SetCallbacks(nullptr);
}

GamepadAction* GamepadControls::Find(std::string_view name) {
    return gameplay_->FindAction(name);
}

// The handler's address is the key under which its callbacks are added and removed. The handler is
// not owned, so it must outlive the routing or be replaced by null first.
void GamepadControls::SetCallbacks(IGameplayActions* handler) {
    using Handler = void (IGameplayActions::*)(const GamepadActionContext&);
    const std::pair<GamepadAction*, Handler> routes[] = {
        {move_, &IGameplayActions::OnMove},       {switch_, &IGameplayActions::OnSwitch},
        {zoom_, &IGameplayActions::OnZoom},       {back_, &IGameplayActions::OnBack},
        {restart_, &IGameplayActions::OnRestart}, {menu_, &IGameplayActions::OnMenu},
        {select_, &IGameplayActions::OnSelect},   {return_, &IGameplayActions::OnReturn},
    };
    for (const auto& [action, method] : routes) {
        // The old routing goes before the new one is added, so passing the current handler again
        // leaves one callback per phase, not two.
        if (handler_) {
            action->started.Remove(handler_);
            action->performed.Remove(handler_);
            action->canceled.Remove(handler_);
        }
        if (handler) {
            auto call = [handler, method](const GamepadActionContext& context) {
                (handler->*method)(context);
            };
            action->started.Add(handler, call);
            action->performed.Add(handler, call);
            action->canceled.Add(handler, call);
        }
    }
    handler_ = handler;
}

}  // namespace annelid
