/*
 * Enters the camera component types into the registry given by the caller, each under a name
 * string that matches its class name.
 */
#include "camera/register_camera_components.h"

#include "camera/camera_follow.h"
#include "camera/camera_manager.h"
#include "camera/camera_orbit.h"
#include "camera/camera_transition.h"

namespace annelid {

void RegisterCameraComponents(host::ComponentRegistry& registry) {
    registry.Add<CameraTransition>("CameraTransition");
    registry.Add<CameraFollow>("CameraFollow");
    registry.Add<CameraOrbit>("CameraOrbit");
    registry.Add<CameraManager>("CameraManager");
}

}  // namespace annelid
