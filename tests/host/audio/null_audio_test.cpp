#include <gtest/gtest.h>

#include "host/audio/audio_device.h"

namespace annelid::testing {
namespace {

using namespace host;

TEST(NullAudioTest, VoicesLastAsLongAsTheirClipsAtTheirPitch) {
    auto clip = std::make_shared<SoundClip>();
    clip->sampleRate = 100;
    clip->samples.assign(50, 0);  // half a second
    NullAudio audio;
    VoiceId normal = audio.Play(clip, {});
    // Double pitch halves the clip to 0.25 seconds, so it ends within the first update.
    VoiceId fast = audio.Play(clip, {.pitch = 2.0f});
    VoiceId looped = audio.Play(clip, {.loop = true});
    audio.Update(0.3);
    EXPECT_TRUE(audio.IsPlaying(normal));
    EXPECT_FALSE(audio.IsPlaying(fast));
    audio.Update(0.3);
    EXPECT_FALSE(audio.IsPlaying(normal));
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    // A null clip yields id 0 and is not counted.
    EXPECT_EQ(audio.Play(nullptr, {}), 0u);
    EXPECT_EQ(audio.PlayCount(), 3u);
}

}  // namespace
}  // namespace annelid::testing
