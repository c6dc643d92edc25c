/*
 * Registers the component with the Head on its object at start and takes it off that head's list
 * when destroyed.
 */
#include "animation/head_listener.h"

#include <algorithm>

#include "host/core/game_object.h"

namespace annelid {

void HeadListener::Start() {
    if (Head* head = gameObject().GetComponent<Head>()) {
        head->AddHeadListener(*this);
        head_ = head;
    }
}

void HeadListener::OnDestroy() {
    if (Head* head = head_.Get())
        std::erase(head->listeners, static_cast<IHeadEvents*>(this));
}

}  // namespace annelid
