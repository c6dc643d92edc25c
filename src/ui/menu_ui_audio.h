#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"

namespace annelid {

// An authored sound, by name. The audio area will give it its clips and bus;
// until then a menu's sounds are only counted.
struct AudioEntry {
    std::string name;
};

// A row's two sounds: when it becomes selected and when it is activated.
struct MenuUIAudioEntry {
    AudioEntry select;
    AudioEntry action;
};

// Where a menu's option sounds play.
class IMenuAudioSource {
public:
    virtual ~IMenuAudioSource() = default;
    virtual void Play(const AudioEntry& entry) = 0;
};

// Makes no sound and remembers what it was asked to play.
class SilentMenuAudioSource : public host::Component, public IMenuAudioSource {
public:
    std::vector<std::string> played;
    void Play(const AudioEntry& entry) override { played.push_back(entry.name); }
};

}  // namespace annelid
