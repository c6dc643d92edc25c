#include "audio/menu_audio_source.h"

namespace annelid {

void MenuAudioSource::Play(const AudioEntryName& entry) {
    if (!library || !audioSource)
        return;
    if (const AudioEntry* found = library->Entry(entry.name))
        found->Play(*audioSource);
}

}  // namespace annelid
