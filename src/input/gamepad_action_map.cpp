#include "input/gamepad_action_map.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "host/core/json_reader.h"

namespace annelid {

namespace {

using nlohmann::json;

float Magnitude(host::Vec2 value) {
    return glm::length(value);
}

// A side of a composite counts as pressed past this, as in the platform's
// action system: both sides pressed cancel each other out.
constexpr float kPartEpsilon = 1e-6f;

}  // namespace

host::Vec2 GamepadAction::Binding::Read(const host::InputState& state) const {
    switch (composite) {
        case Composite::None:
            return control ? control->Read(state) : host::Vec2(0.0f);
        case Composite::Axis1D: {
            // Only the size of each part counts; its place in the composite gives the sign. A
            // stick axis at -0.3 bound as the positive part reads as +0.3.
            float negative = std::abs(parts[0].Read(state).x);
            float positive = std::abs(parts[1].Read(state).x);
            bool negativePressed = negative > kPartEpsilon;
            bool positivePressed = positive > kPartEpsilon;
            // True when both sides are pressed or neither is. Negative 0.4 alone gives -0.4, but
            // negative 0.4 with positive 0.9 gives 0, not the difference 0.5.
            if (negativePressed == positivePressed)
                return host::Vec2(0.0f);
            return host::Vec2(positivePressed ? positive : -negative, 0.0f);
        }
        case Composite::Vector2D: {
            // Parts are stored as up, down, left, right, so x is right minus left and y is up
            // minus down. Opposite sides subtract here, unlike in Axis1D: right 0.9 with left 0.4
            // gives 0.5. The result is not normalised, so up and right both at 1 give (1, 1), of
            // length about 1.41.
            auto part = [&](size_t i) { return std::abs(parts[i].Read(state).x); };
            return host::Vec2(part(3) - part(2), part(0) - part(1));
        }
    }
    return host::Vec2(0.0f);
}

// A plain binding asks its control; in a composite one part going down is enough, even while
// another is already held.
bool GamepadAction::Binding::WentDown(const host::InputState& state) const {
    if (control)
        return control->WentDown(state);
    for (const GamepadControlPath& part : parts) {
        if (part.WentDown(state))
            return true;
    }
    return false;
}

host::Vec2 GamepadAction::Strongest(const host::InputState& state) const {
    host::Vec2 best(0.0f);
    for (const Binding& binding : bindings_) {
        host::Vec2 value = binding.Read(state);
        // The strict comparison keeps the earlier binding on a tie. Values (0.6, 0) and (0, -0.8)
        // give (0, -0.8), sign included, since only lengths are compared.
        if (Magnitude(value) > Magnitude(best))
            best = value;
    }
    return best;
}

// The phase is stored before the callbacks run, so phase() agrees with the context they receive.
// Canceled lasts only as long as its callbacks: each caller then moves on to Waiting or Disabled.
void GamepadAction::Enter(GamepadActionPhase phase, Callbacks& callbacks, host::Vec2 value) {
    phase_ = phase;
    GamepadActionContext context{*this, phase, value};
    callbacks(context);
}

void GamepadAction::Enable() {
    // An action that is already enabled is left alone, so enabling twice neither restarts one
    // under way nor raises heldAtEnable_ again.
    if (phase_ != GamepadActionPhase::Disabled)
        return;
    phase_ = GamepadActionPhase::Waiting;
    value_ = host::Vec2(0.0f);
    // Raised without looking at the controls, as no input state is at hand here; the first Update
    // drops it if nothing is held.
    heldAtEnable_ = type_ == GamepadActionType::Button;
}

void GamepadAction::Disable() {
    // The cancel must go out while the action still counts as under way. The context carries zero,
    // but value() keeps the last value until the callbacks return.
    if (phase_ == GamepadActionPhase::Started || phase_ == GamepadActionPhase::Performed)
        Enter(GamepadActionPhase::Canceled, canceled, host::Vec2(0.0f));
    phase_ = GamepadActionPhase::Disabled;
    value_ = host::Vec2(0.0f);
}

void GamepadAction::Update(const host::InputState& state) {
    if (phase_ == GamepadActionPhase::Disabled)
        return;
    const host::Vec2 value = Strongest(state);
    const float magnitude = Magnitude(value);
    const bool underWay = phase_ == GamepadActionPhase::Started || phase_ == GamepadActionPhase::Performed;

    // Value actions have no press point: any length above zero starts them. A trigger reading 0,
    // 0.2, 0.2, 0.5, 0 over five frames gives nothing, started and performed, nothing, performed,
    // canceled.
    if (type_ == GamepadActionType::Value) {
        if (magnitude > 0.0f) {
            if (!underWay) {
                value_ = value;
                Enter(GamepadActionPhase::Started, started, value);
                Enter(GamepadActionPhase::Performed, performed, value);
            } else if (value != value_) {
                value_ = value;
                Enter(GamepadActionPhase::Performed, performed, value);
            }
        } else if (underWay) {
            value_ = host::Vec2(0.0f);
            Enter(GamepadActionPhase::Canceled, canceled, value_);
            // Leaving Canceled at once lets the next deflection start anew, and a Disable in
            // between sends no second cancel.
            phase_ = GamepadActionPhase::Waiting;
        }
        return;
    }

    if (heldAtEnable_) {
        // A button going down in this frame is a fresh press even though the action still waits
        // for a release. Sticks and single axes never report WentDown, so a trigger held while
        // enabling must first fall below 0.375.
        const bool pressedNow = std::any_of(bindings_.begin(), bindings_.end(),
                                            [&](const Binding& b) { return b.WentDown(state); });
        if (magnitude >= kReleasePoint && !pressedNow)
            return;
        // Falls through on purpose: a press accepted in this update is performed below without
        // losing a frame.
        heldAtEnable_ = false;
    }
    // The gap between the two thresholds stops a trigger hovering near one of them from firing
    // repeatedly. From rest, 0.4 does nothing and 0.55 performs; going back to 0.4 keeps the
    // action held, and 0.37 cancels it. Meanwhile value_ stays at the 0.55 of the press, however
    // far the trigger moves.
    if (!underWay && magnitude >= kPressPoint) {
        value_ = value;
        Enter(GamepadActionPhase::Started, started, value);
        Enter(GamepadActionPhase::Performed, performed, value);
    } else if (underWay && magnitude < kReleasePoint) {
        value_ = host::Vec2(0.0f);
        Enter(GamepadActionPhase::Canceled, canceled, value_);
        phase_ = GamepadActionPhase::Waiting;
    }
}

// The map keeps ownership. Each action is its own heap object, so the pointer survives growth of
// the list and lasts as long as the action does.
GamepadAction* GamepadActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->name() == name)
            return action.get();
    }
    return nullptr;
}

void GamepadActionMap::Enable() {
    enabled_ = true;
    for (const auto& action : actions_)
        action->Enable();
}

void GamepadActionMap::Disable() {
    // Cleared before the actions are disabled, so a canceled callback that asks the map already
    // finds it disabled.
    enabled_ = false;
    for (const auto& action : actions_)
        action->Disable();
}

void GamepadActionMap::Update(const host::InputState& state) {
    if (!enabled_)
        return;
    for (const auto& action : actions_)
        action->Update(state);
}

GamepadActionMap* GamepadActionSet::FindMap(std::string_view name) const {
    for (const auto& map : maps_) {
        if (map->name() == name)
            return map.get();
    }
    return nullptr;
}

// Reads a whole set into a side structure; the caller gets it only when every
// part was valid.
class GamepadActionSetParser {
public:
    explicit GamepadActionSetParser(std::string_view source) : source_(source) {}

    std::optional<GamepadActionSet> Parse(std::string_view text, std::string& error) {
        host::LoadErrors refused;
        const std::optional<json> document = host::ParseJson(text, std::string(source_), refused);
        if (!document) {
            error = refused.All().front().ToString();
            return std::nullopt;
        }
        GamepadActionSet set;
        if (!ReadSet(*document, set)) {
            error = std::string(source_) + ": " + error_;
            return std::nullopt;
        }
        return set;
    }

private:
    // Returns false so that a check can report and leave in one statement. Callers stop at the
    // first failure, so one message is kept, such as "maps[0].bindings[2]: expected an object". An
    // empty place stands for the top level and adds no prefix.
    bool Fail(const std::string& place, const std::string& message) {
        error_ = place.empty() ? message : place + ": " + message;
        return false;
    }

    // Rejects a misspelled key instead of ignoring it: "binding" in a map is an error, not a map
    // without bindings. It also settles that `j` is an object before its keys are read.
    bool OnlyKeys(const json& j, const std::string& place, std::initializer_list<std::string_view> known) {
        if (!j.is_object())
            return Fail(place, "expected an object");
        for (const auto& [key, value] : j.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end())
                return Fail(place, "unknown key '" + key + "'");
        }
        return true;
    }

    bool String(const json& j, const std::string& place, const char* key, std::string& out) {
        // The order matters: operator[] on a const json requires the key to exist, and get needs
        // the value to be a string.
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            return Fail(place, std::string("needs a non-empty \"") + key + "\" string");
        out = j[key].get<std::string>();
        return true;
    }

    bool ReadSet(const json& j, GamepadActionSet& set) {
        if (!OnlyKeys(j, "", {"name", "maps"}) || !String(j, "", "name", set.name_))
            return false;
        if (!j.contains("maps") || !j["maps"].is_array() || j["maps"].empty())
            return Fail("", "needs a non-empty \"maps\" list");
        for (size_t i = 0; i < j["maps"].size(); ++i) {
            std::string place = "maps[" + std::to_string(i) + "]";
            auto map = std::make_unique<GamepadActionMap>();
            if (!ReadMap(j["maps"][i], place, *map))
                return false;
            // Looked up before the map is added, so it cannot find itself. Names must be unique
            // because FindMap returns the first match.
            if (set.FindMap(map->name_))
                return Fail(place, "a second map named '" + map->name_ + "'");
            set.maps_.push_back(std::move(map));
        }
        return true;
    }

    bool ReadMap(const json& j, const std::string& place, GamepadActionMap& map) {
        if (!OnlyKeys(j, place, {"name", "actions", "bindings"}) || !String(j, place, "name", map.name_))
            return false;
        // An empty list passes here, whereas "maps" must have at least one entry.
        if (!j.contains("actions") || !j["actions"].is_array())
            return Fail(place, "needs an \"actions\" list");
        for (size_t i = 0; i < j["actions"].size(); ++i) {
            std::string at = place + ".actions[" + std::to_string(i) + "]";
            auto action = std::make_unique<GamepadAction>();
            if (!ReadAction(j["actions"][i], at, *action))
                return false;
            if (map.FindAction(action->name_))
                return Fail(at, "a second action named '" + action->name_ + "'");
            map.actions_.push_back(std::move(action));
        }
        if (j.contains("bindings") && !j["bindings"].is_array())
            return Fail(place, "\"bindings\" must be a list");
        // The key is optional: without it this is an empty array, and the map's actions simply
        // stay at rest.
        const json bindings = j.value("bindings", json::array());
        for (size_t i = 0; i < bindings.size(); ++i) {
            std::string at = place + ".bindings[" + std::to_string(i) + "]";
            if (!ReadBinding(bindings[i], at, map))
                return false;
        }
        return true;
    }

    // The type selects how Update turns values into phases; the controlType limits which controls
    // and composites may be bound.
    bool ReadAction(const json& j, const std::string& place, GamepadAction& action) {
        std::string type;
        std::string controlType;
        if (!OnlyKeys(j, place, {"name", "type", "controlType"}) || !String(j, place, "name", action.name_) ||
            !String(j, place, "type", type) || !String(j, place, "controlType", controlType)) {
            return false;
        }
        if (type == "Value") {
            action.type_ = GamepadActionType::Value;
        } else if (type == "Button") {
            action.type_ = GamepadActionType::Button;
        } else {
            return Fail(place, "unknown type '" + type + "' (expected Value or Button)");
        }
        if (controlType == "Vector2") {
            action.kind_ = ControlKind::Vector2;
        } else if (controlType == "Axis" || controlType == "Button") {
            // Axis and Button both mean one number, so a Value action of controlType Axis may be
            // bound to a button, which then reads 0 or 1.
            action.kind_ = ControlKind::Scalar;
        } else {
            return Fail(place,
                        "unknown controlType '" + controlType + "' (expected Vector2, Axis or Button)");
        }
        if (action.type_ == GamepadActionType::Button && action.kind_ != ControlKind::Scalar)
            return Fail(place, "a Button action reads one number, not a Vector2");
        return true;
    }

    // Resolves a path once, at load time, and insists on the expected kind: an action reading a
    // Vector2 takes "<Gamepad>/leftStick" but not "<Gamepad>/leftStick/x". `out` is written only
    // on success.
    bool Control(const json& j, const std::string& place, ControlKind expected, GamepadControlPath& out) {
        if (!j.is_string())
            return Fail(place, "expected a control path string");
        std::optional<GamepadControlPath> control = FindGamepadControl(j.get<std::string>());
        if (!control)
            return Fail(place, "unknown control '" + j.get<std::string>() + "'");
        if (control->kind != expected) {
            return Fail(place, "control '" + j.get<std::string>() + "' gives " +
                                   (control->kind == ControlKind::Vector2 ? "a Vector2" : "one number") +
                                   ", which this binding cannot use");
        }
        out = *control;
        return true;
    }

    bool ReadBinding(const json& j, const std::string& place, GamepadActionMap& map) {
        if (!OnlyKeys(j, place, {"action", "path", "composite", "parts"}))
            return false;
        std::string actionName;
        if (!String(j, place, "action", actionName))
            return false;
        GamepadAction* action = map.FindAction(actionName);
        if (!action)
            return Fail(place, "no action named '" + actionName + "' in map '" + map.name_ + "'");
        GamepadAction::Binding binding;
        using Composite = GamepadAction::Binding::Composite;
        // Equal answers mean both keys are present or both are missing; exactly one is allowed.
        if (j.contains("path") == j.contains("composite"))
            return Fail(place, "needs either a \"path\" or a \"composite\"");
        if (j.contains("path")) {
            if (j.contains("parts"))
                return Fail(place, "a plain binding has no \"parts\"");
            GamepadControlPath control;
            if (!Control(j["path"], place + ".path", action->kind_, control))
                return false;
            // The composite stays None here, while a composite binding leaves control empty; Read
            // and WentDown tell the two forms apart by these.
            binding.control = control;
        } else {
            std::string composite;
            if (!String(j, place, "composite", composite))
                return false;
            // The order of these names becomes the order of binding.parts, which Read addresses by
            // index, so the two must change together.
            std::vector<std::string_view> parts;
            ControlKind gives = ControlKind::Scalar;
            if (composite == "1DAxis") {
                binding.composite = Composite::Axis1D;
                parts = {"negative", "positive"};
            } else if (composite == "2DVector") {
                binding.composite = Composite::Vector2D;
                parts = {"up", "down", "left", "right"};
                gives = ControlKind::Vector2;
            } else {
                return Fail(place, "unknown composite '" + composite + "' (expected 1DAxis or 2DVector)");
            }
            if (gives != action->kind_)
                return Fail(place, "composite '" + composite + "' does not give what action '" + actionName +
                                       "' reads");
            if (!j.contains("parts") || !j["parts"].is_object())
                return Fail(place, "needs a \"parts\" object");
            // Unknown names are refused first; the loop after it finds missing ones and stores the
            // parts in the fixed order, whatever order the text lists them in.
            for (const auto& [key, value] : j["parts"].items()) {
                if (std::find(parts.begin(), parts.end(), key) == parts.end())
                    return Fail(place + ".parts", "unknown part '" + key + "' of " + composite);
            }
            for (std::string_view part : parts) {
                std::string key(part);
                if (!j["parts"].contains(key))
                    return Fail(place + ".parts", "missing part '" + key + "'");
                GamepadControlPath control;
                // Each part must be one number even when the composite gives a Vector2, since Read
                // uses only the x of a part.
                if (!Control(j["parts"][key], place + ".parts." + key, ControlKind::Scalar, control))
                    return false;
                binding.parts.push_back(control);
            }
        }
        // Reached only when the whole binding is valid. The order in the text is kept and decides
        // ties in Strongest.
        action->bindings_.push_back(std::move(binding));
        return true;
    }

    // A view, not a copy: the source name must outlive the parser, which FromText creates only for
    // the length of its call.
    std::string_view source_;
    std::string error_;
};

std::optional<GamepadActionSet> GamepadActionSet::FromText(std::string_view text, std::string_view source,
                                                           std::string& error) {
    return GamepadActionSetParser(source).Parse(text, error);
}

}  // namespace annelid
