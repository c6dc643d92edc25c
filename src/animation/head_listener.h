#pragma once

#include "animation/sound_player.h"
#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"
#include "world/head.h"

namespace annelid {

// The base of components that follow the worm head on their object.
class HeadListener : public host::Component, public IHeadEvents {
public:
    void OnBodyPickup() override = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    host::Ref<Head> head_;
};

// The pick-up sound of a head.
class SoundHeadListener : public HeadListener {
public:
    ISoundPlayer* pickup = nullptr;

    static void Describe(host::ComponentFields<SoundHeadListener>& f) {
        f.Field("pickup", &SoundHeadListener::pickup);
    }

    void OnBodyPickup() override {
        if (pickup)
            pickup->Play(1.0f);
    }
};

}  // namespace annelid
