/*
 * Plays a clip on the object's keyframe animator, adding an animator when there is none. Start may
 * launch a delayed routine, which ends in PlayClip just as a direct call does.
 */
#include "animation/animation_player.h"

#include "host/core/game_object.h"

namespace annelid {

KeyframeAnimator& AnimationPlayer::TakeAnimator() {
    if (!animator)
        animator = gameObject().GetComponent<KeyframeAnimator>();
    // An object authored without one still plays.
    if (!animator)
        animator = &gameObject().AddComponent<KeyframeAnimator>();
    return *animator;
}

void AnimationPlayer::Start() {
    TakeAnimator();
    if (play)
        StartRoutine(PlayLater());
}

host::Routine AnimationPlayer::PlayLater() {
    co_await host::WaitSeconds{kAutoPlayDelay};
    PlayClip(clip);
}

void AnimationPlayer::PlayClip(std::shared_ptr<const KeyframeClip> toPlay) {
    // Stands before the clip test, so the sound plays even when there is no clip.
    if (audioSource)
        audioSource->Play(1.0f);
    if (!toPlay)
        return;
    KeyframeAnimator& player = TakeAnimator();
    player.AddClip(std::move(toPlay), "clip");
    player.Play("clip");
}

}  // namespace annelid
