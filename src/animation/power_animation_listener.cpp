/*
 * Subscribes a component to its node on start and unsubscribes on destroy, through a reference
 * that yields null without a node.
 */
#include "animation/power_animation_listener.h"

namespace annelid {

void PowerAnimationListener::Start() {
    if (transmitter) {
        transmitter->AddListener(*this);
        listening_ = transmitter;
    }
    OnStart();
}

void PowerAnimationListener::OnDestroy() {
    if (PowerTransmitter* node = listening_.Get())
        node->listeners.Remove(static_cast<IPowerEvents*>(this));
}

}  // namespace annelid
