#include "flow/game_flow/animation_scene_manager.h"

#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "input/global_input.h"

namespace annelid {

AnimationSceneManager* AnimationSceneManager::instance = nullptr;

void AnimationSceneManager::Awake() {
    instance = this;
}

void AnimationSceneManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void AnimationSceneManager::PlayAnimationScene(std::string_view name) {
    PlayAnimationScene(scenes ? scenes(name) : nullptr);
}

void AnimationSceneManager::PlayAnimationScene(const host::ObjectTemplate* sceneTemplate) {
    if (!sceneTemplate)
        return;
    host::GameObject& object =
        scene().Instantiate(*sceneTemplate, host::Vec3(0.0f), host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    AnimationScene* started = object.GetComponent<AnimationScene>();
    // A template without a scene could never end and would hold the map hidden.
    if (!started) {
        scene().Destroy(object);
        return;
    }
    // A scene still running is replaced: only the last one started is remembered.
    if (AnimationScene* previous = animation.Get())
        previous->OnEndScene.Remove(this);
    animation = host::Ref<AnimationScene>(started);
    sceneObject_ = host::Ref<host::GameObject>(&object);
    started->flowCamera = cameraManager;
    started->OnEndScene.Add(this, [this] { OnSceneEnded(); });
    phase_ = Phase::Starting;
    if (onSceneStarted)
        onSceneStarted(sceneTemplate->name);
    if (cameraManager)
        cameraManager->SetFreeCamera(true);
    host::Ref<AnimationScene> scene(started);
    auto action = [this, scene] {
        SetDependencies(false);
        if (AnimationScene* s = scene.Get())
            s->Prepare();
    };
    auto after = [this, scene] {
        if (AnimationScene* s = scene.Get(); s && !s->Ended()) {
            phase_ = Phase::Running;
            s->Action();
        }
    };
    if (cameraManager) {
        cameraManager->StartScreenTransition(action, after, started->inTransition, started->outTransition);
    } else {
        action();
        after();
    }
}

void AnimationSceneManager::SetDependencies(bool enabled) {
    if (enabled)
        AnimationDoneEvent.Invoke();
    else
        AnimationPrepareEvent.Invoke();
    if (manager)
        manager->SetProcessing(enabled);
    for (const host::Ref<host::GameObject>& dependency : dependencies) {
        if (host::GameObject* object = dependency.Get())
            object->SetActive(enabled);
    }
}

void AnimationSceneManager::Skip() {
    // Before it runs the scene has not taken the camera yet; ending it then
    // would race its own start.
    if (phase_ != Phase::Running)
        return;
    if (AnimationScene* running = animation.Get())
        running->End();
}

bool AnimationSceneManager::SkipPressed() const {
    if (skipPressed)
        return skipPressed();
    return GlobalInput::GetAction(InputAction::Select) || GlobalInput::GetAction(InputAction::Back) ||
           GlobalInput::GetAction(InputAction::Return) || GlobalInput::GetAction(InputAction::Menu);
}

void AnimationSceneManager::Update() {
    if (phase_ == Phase::Running && SkipPressed())
        Skip();
}

void AnimationSceneManager::OnSceneEnded() {
    if (AnimationScene* ended = animation.Get())
        ended->OnEndScene.Remove(this);
    phase_ = Phase::Ending;
    auto clear = [this] { ClearScene(); };
    auto after = [this] { phase_ = Phase::Idle; };
    if (cameraManager) {
        cameraManager->StartScreenTransition(clear, after, true, true);
    } else {
        clear();
        after();
    }
}

void AnimationSceneManager::ClearScene() {
    SetDependencies(true);
    if (cameraManager)
        cameraManager->SetFreeCamera(false);
    if (host::GameObject* object = sceneObject_.Get())
        scene().Destroy(*object);
    sceneObject_ = host::Ref<host::GameObject>();
}

}  // namespace annelid
