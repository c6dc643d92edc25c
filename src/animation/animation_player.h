#pragma once

#include <memory>

#include "animation/clip_field.h"
#include "animation/keyframe_animator.h"
#include "animation/keyframe_clip.h"
#include "animation/sound_player.h"
#include "host/core/component.h"
#include "host/core/registry.h"
#include "host/core/routine.h"

namespace annelid {

// Plays one authored clip on the keyframe animator of its object, with its
// sound: by itself two seconds after its first frame when `play` is set, or
// when asked (the level-complete animation).
class AnimationPlayer : public host::Component {
public:
    static constexpr double kAutoPlayDelay = 2.0;

    std::shared_ptr<const KeyframeClip> clip;
    ISoundPlayer* audioSource = nullptr;
    bool play = false;
    KeyframeAnimator* animator = nullptr;

    static void Describe(host::ComponentFields<AnimationPlayer>& f) {
        f.Field("clip", &AnimationPlayer::clip)
            .Field("audioSource", &AnimationPlayer::audioSource)
            .Field("play", &AnimationPlayer::play)
            .Method("PlayClip", &AnimationPlayer::PlayOwnClip);
    }

    // Also right after the object was switched on, before its first frame.
    void PlayClip(std::shared_ptr<const KeyframeClip> toPlay);
    void PlayOwnClip() { PlayClip(clip); }

protected:
    void Start() override;

private:
    KeyframeAnimator& TakeAnimator();
    host::Routine PlayLater();
};

}  // namespace annelid
