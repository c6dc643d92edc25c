#include "animation/level_animations.h"

#include <string_view>
#include <vector>

#include "animation/animation_player.h"
#include "animation/beam_animation.h"
#include "animation/butterfly_animation.h"
#include "animation/keyframe_animator.h"
#include "animation/laser_animation.h"
#include "animation/mystic_animation.h"
#include "animation/piston_animation.h"
#include "animation/powered_animation.h"
#include "animation/pushable_animation.h"
#include "animation/ray_views.h"
#include "animation/sound_player.h"
#include "animation/vorbit_animation.h"
#include "animation/wirless_animation.h"
#include "animation/worm_move_animation.h"
#include "host/render/mesh_filter.h"
#include "host/render/renderer.h"
#include "movement/movement_controller.h"
#include "power/laser_transmission.h"
#include "power/power_transmitter.h"
#include "power/power_transmitter_mystic.h"
#include "power/wireless_transmission.h"
#include "world/head.h"
#include "world/world_holder.h"
#include "world/worm.h"

namespace annelid {

namespace {

// The looks are found by their registered names, so presentation needs
// nothing of the mesh code to take over from them.
void Disable(host::GameObject& object, std::string_view typeName) {
    for (const auto& component : object.Components()) {
        const host::ComponentType* type = component->Type();
        // The name must match exactly; components without a type are passed over.
        if (type && type->name == typeName)
            component->SetEnabled(false);
    }
}

bool Carries(const host::GameObject& object, std::string_view typeName) {
    for (const auto& component : object.Components()) {
        const host::ComponentType* type = component->Type();
        // A destroyed component can still be in the list and must not count.
        if (type && type->name == typeName && !component->IsDestroyed())
            return true;
    }
    return false;
}

host::GameObject& AddDrawn(host::Scene& scene, host::GameObject& parent, std::string name,
                           const std::shared_ptr<host::Mesh>& mesh, const LevelAnimationParts& parts) {
    host::GameObject& child = scene.NewObject(std::move(name), &parent.transform());
    child.SetLayer(parent.Layer());
    child.AddComponent<host::MeshFilter>().SetSharedMesh(mesh);
    child.AddComponent<host::MeshRenderer>().SetSharedMaterial(parts.material);
    return child;
}

ISoundPlayer& Silent(host::GameObject& object) {
    // One player per object: a machine that is both laser and piston uses the same one for both,
    // so no second component is added.
    if (auto* player = object.GetComponent<SilentSoundPlayer>())
        return *player;
    return object.AddComponent<SilentSoundPlayer>();
}

// The object's model: the first child, where the motion animations stretch it.
host::GameObject* Model(host::GameObject& object) {
    host::Transform* first = object.transform().GetChild(0);
    return first ? &first->gameObject() : nullptr;
}

// The first object named `name` at or below `object`, depth first.
host::GameObject* Below(host::GameObject& object, std::string_view name) {
    if (object.Name() == name)
        return &object;
    // A match deep under the first child wins over a shallow one under the second.
    for (host::Transform* child : object.transform().Children()) {
        if (host::GameObject* found = Below(child->gameObject(), name))
            return found;
    }
    return nullptr;
}

// The motion animations glide from where the object stands, so it starts on
// its cell and facing, as the cell placement it replaces would have put it.
void PlaceOnCell(host::GameObject& object, const Entity& entity) {
    // Grid (x, y) maps to local (x, 0, y), so cell (3, 5) is placed at (3, 0, 5).
    object.transform().SetLocalPositionAndRotation(
        host::Vec3(static_cast<float>(entity.position.x), 0.0f, static_cast<float>(entity.position.y)),
        host::Euler(0.0f, entity.Angle(), 0.0f));
    Disable(object, "CellPlacement");
}

void AddMotion(host::GameObject& object, const LevelAnimationParts& parts) {
    if (auto* segment = object.GetComponent<Worm>()) {
        PlaceOnCell(object, *segment);
        auto& motion = object.AddComponent<WormMoveAnimation>();
        motion.lastAngle = segment->Angle();
        motion.players.push_back(&Silent(object));
        motion.yDrift = parts.wormBob;
        motion.driftY = parts.wormBob.length() > 0;
        return;
    }
    const auto* controller = object.GetComponent<MovementController>();
    const auto* entity = object.GetComponent<Entity>();
    if (entity && controller && controller->pushable) {
        PlaceOnCell(object, *entity);
        auto& push = object.AddComponent<PushableAnimation>();
        push.players.push_back(&Silent(object));
        push.curve = parts.pushSquash;
    }
}

void AddMachine(host::Scene& scene, host::GameObject& object, const LevelAnimationParts& parts) {
    auto* node = object.GetComponent<PowerTransmitter>();
    // An object with a live PowerLine is left alone even though it has a transmitter.
    if (!node || Carries(object, "PowerLine"))
        return;
    host::GameObject* model = Model(object);
    if (object.GetComponent<PowerTransmitterMystic>()) {
        // The crystal shows its closeness to its target instead of the node's power.
        auto& crystal = object.AddComponent<MysticAnimation>();
        crystal.transmitter = node;
        if (model) {
            // The same model both floats and spins. The animation's ray and parents stay unset, so
            // it makes no ray copies.
            crystal.crystal = model->GetComponent<host::Renderer>();
            crystal.crystalSupport = model;
        }
        Disable(object, "PowerStateTint");
        // Stops here because PoweredAnimation also writes "_Active", on the renderers below the
        // object, and would compete with the closeness shown on the crystal.
        return;
    }
    auto& glow = object.AddComponent<PoweredAnimation>();
    glow.transmitter = node;
    glow.target = &object;
    Disable(object, "PowerStateTint");

    // The checks from here on are independent, so one object can collect several animations, all
    // tied to the same node.
    if (object.GetComponent<ILaserActionView>()) {
        auto& laser = object.AddComponent<LaserAnimation>();
        laser.transmitter = node;
        laser.laserEffect = &Silent(object);
        // Sets laser.laser only when the parts hold a beam mesh; without one the component runs
        // with no ray to scale.
        AddLaserRay(scene, object, laser, parts);
    }
    if (object.GetComponent<IPushBodiesView>()) {
        // The cell shape already draws the extended piston; the animation adds its sound.
        auto& piston = object.AddComponent<PistonAnimation>();
        piston.transmitter = node;
        piston.player = &Silent(object);
    }
    if (object.GetComponent<WirelessTransmission>()) {
        auto& link = object.AddComponent<WirlessAnimation>();
        link.transmitter = node;
        link.blob = &Silent(object);
        link.bolt = link.blob;
        AddWirelessBolts(scene, object, link, parts);
    }
    if (object.GetComponent<LaserTransmission>()) {
        auto& beams = object.AddComponent<BeamAnimation>();
        beams.transmitter = node;
        // AddLinkBeams can call PlaceBeams before it returns, so whatever that reads from the
        // component must be set by now.
        AddLinkBeams(scene, object, beams, parts);
    }
}

void AddLookAround(host::Scene& scene, host::GameObject& object) {
    if (!object.GetComponent<Head>())
        return;
    // The model has to be looked up before LookTarget is created: on a head with no children the
    // target would become the first child and be taken for the model.
    auto& look = object.AddComponent<VorbitAnimation>();
    // A rigged head turns its bone, eyes and lids; an unrigged one its whole model.
    host::GameObject* model = Model(object);
    host::GameObject* bone = model ? Below(*model, "Bone") : nullptr;
    look.bone = bone ? bone : model;
    if (bone) {
        look.eye = Below(*bone, "Eye");
        if (host::GameObject* lids = Below(*bone, "Lids"))
            look.skinnedMesh = lids->GetComponent<host::SkinnedMeshRenderer>();
    }
    // Looked at when nothing else is chosen, ahead of the head; moved about by the animation.
    host::GameObject& target = scene.NewObject("LookTarget", &object.transform());
    target.transform().SetLocalPosition(host::Vec3(-2.0f, 0.5f, 0.0f));
    look.target = &target;
}

void AddButterflies(host::Scene& scene, host::GameObject& levelRoot, const LevelAnimationParts& parts) {
    const auto* holder = levelRoot.GetComponent<WorldHolder>();
    if (!holder || !parts.butterfly || parts.butterflies <= 0)
        return;
    const World& world = holder->world;
    for (int i = 0; i < parts.butterflies; ++i) {
        host::GameObject& fly = scene.NewObject("Butterfly", &levelRoot.transform());
        fly.SetLayer(levelRoot.Layer());
        // Spread along the grid's diagonal, so they do not start in one spot.
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(parts.butterflies);
        // The animation lifts it by one unit when it starts.
        fly.transform().SetLocalPosition(host::Vec3(along * static_cast<float>(world.width - 1),
                                                    parts.butterflyHeight - 1.0f,
                                                    along * static_cast<float>(world.height - 1)));
        auto& wings = fly.AddComponent<host::SkinnedMeshRenderer>();
        wings.sharedMesh = parts.butterfly;
        wings.SetSharedMaterial(parts.material);
        wings.castShadows = false;
        auto& flight = fly.AddComponent<ButterflyAnimation>();
        flight.renderer = &wings;
        flight.aboveCells = parts.butterflyHeight;
    }
}

host::GameObject& AddVictory(host::Scene& scene, host::GameObject& levelRoot,
                             const LevelAnimationParts& parts) {
    host::GameObject& victory = scene.NewObject("Victory", &levelRoot.transform());
    victory.SetLayer(levelRoot.Layer());
    if (const auto* holder = levelRoot.GetComponent<WorldHolder>()) {
        // The middle of the cell range: a grid 9 wide gives x = 4.
        victory.transform().SetLocalPosition(host::Vec3(0.5f * static_cast<float>(holder->world.width - 1),
                                                        1.0f,
                                                        0.5f * static_cast<float>(holder->world.height - 1)));
    }
    // The Banner and Stars objects exist even without their meshes, so clip tracks with those
    // paths still have an object to act on.
    host::GameObject& banner = parts.banner ? AddDrawn(scene, victory, "Banner", parts.banner, parts)
                                            : scene.NewObject("Banner", &victory.transform());
    // Zero scale hides the banner until something, such as a clip's LocalScale track, scales it
    // up.
    banner.transform().SetLocalScale(host::Vec3(0.0f));
    host::GameObject& stars = scene.NewObject("Stars", &victory.transform());
    stars.transform().SetLocalScale(host::Vec3(0.0f));
    if (parts.star) {
        constexpr int kStars = 8;
        for (int i = 0; i < kStars; ++i) {
            host::GameObject& star = AddDrawn(scene, stars, "Star", parts.star, parts);
            const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(kStars);
            // The rotation is set first because the position is computed from it. Stars sit 45
            // degrees apart on a radius of 2: i = 2 turns 90 degrees and lands at (2, 0, 0).
            star.transform().SetLocalRotation(host::Euler(0.0f, degrees, 0.0f));
            star.transform().SetLocalPosition(star.transform().LocalRotation() *
                                              host::Vec3(0.0f, 0.0f, 2.0f));
        }
    }
    victory.AddComponent<KeyframeAnimator>();
    auto& player = victory.AddComponent<AnimationPlayer>();
    player.clip = parts.victory;
    player.audioSource = &Silent(victory);
    // Handed back inactive; the caller has to activate it to show the win.
    victory.SetActive(false);
    return victory;
}

}  // namespace

host::GameObject& AddLevelAnimations(host::Scene& scene, host::GameObject& levelRoot,
                                     const LevelAnimationParts& parts) {
    // Collected first: the animations add objects below the level.
    std::vector<host::GameObject*> objects;
    for (host::Transform* child : levelRoot.transform().Children())
        objects.push_back(&child->gameObject());
    for (host::GameObject* object : objects)
        AnimateLevelObject(scene, *object, parts);
    AddButterflies(scene, levelRoot, parts);
    return AddVictory(scene, levelRoot, parts);
}

void AnimateLevelObject(host::Scene& scene, host::GameObject& object, const LevelAnimationParts& parts) {
    AddMotion(object, parts);
    AddMachine(scene, object, parts);
    AddLookAround(scene, object);
}

}  // namespace annelid
