/*
 * Assembles the camera object and a separate sun in a scene and copies the settings into their
 * components. The cover effect and the transition hold one shared material, so a state written
 * through the transition reaches the screen cover. The returned struct holds plain pointers and
 * owns nothing.
 */
#include "camera/camera_rig.h"

#include <memory>
#include <string>

namespace annelid {

CameraRig BuildCameraRig(host::Scene& scene, const CameraSettings& settings) {
    CameraRig rig;
    host::GameObject& object = scene.NewObject("Main Camera");
    object.SetTag(std::string(host::Camera::kMainCameraTag));
    rig.object = &object;

    rig.camera = &object.AddComponent<host::Camera>();
    rig.camera->fieldOfView = settings.fieldOfView;
    rig.camera->backgroundColor = settings.background;

    auto cover = std::make_shared<host::Material>(std::string(host::ScreenEffect::kShader), "Screen cover");
    cover->SetColor(settings.coverColor);
    cover->SetFloat("_State", settings.startCovered ? 1.0f : 0.0f);
    cover->SetBlend(host::BlendMode::Transparent);
    rig.cover = &object.AddComponent<host::ScreenEffect>();
    rig.cover->material = cover;
    rig.transition = &object.AddComponent<CameraTransition>();
    rig.transition->material = cover;
    // Repeats the material's starting `_State`, so the component and the cover agree before the
    // first SetTransition call.
    rig.transition->f = settings.startCovered ? 1.0f : 0.0f;

    rig.follow = &object.AddComponent<CameraFollow>();
    rig.follow->boundary = settings.boundary;
    rig.follow->minDistance = settings.minDistance;
    rig.follow->maxDistance = settings.maxDistance;
    rig.follow->defaultDistance = settings.defaultDistance;
    rig.follow->distance = settings.defaultDistance;
    rig.orbit = &object.AddComponent<CameraOrbit>();
    // Null by default; CameraOrbit::OrbitStep then returns at once, leaving the camera's transform
    // and the orbit's values alone.
    rig.orbit->target = host::Ref<host::GameObject>(settings.orbitTarget);

    rig.manager = &object.AddComponent<CameraManager>();
    rig.manager->gameMask = settings.gameMask;
    rig.manager->menuMask = settings.menuMask;

    host::GameObject& sun = scene.NewObject("Sun");
    sun.transform().SetRotation(host::Euler(55.0f, 25.0f, 0.0f));
    rig.sun = &sun.AddComponent<host::Light>();
    return rig;
}

}  // namespace annelid
