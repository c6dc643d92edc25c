#pragma once

#include "flow/flow_seams.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/life.h"
#include "host/core/multicast.h"
#include "host/core/registry.h"
#include "host/core/transform.h"

namespace annelid {

// A cut-scene: an authored object with a clip that moves the camera, lights,
// particles and sounds. Its clip ends it by calling End at its last key; a
// skip ends it the same way.
class AnimationScene : public host::Component {
public:
    host::Multicast<> OnEndScene;
    bool inTransition = true;
    bool outTransition = true;
    // The camera the scene may take; the scene manager hands it over.
    IFlowCamera* flowCamera = nullptr;

    // For the concrete scenes' Describe: the fields and the clip's End event.
    template <class T>
    static void DescribeScene(host::ComponentFields<T>& f) {
        f.Field("inTransition", static_cast<bool T::*>(&AnimationScene::inTransition))
            .Field("outTransition", static_cast<bool T::*>(&AnimationScene::outTransition))
            .Method("End", static_cast<void (T::*)()>(&AnimationScene::End));
    }

    virtual void Prepare() { OnPrepare(); }
    virtual void Action() { OnAction(); }
    // Once only: a skip during the clip's own last frame ends nothing twice.
    virtual void End();
    bool Ended() const { return ended_; }

protected:
    virtual void OnPrepare() = 0;
    virtual void OnAction() = 0;
    virtual void OnEnd() = 0;
    bool TakeEnd();

private:
    bool ended_ = false;
};

// A scene that carries the camera on an anchor of its own for as long as it runs.
class AnimationSceneCamera : public AnimationScene {
public:
    host::Transform* camera = nullptr;
    host::Ref<host::GameObject> cameraAnchor;
    host::Transform* cameraParent = nullptr;

    template <class T>
    static void DescribeCamera(host::ComponentFields<T>& f) {
        DescribeScene(f);
        f.Field("cameraAnchor",
                static_cast<host::Ref<host::GameObject> T::*>(&AnimationSceneCamera::cameraAnchor));
    }

    void Prepare() override;
    void End() override;
};

}  // namespace annelid
