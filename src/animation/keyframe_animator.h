#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/keyframe_clip.h"
#include "host/core/component.h"
#include "host/core/life.h"
#include "host/core/registry.h"

namespace annelid {

// Plays keyframe clips on its object and the objects below it, on the game
// clock. Tracks that name a missing object or component are left out. Each
// event calls its method on every component of this object whose registered
// type has it, at the frame the clip's time passes the event's.
class KeyframeAnimator : public host::Component {
public:
    // Adds `clip` under `name`, replacing an earlier clip of that name.
    void AddClip(std::shared_ptr<const KeyframeClip> clip, std::string name);
    const KeyframeClip* GetClip(std::string_view name) const;
    // Plays the named clip from its start (from the next update); false when
    // there is no such clip.
    bool Play(std::string_view name);
    void Stop();

    bool IsPlaying() const { return playing_ != nullptr; }
    // Seconds into the clip playing now.
    float PlayTime() const { return time_; }
    // Events whose method no component of this object has, since the start.
    int32_t UnansweredEvents() const { return unanswered_; }

protected:
    void Update() override;

private:
    struct Binding {
        const ClipTrack* track = nullptr;
        host::Ref<host::GameObject> object;
        host::Ref<host::Component> component;  // Float tracks
        const host::ComponentField* field = nullptr;
    };

    void Bind();
    void Sample(float at);
    // Calls the events with from < time <= to (from <= time when `fromIncluded`);
    // false when an event started or stopped a clip.
    bool Fire(float from, float to, bool fromIncluded);

    std::map<std::string, std::shared_ptr<const KeyframeClip>, std::less<>> clips_;
    std::shared_ptr<const KeyframeClip> playing_;
    std::vector<Binding> bindings_;
    float time_ = 0.0f;
    bool fresh_ = false;  // nothing of the clip has played yet
    uint64_t generation_ = 0;
    int32_t unanswered_ = 0;
};

}  // namespace annelid
