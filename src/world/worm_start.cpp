#include "world/worm_start.h"

namespace annelid {

void WormSetup::Setup() {
    if (!snake)
        return;
    // A body listed twice, or under two heads, is linked once: the head refuses it.
    // The tail is carried along rather than walked to for every body; a body that
    // brings segments of its own moves the tail to the end of them.
    Worm* tail = &snake->GetLastBody();
    for (Body* body : parts) {
        if (!body || !snake->AddBodyBehind(*body, *tail))
            continue;
        while (tail->child)
            tail = tail->child;
    }
}

void WormStart::Setup() {
    for (WormSetup& setup : parts)
        setup.Setup();
}

}  // namespace annelid
