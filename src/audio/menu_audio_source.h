#pragma once

#include "audio/sound_library.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "ui/menu_ui_audio.h"

namespace annelid {

// Where the menus' option sounds play: each named entry of the library on
// this object's source, on the bus the entry names (the interface route for
// "menu.select" and "menu.action", which neither the map nor the level fade
// reaches). An unknown name stays silent.
class MenuAudioSource final : public host::Component, public IMenuAudioSource {
public:
    const SoundLibrary* library = nullptr;
    host::AudioSource* audioSource = nullptr;

    void Play(const AudioEntryName& entry) override;
};

}  // namespace annelid
