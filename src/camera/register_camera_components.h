#pragma once

#include "host/core/registry.h"

namespace annelid {

// CameraManager, CameraFollow, CameraOrbit and CameraTransition.
void RegisterCameraComponents(host::ComponentRegistry& registry);

}  // namespace annelid
