#include "tween/register_tween_components.h"

#include "tween/tween_executor.h"

namespace annelid {

void RegisterTweenComponents(host::ComponentRegistry& registry) {
    registry.Add<tween::TweenExecutor>("TweenExecutor");
}

}  // namespace annelid
