#pragma once

#include <memory>
#include <span>

#include "host/core/math.h"
#include "host/render/mesh.h"

namespace annelid {

// A pair of eyelids for each eye centre, for eyes that look toward -z with +y
// up: caps of a shell a little larger than the eyeball, resting tucked at the
// top and bottom of the eye. Blend shape 0 closes the upper lids, 1 the lower;
// both at 100 cover the eye, the upper lid lying over the lower.
std::shared_ptr<host::Mesh> MakeEyelids(std::span<const host::Vec3> centres, float eyeRadius, float lidRadius,
                                        host::Color color);

}  // namespace annelid
