/*
 * Remembers the cover's state and passes it on to the material, if there is one.
 */
#include "camera/camera_transition.h"

namespace annelid {

void CameraTransition::SetTransition(float value) {
    f = value;
    if (material)
        material->SetFloat("_State", value);
}

}  // namespace annelid
