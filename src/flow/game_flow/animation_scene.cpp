#include "flow/game_flow/animation_scene.h"

#include "host/core/game_object.h"

namespace annelid {

bool AnimationScene::TakeEnd() {
    if (ended_)
        return false;
    ended_ = true;
    return true;
}

void AnimationScene::End() {
    if (!TakeEnd())
        return;
    OnEnd();
    OnEndScene();
}

void AnimationSceneCamera::Prepare() {
    camera = flowCamera ? flowCamera->CameraTransform() : nullptr;
    host::GameObject* anchor = cameraAnchor.Get();
    if (camera && anchor) {
        cameraParent = camera->Parent();
        camera->SetParent(&anchor->transform(), true);
        camera->SetLocalPositionAndRotation(host::Vec3(0.0f), host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    OnPrepare();
}

void AnimationSceneCamera::End() {
    if (!TakeEnd())
        return;
    // The camera goes back before the scene is destroyed, which would take it along.
    if (camera && cameraAnchor && camera->Parent() == &cameraAnchor->transform())
        camera->SetParent(cameraParent, true);
    OnEnd();
    OnEndScene();
}

}  // namespace annelid
