#pragma once

#include <memory>
#include <vector>

#include "animation/clip_field.h"
#include "animation/keyframe_animator.h"
#include "animation/keyframe_clip.h"
#include "animation/sound_player.h"
#include "flow/game_flow/animation_scene.h"
#include "host/core/math.h"
#include "host/render/asset_fields.h"
#include "host/render/material.h"

namespace annelid {

// A camera scene that plays its one clip, named "clip", on its own animator.
class ClipScene : public AnimationSceneCamera {
public:
    std::shared_ptr<const KeyframeClip> clip;
    KeyframeAnimator* animator = nullptr;

    template <class T>
    static void DescribeClip(host::ComponentFields<T>& f) {
        DescribeCamera(f);
        f.Field("clip", static_cast<std::shared_ptr<const KeyframeClip> T::*>(&ClipScene::clip));
    }

protected:
    void OnPrepare() override;
    void OnAction() override {}
    void OnEnd() override {}
};

// The first start: the capsules land.
class AnimationSceneIntro : public ClipScene {
public:
    ISoundPlayer* capsules = nullptr;

    static void Describe(host::ComponentFields<AnimationSceneIntro>& f);
    void Capsules();
};

// The mystery at the end of a middle zone: a blaster shot and an explosion.
class AnimationSceneMyst : public ClipScene {
public:
    ISoundPlayer* blaster = nullptr;
    ISoundPlayer* explosionSound = nullptr;
    host::Ref<host::GameObject> explosion;  // carries the particle system

    static void Describe(host::ComponentFields<AnimationSceneMyst>& f);
    void PlayBlaster();
    void Explosion();
};

// After the last level: the worms leave the planet, fading two materials.
class AnimationSceneOutro : public ClipScene {
public:
    std::shared_ptr<host::Material> mat1;
    std::shared_ptr<host::Material> mat2;
    float Transparency = 1.0f;  // animated by the clip
    float oldTransparency = -1.0f;
    host::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    static void Describe(host::ComponentFields<AnimationSceneOutro>& f);

protected:
    // Only in frames in which the clip changed the transparency.
    void Update() override;
};

// A showcase scene: its particle systems start together on the clip's word.
class AnimationSceneTrailer : public ClipScene {
public:
    std::vector<host::Ref<host::GameObject>> particleSystems;

    static void Describe(host::ComponentFields<AnimationSceneTrailer>& f);
    void PlayParticles();
};

}  // namespace annelid
