#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"

namespace annelid {

// An authored sound, by the name of its entry in the sound library
// (content/sounds). The menus name sounds only; the audio side plays them.
struct AudioEntryName {
    std::string name;
};

// A row's two sounds: when it becomes selected and when it is activated.
struct MenuUIAudioEntry {
    AudioEntryName select;
    AudioEntryName action;
};

// Where a menu's option sounds play.
class IMenuAudioSource {
public:
    virtual ~IMenuAudioSource() = default;
    virtual void Play(const AudioEntryName& entry) = 0;
};

// Makes no sound and remembers what it was asked to play: for menus built
// without the game's sound (tests, pictures).
class SilentMenuAudioSource : public host::Component, public IMenuAudioSource {
public:
    std::vector<std::string> played;
    void Play(const AudioEntryName& entry) override { played.push_back(entry.name); }
};

}  // namespace annelid
