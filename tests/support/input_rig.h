#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/core/registry.h"
#include "host/core/scene.h"
#include "host/input/input_service.h"
#include "host/input/scripted_input.h"
#include "input/global_input.h"
#include "input/register_input_components.h"

namespace annelid::testing {

// What a reader saw in one frame: the nine action values, the pointer flag and the tag.
struct Seen {
    std::array<float, 9> values{};
    bool mouse = false;
    std::optional<std::string> tag;

    float operator[](InputAction action) const { return values[static_cast<size_t>(action)]; }
};

// A reader at the default order, after every updater: records what it sees in Update.
class ActionReader : public host::Component {
public:
    std::vector<Seen> frames;

protected:
    void Update() override {
        Seen seen;
        for (size_t i = 0; i < seen.values.size(); ++i)
            seen.values[i] = GlobalInput::GetActionAxis(static_cast<InputAction>(i));
        seen.mouse = GlobalInput::mouse;
        seen.tag = GlobalInput::InputTag;
        frames.push_back(seen);
    }
};

// A scene with scripted devices, a GlobalInput and a reader, run on a simulated
// clock of 1/64 s frames (exact in binary, so timing sums do not drift).
class InputRig {
public:
    static constexpr double kFrame = 1.0 / 64.0;

    InputRig() {
        GlobalInput::RestoreStartValues();
        RegisterInputComponents(registry);
        scene.NewObject("global input").AddComponent<GlobalInput>();
        reader = &scene.NewObject("reader").AddComponent<ActionReader>();
    }

    template <class T>
    T& AddUpdater(std::string tag) {
        T& updater = scene.NewObject(tag).AddComponent<T>();
        updater.tag = std::move(tag);
        return updater;
    }

    // Runs `frames` frames; returns what the reader saw in them.
    std::vector<Seen> Run(size_t frames) {
        size_t first = reader->frames.size();
        for (size_t i = 0; i < frames; ++i)
            scene.Step(kFrame);
        return {reader->frames.begin() + static_cast<std::ptrdiff_t>(first), reader->frames.end()};
    }
    Seen RunOne() { return Run(1).front(); }

    // The frames (from the start of `seen`) in which `action` was non-zero.
    static std::vector<size_t> FramesWith(const std::vector<Seen>& seen, InputAction action) {
        std::vector<size_t> out;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i][action] != 0.0f)
                out.push_back(i);
        }
        return out;
    }

    host::ComponentRegistry registry;
    host::Scene scene{&registry};
    host::ScriptedInput script;
    host::InputService service{scene, script};
    ActionReader* reader = nullptr;
};

}  // namespace annelid::testing
