/*
 * Plays one clip at a time. Starting a clip resolves its tracks to objects, components and fields
 * once; each update while it plays advances the time, writes the curve values through those
 * bindings and calls the events passed. An event may itself start or stop a clip, so both raise a
 * generation counter, and the update gives up as soon as it sees the counter change.
 */
#include "animation/keyframe_animator.h"

#include <cmath>

#include "host/core/game_object.h"

namespace annelid {

namespace {

constexpr int kMaxCyclesPerFrame = 16;

// Walks down from root by child names split at slashes, taking the first child that matches. An
// empty path is root itself; "a/b" looks for a child a, then for b below it; a missing name gives
// null.
host::GameObject* FindPath(host::GameObject& root, std::string_view path) {
    host::GameObject* at = &root;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        host::GameObject* next = nullptr;
        for (host::Transform* child : at->transform().Children()) {
            if (child->gameObject().Name() == name) {
                next = &child->gameObject();
                break;
            }
        }
        at = next;
    }
    return at;
}

}  // namespace

void KeyframeAnimator::AddClip(std::shared_ptr<const KeyframeClip> clip, std::string name) {
    if (clip)
        clips_[std::move(name)] = std::move(clip);
}

const KeyframeClip* KeyframeAnimator::GetClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

bool KeyframeAnimator::Play(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end())
        return false;
    // Shared ownership keeps the clip alive while it plays, even if AddClip replaces it; the
    // bindings point into its tracks.
    playing_ = it->second;
    time_ = 0.0f;
    fresh_ = true;
    ++generation_;
    Bind();
    return true;
}

void KeyframeAnimator::Stop() {
    playing_ = nullptr;
    bindings_.clear();
    ++generation_;
}

// Looks everything up once, so objects added or renamed later are not seen until the next Play.
void KeyframeAnimator::Bind() {
    bindings_.clear();
    for (const ClipTrack& track : playing_->tracks) {
        Binding binding;
        binding.track = &track;
        host::GameObject* object = FindPath(gameObject(), track.path);
        if (!object)
            continue;
        binding.object = object;
        if (track.property == ClipProperty::Float) {
            for (const auto& component : object->Components()) {
                const host::ComponentType* type = component->Type();
                if (type && type->name == track.component) {
                    binding.component = component.get();
                    binding.field = type->FindField(track.field);
                    break;
                }
            }
            if (!binding.field)
                continue;
        }
        bindings_.push_back(std::move(binding));
    }
}

void KeyframeAnimator::Sample(float at) {
    // Targets can vanish while the clip plays, so each one is looked up again and skipped when
    // gone.
    for (const Binding& binding : bindings_) {
        host::GameObject* object = binding.object.Get();
        if (!object)
            continue;
        const ClipTrack& track = *binding.track;
        if (track.property == ClipProperty::Float) {
            host::Component* component = binding.component.Get();
            if (!component)
                continue;
            // The value goes in through the field's own decoder, as an authored number would.
            host::DecodeContext ctx;
            binding.field->decode(*component,
                                  host::FieldValue(static_cast<double>(track.curves[0].Evaluate(at))), ctx);
            continue;
        }
        const host::Vec3 value(track.curves[0].Evaluate(at), track.curves[1].Evaluate(at),
                               track.curves[2].Evaluate(at));
        host::Transform& t = object->transform();
        switch (track.property) {
            case ClipProperty::LocalPosition:
                t.SetLocalPosition(value);
                break;
            case ClipProperty::LocalEulerAngles:
                t.SetLocalEulerAngles(value);
                break;
            case ClipProperty::LocalScale:
                t.SetLocalScale(value);
                break;
            case ClipProperty::Float:
                break;
        }
    }
}

bool KeyframeAnimator::Fire(float from, float to, bool fromIncluded) {
    const uint64_t generation = generation_;
    // Held by value: an event may replace the clip that is playing.
    const std::shared_ptr<const KeyframeClip> clip = playing_;
    for (const ClipEvent& event : clip->events) {
        const bool after = fromIncluded ? event.time >= from : event.time > from;
        if (!after || event.time > to)
            continue;
        bool answered = false;
        for (const auto& component : gameObject().Components()) {
            const host::ComponentType* type = component->Type();
            const host::ComponentMethod* method = type ? type->FindMethod(event.method) : nullptr;
            if (method && !component->IsDestroyed()) {
                (*method)(*component, event.argument);
                answered = true;
            }
        }
        if (!answered)
            ++unanswered_;
        // Checked after each event: the current event still reaches the remaining components, but
        // later events of a clip that was stopped or replaced are dropped.
        if (generation != generation_)
            return false;
    }
    return true;
}

void KeyframeAnimator::Update() {
    if (!playing_)
        return;
    const float length = playing_->length;
    const float from = time_;
    const bool fromIncluded = fresh_;
    fresh_ = false;
    float to = from + static_cast<float>(time().deltaTime);

    // A looping clip of zero length runs as a one-shot, because subtracting its length would never
    // bring the time below the end.
    if (!playing_->loop || length <= 0.0f) {
        to = std::min(to, length);
        // Stored before the events run, so that a Play called from an event keeps its own start
        // time.
        time_ = to;
        Sample(to);
        if (!Fire(from, to, fromIncluded))
            return;
        if (to >= length)
            Stop();
        return;
    }
    // A loop passes its end once per cycle, each pass calling that cycle's
    // events; a frame spanning very many cycles calls only the first few.
    float start = from;
    bool included = fromIncluded;
    // With length 1, from 0.75 and a step of 0.5, to is 1.25: events in (0.75, 1] run here, then
    // to becomes 0.25 and those in [0, 0.25] run below. Zero is included after a wrap so that
    // events at the very start are not missed.
    for (int cycles = 0; to >= length; ++cycles) {
        if (cycles == kMaxCyclesPerFrame) {
            to = std::fmod(to, length);
            break;
        }
        if (!Fire(start, length, included))
            return;
        to -= length;
        start = 0.0f;
        included = true;
    }
    time_ = to;
    Sample(to);
    Fire(start, to, included);
}

}  // namespace annelid
