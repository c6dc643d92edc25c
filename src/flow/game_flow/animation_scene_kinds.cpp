#include "flow/game_flow/animation_scene_kinds.h"

#include "host/core/game_object.h"
#include "host/render/particle_system.h"

namespace annelid {

namespace {

void PlayParticlesOn(host::GameObject* object) {
    if (!object)
        return;
    for (host::ParticleSystem* particles : object->GetComponentsInChildren<host::ParticleSystem>())
        particles->Play();
}

void PlaySound(ISoundPlayer* player) {
    if (player)
        player->Play(1.0f);
}

}  // namespace

void ClipScene::OnPrepare() {
    if (!animator)
        animator = gameObject().GetComponent<KeyframeAnimator>();
    if (!animator)
        animator = &gameObject().AddComponent<KeyframeAnimator>();
    if (!clip)
        return;
    animator->AddClip(clip, "clip");
    animator->Play("clip");
}

void AnimationSceneIntro::Describe(host::ComponentFields<AnimationSceneIntro>& f) {
    DescribeClip(f);
    f.Field("capsules", &AnimationSceneIntro::capsules).Method("Capsules", &AnimationSceneIntro::Capsules);
}

void AnimationSceneIntro::Capsules() {
    PlaySound(capsules);
}

void AnimationSceneMyst::Describe(host::ComponentFields<AnimationSceneMyst>& f) {
    DescribeClip(f);
    f.Field("blaster", &AnimationSceneMyst::blaster)
        .Field("explosionSound", &AnimationSceneMyst::explosionSound)
        .Field("explosion", &AnimationSceneMyst::explosion)
        .Method("PlayBlaster", &AnimationSceneMyst::PlayBlaster)
        .Method("Explosion", &AnimationSceneMyst::Explosion);
}

void AnimationSceneMyst::PlayBlaster() {
    PlaySound(blaster);
}

void AnimationSceneMyst::Explosion() {
    PlayParticlesOn(explosion.Get());
    PlaySound(explosionSound);
}

void AnimationSceneOutro::Describe(host::ComponentFields<AnimationSceneOutro>& f) {
    DescribeClip(f);
    f.Field("mat1", &AnimationSceneOutro::mat1)
        .Field("mat2", &AnimationSceneOutro::mat2)
        .Field("Transparency", &AnimationSceneOutro::Transparency)
        .Field("color", &AnimationSceneOutro::color);
}

void AnimationSceneOutro::Update() {
    if (Transparency == oldTransparency)
        return;
    color.a = Transparency;
    oldTransparency = Transparency;
    for (const std::shared_ptr<host::Material>& material : {mat1, mat2}) {
        if (material)
            material->SetColor(color);
    }
}

void AnimationSceneTrailer::Describe(host::ComponentFields<AnimationSceneTrailer>& f) {
    DescribeClip(f);
    f.Field("particleSystems", &AnimationSceneTrailer::particleSystems)
        .Method("PlayParticles", &AnimationSceneTrailer::PlayParticles);
}

void AnimationSceneTrailer::PlayParticles() {
    for (const host::Ref<host::GameObject>& object : particleSystems)
        PlayParticlesOn(object.Get());
}

}  // namespace annelid
