#include "audio/world_style_listener.h"

namespace annelid {

void HandWorldStyle(host::GameObject& root, const WorldStyle& style) {
    for (IWorldStyleListener* listener : root.GetComponentsInChildren<IWorldStyleListener>(true))
        listener->OnWorldStyle(style);
}

}  // namespace annelid
