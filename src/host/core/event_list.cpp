/*
 * Runs authored calls by name: the component name is looked up in the registry of the target's
 * scene, the first live component of exactly that type is found on the target, and its method
 * receives the stored argument.
 */
#include "host/core/event_list.h"

#include "host/core/registry.h"
#include "host/core/scene.h"

namespace host {

void EventCall::Describe(RecordFields<EventCall>& f) {
    f.Field("target", &EventCall::target)
        .Field("component", &EventCall::component)
        .Field("method", &EventCall::method)
        .Field("argument", &EventCall::argument);
}

void EventList::Invoke() const {
    // Copied first: a call may change the list it belongs to.
    std::vector<EventCall> snapshot = calls;
    for (const EventCall& call : snapshot) {
        if (!call.target || call.target->IsDestroyed())
            continue;
        const ComponentType* type = call.target->scene().registry().Find(call.component);
        if (!type)
            continue;
        for (const auto& component : call.target->Components()) {
            if (component->IsDestroyed() || component->Type() != type)
                continue;
            if (const ComponentMethod* method = type->FindMethod(call.method))
                (*method)(*component, call.argument);
            // The search ends at the first match even if the type lacks the method, so a second
            // component of that type is not called.
            break;
        }
    }
}

}  // namespace host
