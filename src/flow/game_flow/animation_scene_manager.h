#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/flow_seams.h"
#include "flow/game_flow/animation_scene.h"
#include "host/core/component.h"
#include "host/core/event_list.h"
#include "host/core/life.h"
#include "host/core/object_template.h"

namespace annelid {

// Plays the cut-scenes: builds one behind a covered screen, hands it the
// camera, hides the world map while it runs, and when it ends covers the
// screen again, puts the map back and destroys it.
class AnimationSceneManager : public host::Component {
public:
    enum class Phase { Idle, Starting, Running, Ending };
    // The scene templates by name (the slots' scene hooks name theirs).
    using SceneLibrary = std::function<const host::ObjectTemplate*(std::string_view name)>;

    static AnimationSceneManager* instance;

    const host::ObjectTemplate* introPrefab = nullptr;
    std::vector<host::Ref<host::GameObject>> dependencies;
    ISlotSelection* manager = nullptr;
    IFlowCamera* cameraManager = nullptr;
    host::Ref<AnimationScene> animation;
    host::EventList AnimationPrepareEvent;
    host::EventList AnimationDoneEvent;

    SceneLibrary scenes;
    // Told the template's name when a scene starts.
    std::function<void(const std::string& name)> onSceneStarted;
    // Whether the player pressed something that skips the running scene this
    // frame; by default the select, back, return and menu actions.
    std::function<bool()> skipPressed;

    void PlayAnimationScene(const host::ObjectTemplate* sceneTemplate);
    void PlayAnimationScene(std::string_view name);
    void PlayIntro() { PlayAnimationScene(introPrefab); }
    void SetDependencies(bool enabled);
    // Ends the running scene as its clip's end would.
    void Skip();

    Phase CurrentPhase() const { return phase_; }
    bool Busy() const { return phase_ != Phase::Idle; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneEnded();
    void ClearScene();
    bool SkipPressed() const;

    Phase phase_ = Phase::Idle;
    host::Ref<host::GameObject> sceneObject_;
};

}  // namespace annelid
