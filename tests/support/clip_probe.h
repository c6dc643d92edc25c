#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace annelid::testing {

// Stands in for the victory animation player: it only remembers when it was asked to play.
class ClipProbe : public host::Component {
public:
    std::vector<double> played;

    static void Describe(host::ComponentFields<ClipProbe>& f) { f.Method("PlayClip", &ClipProbe::PlayClip); }
    void PlayClip() { played.push_back(scene().time().time); }
};

}  // namespace annelid::testing
