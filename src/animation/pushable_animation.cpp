/*
 * Glides a block toward its entity's cell and uses the distance left to stretch the model and to
 * notice new pushes.
 */
#include "animation/pushable_animation.h"

#include "animation/animation_speed.h"
#include "host/core/game_object.h"
#include "host/core/math.h"

namespace annelid {

void PushableAnimation::Update() {
    if (!entity)
        return;
    host::Transform& t = transform();
    const host::Vec3 target(static_cast<float>(entity->position.x), 0.0f,
                            static_cast<float>(entity->position.y));
    host::Vec3 position = t.Position();
    // Measured before the glide step, as for the worms.
    const float jump = glm::distance(position, target);
    position = host::Lerp(position, target,
                          AnimationSpeedSetting::Ease(10.0f, static_cast<float>(time().deltaTime)));
    t.SetPosition(position);

    const float d = glm::distance(position, target);
    // A settled block has lastDist near 0, so a push by one cell makes jump about 1 and passes the
    // 0.5 margin. On the following frames jump is about lastDist, so the sound plays once per
    // push.
    if (jump > lastDist + 0.5f) {
        for (ISoundPlayer* player : players) {
            if (player)
                player->Play(1.0f);
        }
    }
    lastDist = d;
    if (host::Transform* model = t.GetChild(0)) {
        const float stretch = curve.Evaluate(d);
        model->SetLocalScale(host::Vec3(stretch, 1.0f, stretch));
    }
}

}  // namespace annelid
