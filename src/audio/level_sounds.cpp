#include "audio/level_sounds.h"

#include <string>
#include <vector>

#include "actions/action_add_body.h"
#include "actions/action_complete.h"
#include "actions/action_count.h"
#include "actions/action_push_bodies.h"
#include "animation/animation_player.h"
#include "animation/button_event_listener.h"
#include "animation/head_listener.h"
#include "animation/laser_animation.h"
#include "animation/piston_animation.h"
#include "animation/pushable_animation.h"
#include "animation/wirless_animation.h"
#include "animation/worm_move_animation.h"
#include "audio/event_sounds.h"
#include "audio/sound_effect_player.h"
#include "destruction/action_bomb.h"
#include "destruction/action_laser.h"
#include "destruction/entity_destructible.h"
#include "destruction/entity_subdivide_destructible.h"
#include "power/power_button.h"
#include "world/head.h"

namespace annelid {

namespace {

constexpr const char* kHolder = "Sounds";

// Builds the players of one level, each on its own object under the holder.
class SoundBuilder {
public:
    SoundBuilder(host::Scene& scene, host::GameObject& levelRoot, const LevelSoundParts& parts)
        : scene_(scene), parts_(parts), holder_(Holder(scene, levelRoot)) {}

    template <class Player>
    Player& Add(const std::string& name) {
        host::GameObject& object = scene_.NewObject(name, &holder_.transform());
        object.SetLayer(holder_.Layer());
        auto& source = object.AddComponent<host::AudioSource>();
        source.device = &parts_.device;
        auto& player = object.AddComponent<Player>();
        player.audioSource = &source;
        return player;
    }

    RandomSoundEffectPlayer& Random(const std::string& entry, bool cutAudio = true) {
        auto& player = Add<RandomSoundEffectPlayer>(entry);
        player.entry = parts_.library.Entry(entry);
        player.cutAudio = cutAudio;
        return player;
    }

    InAndOutPlayer& InAndOut(const std::string& in, const std::string& out) {
        auto& player = Add<InAndOutPlayer>(in);
        player.inClip = parts_.library.Entry(in);
        player.outClip = parts_.library.Entry(out);
        return player;
    }

    VolumePlayer& Volume(const std::string& entry) {
        auto& player = Add<VolumePlayer>(entry);
        player.entry = parts_.library.Entry(entry);
        return player;
    }

    DragSoundEffectPlayer& Drag() {
        auto& player = Add<DragSoundEffectPlayer>("slide");
        player.library = &parts_.library;
        player.entry = parts_.library.Entry("slide.wood");
        return player;
    }

    AmbientPlayer& Ambient() {
        auto& player = Add<AmbientPlayer>("ambient");
        player.library = &parts_.library;
        return player;
    }

    const SoundLibrary& library() const { return parts_.library; }

private:
    static host::GameObject& Holder(host::Scene& scene, host::GameObject& levelRoot) {
        for (host::Transform* child : levelRoot.transform().Children()) {
            if (child->gameObject().Name() == kHolder)
                return child->gameObject();
        }
        host::GameObject& holder = scene.NewObject(kHolder, &levelRoot.transform());
        holder.SetLayer(levelRoot.Layer());
        return holder;
    }

    host::Scene& scene_;
    const LevelSoundParts& parts_;
    host::GameObject& holder_;
};

void SoundMotion(host::GameObject& object, SoundBuilder& sounds) {
    if (auto* motion = object.GetComponent<WormMoveAnimation>()) {
        // The head's step speaks for the worm: one step per move, not one per segment.
        motion->players.clear();
        if (object.GetComponent<Head>())
            motion->players.push_back(&sounds.Random("worm.step"));
    }
    if (auto* push = object.GetComponent<PushableAnimation>()) {
        push->players.clear();
        push->players.push_back(&sounds.Drag());
    }
}

void SoundMachines(host::GameObject& object, SoundBuilder& sounds) {
    if (auto* laser = object.GetComponent<LaserAnimation>())
        laser->laserEffect = &sounds.Volume("laser.hum");
    if (auto* piston = object.GetComponent<PistonAnimation>())
        piston->player = &sounds.InAndOut("piston.out", "piston.in");
    if (auto* link = object.GetComponent<WirlessAnimation>()) {
        link->blob = &sounds.Volume("wireless.hum");
        link->bolt = &sounds.Volume("wireless.crackle");
    }
    if (object.GetComponent<PowerButton>())
        object.AddComponent<SoundButtonEventListener>().player =
            &sounds.InAndOut("button.press", "button.release");
    if (object.GetComponent<Head>())
        object.AddComponent<SoundHeadListener>().pickup = &sounds.Random("worm.pickup");
}

// The entry an action's commands sound with, or none for a quiet action.
const char* ActionSound(const Action& action) {
    if (dynamic_cast<const ActionAddBody*>(&action))
        return "body.spawn";
    if (dynamic_cast<const ActionComplete*>(&action))
        return "worm.goal";
    if (dynamic_cast<const ActionCount*>(&action))
        return "counter.tick";
    if (dynamic_cast<const ActionBomb*>(&action))
        return "bomb.blast";
    if (dynamic_cast<const ActionLaser*>(&action))
        return "laser.fire";
    return nullptr;  // pistons and expanders sound through their animation
}

const char* DestructibleSound(const Destructible& destructible) {
    if (dynamic_cast<const WormDestructible*>(&destructible))
        return "worm.cut";
    if (dynamic_cast<const EntitySubdivideDestructible*>(&destructible))
        return "block.split";
    if (dynamic_cast<const EntityDestructible*>(&destructible))
        return "block.break";
    return nullptr;
}

void SoundEvents(host::GameObject& object, SoundBuilder& sounds) {
    if (!object.GetComponent<ActionEventSound>()) {
        for (Action* action : object.GetComponents<Action>()) {
            if (const char* entry = ActionSound(*action)) {
                object.AddComponent<ActionEventSound>().player = &sounds.Random(entry);
                break;  // one listener hears every action of its object
            }
        }
    }
    if (!object.GetComponent<SoundDestructibleListener>()) {
        if (auto* destructible = object.GetComponent<Destructible>()) {
            if (const char* entry = DestructibleSound(*destructible))
                object.AddComponent<SoundDestructibleListener>().player = &sounds.Random(entry);
        }
    }
}

void SoundObject(host::GameObject& object, SoundBuilder& sounds) {
    SoundMotion(object, sounds);
    SoundMachines(object, sounds);
    SoundEvents(object, sounds);
}

}  // namespace

void AddLevelSounds(host::Scene& scene, host::GameObject& levelRoot, const LevelSoundParts& parts,
                    const WorldStyle* style) {
    SoundBuilder sounds(scene, levelRoot, parts);
    std::vector<host::GameObject*> objects;
    for (host::Transform* child : levelRoot.transform().Children())
        objects.push_back(&child->gameObject());
    for (host::GameObject* object : objects) {
        if (object->Name() == kHolder)
            continue;
        SoundObject(*object, sounds);
        if (auto* victory = object->GetComponent<AnimationPlayer>())
            victory->audioSource = &sounds.Random("victory");
    }
    sounds.Ambient();
    if (style) {
        for (host::Transform* child : levelRoot.transform().Children()) {
            if (child->gameObject().Name() == kHolder)
                HandWorldStyle(child->gameObject(), *style);
        }
    }
}

void SoundLevelObject(host::Scene& scene, host::GameObject& levelRoot, host::GameObject& object,
                      const LevelSoundParts& parts, const WorldStyle* style) {
    SoundBuilder sounds(scene, levelRoot, parts);
    SoundObject(object, sounds);
    // A grown block slides as the level's own do.
    if (style) {
        if (auto* push = object.GetComponent<PushableAnimation>()) {
            for (ISoundPlayer* player : push->players) {
                if (auto* drag = dynamic_cast<DragSoundEffectPlayer*>(player))
                    drag->OnWorldStyle(*style);
            }
        }
    }
}

}  // namespace annelid
