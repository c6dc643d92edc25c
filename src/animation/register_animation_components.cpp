/*
 * Fills a component registry with one entry per animation class, keyed by the class's own name.
 * Entries given kAnimationOrder take that place in the frame; the others leave the order at the
 * registry's default. A component has to be entered here before it can be found by that name.
 */
#include "animation/register_animation_components.h"

#include "animation/anim_myst.h"
#include "animation/animation_order.h"
#include "animation/animation_player.h"
#include "animation/beam_animation.h"
#include "animation/butterfly_animation.h"
#include "animation/button_event_listener.h"
#include "animation/head_listener.h"
#include "animation/keyframe_animator.h"
#include "animation/laser_animation.h"
#include "animation/mystic_animation.h"
#include "animation/piston_animation.h"
#include "animation/powered_animation.h"
#include "animation/pushable_animation.h"
#include "animation/sound_player.h"
#include "animation/vorbit_animation.h"
#include "animation/vorbit_look_target.h"
#include "animation/wirless_animation.h"
#include "animation/worm_move_animation.h"

namespace annelid {

// An animation that poses an object from game state belongs with the entries that pass
// kAnimationOrder; with the default it could run before the step whose result it shows.
void RegisterAnimationComponents(host::ComponentRegistry& registry) {
    registry.Add<WormMoveAnimation>("WormMoveAnimation", kAnimationOrder);
    registry.Add<PushableAnimation>("PushableAnimation", kAnimationOrder);
    registry.Add<PoweredAnimation>("PoweredAnimation", kAnimationOrder);
    registry.Add<BeamAnimation>("BeamAnimation", kAnimationOrder);
    registry.Add<LaserAnimation>("LaserAnimation", kAnimationOrder);
    registry.Add<MysticAnimation>("MysticAnimation", kAnimationOrder);
    registry.Add<PistonAnimation>("PistonAnimation", kAnimationOrder);
    registry.Add<WirlessAnimation>("WirlessAnimation", kAnimationOrder);
    registry.Add<SoundButtonEventListener>("SoundButtonEventListener");
    registry.Add<SoundHeadListener>("SoundHeadListener");
    registry.Add<VorbitAnimation>("VorbitAnimation", kAnimationOrder);
    // A marker with two lid values and no update of its own, so its place in the frame does not
    // matter.
    registry.Add<VorbitLookTarget>("VorbitLookTarget");
    registry.Add<ButterflyAnimation>("ButterflyAnimation", kAnimationOrder);
    registry.Add<AnimMyst>("AnimMyst", kAnimationOrder);
    registry.Add<KeyframeAnimator>("KeyframeAnimator", kAnimationOrder);
    registry.Add<AnimationPlayer>("AnimationPlayer", kAnimationOrder);
    // Acts only when Play is called on it, so it needs no order either.
    registry.Add<SilentSoundPlayer>("SilentSoundPlayer");
}

}  // namespace annelid
