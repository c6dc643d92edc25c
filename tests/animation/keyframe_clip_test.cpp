#include "animation/keyframe_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/animation_player.h"
#include "animation/curve_field.h"
#include "animation/keyframe_animator.h"
#include "animation_fixture.h"
#include "flow/game_flow/register_game_flow_components.h"

namespace annelid::testing {
namespace {

using host::Vec3;

// A component a clip drives: a float field and methods its events call.
class Fader : public host::Component {
public:
    float Transparency = 1.0f;
    std::vector<std::pair<std::string, double>> calls;  // method and the clip time it was called at
    // Not owned. While it is null, Halt only records its call.
    KeyframeAnimator* stopOnHalt = nullptr;

    // Clip texts can name just what is listed here: the refusal cases below use 'Alpha' and
    // 'Implode' because neither is.
    static void Describe(host::ComponentFields<Fader>& f) {
        f.Field("Transparency", &Fader::Transparency)
            .Method("Explosion", &Fader::Explosion)
            .Method("Count", &Fader::Count)
            .Method("Halt", &Fader::Halt);
    }
    void Explosion() { Record("Explosion"); }
    // The argument becomes part of the recorded name, so comparing with "Count 3" checks both the
    // method and the number passed to it.
    void Count(int32_t n) { Record("Count " + std::to_string(n)); }
    void Halt() {
        // Recorded before stopping, so the noted time is the clip's own and not whatever Stop
        // leaves behind.
        Record("Halt");
        if (stopOnHalt)
            stopOnHalt->Stop();
    }

private:
    void Record(std::string name) {
        // Looked up at each call, so the order in which a test adds its components does not
        // matter. Clip times start at 0, which leaves -1 free to mean that the object has no
        // animator.
        auto* animator = gameObject().GetComponent<KeyframeAnimator>();
        calls.emplace_back(std::move(name), animator ? animator->PlayTime() : -1.0);
    }
};

class ClipTest : public AnimationTest {
protected:
    // Done in the constructor so that the component is known before any test body parses a text.
    ClipTest() { registry.Add<Fader>("Fader"); }

    KeyframeClip Parse(const std::string& text) {
        host::LoadErrors errors;
        std::optional<KeyframeClip> clip = ParseClip(text, "test.json", errors, &registry);
        EXPECT_TRUE(clip.has_value()) << errors.ToString();
        return clip.value_or(KeyframeClip{});
    }
    std::shared_ptr<const KeyframeClip> Shared(const std::string& text) {
        return std::make_shared<const KeyframeClip>(Parse(text));
    }
};

TEST_F(ClipTest, ABrokenClipIsRefusedWithItsFileAndPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "a", "length": 1,)", "test.json: line 1"},
        {R"({"length": 1})", "test.json: needs a non-empty \"name\""},
        {R"({"name": "a", "name": "b", "length": 1})",
         "test.json: line 1, column 15: the key \"name\" is given twice in one object"},
        {R"({"name": "a"})", "needs a \"length\""},
        {R"({"name": "a", "length": -1})", "needs a \"length\""},
        {R"({"name": "a", "length": 1, "speed": 2})", "unknown key 'speed'"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
         "tracks[0]: \"property\" must be"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "localScale", "keys": []}]})",
         "tracks[0]: needs a non-empty \"keys\""},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "localScale", "keys": [{"time": 0, "value": 1}]}]})",
         "tracks[0].keys[0].value: must be a list of 3 numbers"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "localScale",
            "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]})",
         "tracks[0].keys[1]: times must increase"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "localScale", "keys": [{"time": 2, "value": [1, 1, 1]}]}]})",
         "tracks[0].keys[0]: time 2 is outside the clip (0 to 1)"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "float", "field": "Transparency",
            "keys": [{"time": 0, "value": 1}]}]})",
         "names a \"component\" and a \"field\""},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "float", "component": "Nobody", "field": "x",
            "keys": [{"time": 0, "value": 1}]}]})",
         "tracks[0]: no component type 'Nobody'"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "float", "component": "Fader", "field": "Alpha",
            "keys": [{"time": 0, "value": 1}]}]})",
         "component 'Fader' has no field 'Alpha'"},
        {R"({"name": "a", "length": 1, "tracks": [{"property": "localScale", "interpolation": "cubic",
            "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
         "\"interpolation\" must be linear, smooth or step"},
        {R"({"name": "a", "length": 1, "events": [{"time": 0.5}]})",
         "events[0]: needs a non-empty \"method\""},
        {R"({"name": "a", "length": 1, "events": [{"time": 3, "method": "Explosion"}]})",
         "events[0]: time 3"},
        {R"({"name": "a", "length": 1, "events": [{"time": 0, "method": "Implode"}]})",
         "events[0]: no registered component has a method 'Implode'"},
    };
    for (const Case& c : cases) {
        host::LoadErrors errors;
        EXPECT_FALSE(ParseClip(c.text, "test.json", errors, &registry).has_value()) << c.text;
        EXPECT_NE(errors.ToString().find(c.error), std::string::npos) << "got: " << errors.ToString();
    }
}

TEST_F(ClipTest, EveryClipOfTheGameLoadsAndTheVictoryClipIsAmongThem) {
    RegisterGameFlowComponents(registry);  // the cut-scenes' events and faded fields
    ClipLibrary library;
    host::LoadErrors errors;
    ASSERT_TRUE(library.LoadFolder(std::string(ANNELID_CONTENT_DIR) + "/animations", errors, &registry))
        << errors.ToString();
    std::shared_ptr<const KeyframeClip> victory = library.Find("victory");
    ASSERT_NE(victory, nullptr);
    EXPECT_GT(victory->length, 0.0f);
    EXPECT_FALSE(victory->loop);
    EXPECT_FALSE(victory->tracks.empty());
    EXPECT_EQ(library.Find("clip", "victory"), std::const_pointer_cast<KeyframeClip>(victory));
    EXPECT_EQ(library.Find("mesh", "victory"), nullptr);
}

TEST_F(ClipTest, InterpolationModesShapeTheCurvesBetweenKeys) {
    // The first three tracks have identical keys, so their curves differ by interpolation alone.
    // All four name the same field, which is harmless because the clip is never played; the curves
    // are evaluated directly.
    const KeyframeClip clip = Parse(R"({"name": "shapes", "length": 2, "tracks": [
        {"property": "float", "component": "Fader", "field": "Transparency",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}, {"time": 2, "value": 0}]},
        {"property": "float", "component": "Fader", "field": "Transparency", "interpolation": "step",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}, {"time": 2, "value": 0}]},
        {"property": "float", "component": "Fader", "field": "Transparency", "interpolation": "smooth",
         "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}, {"time": 2, "value": 0}]},
        {"property": "float", "component": "Fader", "field": "Transparency",
         "keys": [{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1}]}
    ]})");
    ASSERT_EQ(clip.tracks.size(), 4u);
    // A float track keeps its single curve at index 0.
    const host::AnimationCurve& linear = clip.tracks[0].curves[0];
    const host::AnimationCurve& step = clip.tracks[1].curves[0];
    const host::AnimationCurve& smooth = clip.tracks[2].curves[0];
    const host::AnimationCurve& eased = clip.tracks[3].curves[0];
    // A quarter of the way from 0 to 2 is 0.5, and at 1.5 the curve is halfway back down from 2 to
    // 0, which is 1.
    EXPECT_NEAR(linear.Evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 1.0f, 1e-5f);
    // A step holds the value of the last key reached: still 0 just before the key at 1, and still
    // 2 halfway to the key at 2.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 2.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 2.0f);
    // The linear curve is already at 0.1 here, so a smooth one with a flat start has to lie below
    // it.
    EXPECT_LT(smooth.Evaluate(0.05f), linear.Evaluate(0.05f)) << "it eases out of the first key";
    // This track names no interpolation and would pass through 0.1 at time 0.1 as a straight line.
    // The outTangent of 0 flattens its start and pulls it below.
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f) << "an authored tangent wins";
    EXPECT_FLOAT_EQ(linear.Evaluate(5.0f), 0.0f) << "held after the last key";
}

TEST_F(ClipTest, AnAnimatorPlaysTransformAndFloatTracksOnTheSimulatedClock) {
    host::GameObject& object = Object("scene");
    auto& fader = object.AddComponent<Fader>();
    // The inner call makes Body under the scene object and the outer one puts Arm under Body.
    // Track paths are relative to the animator's object, hence "Body/Arm" without "scene".
    host::GameObject& arm = Object("Arm", &Object("Body", &object));
    auto& animator = object.AddComponent<KeyframeAnimator>();
    // The path "Missing" matches no child on purpose: that track must be passed over without
    // disturbing the others. The float track has no path, so it drives the Fader on the animator's
    // own object.
    animator.AddClip(Shared(R"({"name": "wave", "length": 1, "tracks": [
        {"path": "Body/Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 0]}]},
        {"path": "Body/Arm", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Missing", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"property": "float", "component": "Fader", "field": "Transparency", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
    ]})"),
                     "wave");
    // An unknown name is reported by the return value and starts nothing.
    EXPECT_FALSE(animator.Play("other"));
    ASSERT_TRUE(animator.Play("wave"));
    // 16 frames are 0.25 s, a quarter of the clip: the position is (2, 4, 0) / 4, the yaw 90 / 4 =
    // 22.5 degrees, and the transparency 1 - 0.25 = 0.75.
    Run(16);
    EXPECT_TRUE(Near(arm.transform().LocalPosition(), Vec3(0.5f, 1.0f, 0.0f)));
    EXPECT_NEAR(host::EulerAngles(arm.transform().LocalRotation()).y, 22.5f, 1e-3f);
    EXPECT_NEAR(fader.Transparency, 0.75f, 1e-5f);
    EXPECT_TRUE(animator.IsPlaying());
    // 80 frames in all, or 1.25 s, which is past the clip's length of 1.
    Run(64);
    EXPECT_FALSE(animator.IsPlaying()) << "a clip that does not loop ends";
    EXPECT_TRUE(Near(arm.transform().LocalPosition(), Vec3(2, 4, 0))) << "holding its last pose";
    EXPECT_FLOAT_EQ(fader.Transparency, 0.0f);
}

TEST_F(ClipTest, EventsCallTheirMethodsWhenTheClipReachesThemOncePerPass) {
    host::GameObject& object = Object("scene");
    auto& fader = object.AddComponent<Fader>();
    auto& animator = object.AddComponent<KeyframeAnimator>();
    // Events at 0 and at the full length are the edges most easily missed or called twice; the one
    // at 0.5 falls exactly on a frame.
    animator.AddClip(Shared(R"({"name": "once", "length": 1, "events": [
        {"time": 0, "method": "Explosion"}, {"time": 0.5, "method": "Count", "argument": 3},
        {"time": 1, "method": "Explosion"}]})"),
                     "once");
    animator.AddClip(Shared(R"({"name": "loop", "length": 0.25, "loop": true, "events": [
        {"time": 0.125, "method": "Count", "argument": 7}]})"),
                     "loop");
    animator.Play("once");
    Run(1);
    ASSERT_EQ(fader.calls.size(), 1u) << "an event at 0 is called in the first frame";
    EXPECT_EQ(fader.calls[0].first, "Explosion");
    // Frame 31 ends at 31/64, about 0.484, still short of the event at 0.5.
    Run(30);
    EXPECT_EQ(fader.calls.size(), 1u);
    Run(1);  // the clip's time reaches 0.5 in this frame
    ASSERT_EQ(fader.calls.size(), 2u);
    // 32/64 is exactly 0.5, so the recorded time can be compared without a tolerance.
    EXPECT_EQ(fader.calls[1], std::make_pair(std::string("Count 3"), 0.5));
    // 72 frames are 1.125 s. The event at time 1 must still be called although the clip ends
    // there, and just once.
    Run(40);
    ASSERT_EQ(fader.calls.size(), 3u);
    EXPECT_EQ(fader.calls[2].first, "Explosion");

    // Cleared so that the count below covers the looping clip alone.
    fader.calls.clear();
    animator.Play("loop");
    // A second holds four passes of 0.25 s, and each crosses the event at 0.125 once.
    RunSeconds(1.0);
    EXPECT_EQ(fader.calls.size(), 4u) << "four passes of a quarter second";
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.UnansweredEvents(), 0);
}

TEST_F(ClipTest, AnEventThatStopsTheClipEndsItsPassAndMissingReceiversAreCounted) {
    host::GameObject& object = Object("scene");
    auto& fader = object.AddComponent<Fader>();
    auto& animator = object.AddComponent<KeyframeAnimator>();
    // The receiver stops the very animator that is calling it, so the animator has to cope with
    // Stop in the middle of its event loop.
    fader.stopOnHalt = &animator;
    // Halt comes first of two events at the same time. Stopping there must drop the Explosion at
    // 0.1 as well as the later one at 0.5.
    animator.AddClip(Shared(R"({"name": "halt", "length": 1, "events": [
        {"time": 0.1, "method": "Halt"}, {"time": 0.1, "method": "Explosion"}, {"time": 0.5, "method": "Explosion"}]})"),
                     "halt");
    animator.Play("halt");
    RunSeconds(1.0);
    ASSERT_EQ(fader.calls.size(), 1u);
    EXPECT_EQ(fader.calls[0].first, "Halt");
    EXPECT_FALSE(animator.IsPlaying());

    // No component here answers Explosion. The text still parses, because the parser asks the
    // registry whether some component type has the method; whether a receiver is present shows
    // only when the event is due.
    host::GameObject& quiet = Object("quiet");
    auto& alone = quiet.AddComponent<KeyframeAnimator>();
    alone.AddClip(
        Shared(R"({"name": "q", "length": 0.1, "events": [{"time": 0.05, "method": "Explosion"}]})"), "q");
    alone.Play("q");
    RunSeconds(0.5);
    // One, not more: the clip does not loop, so the remaining time adds no further misses.
    EXPECT_EQ(alone.UnansweredEvents(), 1);
}

TEST_F(ClipTest, APlayerStartsItsClipTwoSecondsAfterItsFirstFrameOnlyWhenToldTo) {
    auto clip =
        Shared(R"({"name": "rise", "length": 1, "tracks": [{"path": "Star", "property": "localPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]})");
    // Each round builds its own objects but shares the clip, with the round that must not start by
    // itself going first.
    for (bool play : {false, true}) {
        host::GameObject& object = Object("win");
        host::GameObject& star = Object("Star", &object);
        RecordingSound& fanfare = Sound();
        auto& player = object.AddComponent<AnimationPlayer>();
        player.clip = clip;
        player.play = play;
        player.audioSource = &fanfare;
        // 1.9 s and then 2.1 s lie on either side of the two-second delay.
        RunSeconds(1.9);
        // The test adds no animator, so the player must have made or found one by now, even when
        // it is not told to play.
        ASSERT_NE(player.animator, nullptr);
        EXPECT_FALSE(player.animator->IsPlaying());
        RunSeconds(0.2);
        EXPECT_EQ(player.animator->IsPlaying(), play);
        EXPECT_EQ(fanfare.volumes.size(), play ? 1u : 0u);
        if (!play) {
            // A direct request skips the delay: one frame later the clip is running.
            player.PlayClip(clip);
            Run(1);
            EXPECT_TRUE(player.animator->IsPlaying()) << "until asked";
        }
        // Long enough on both routes. The delayed start has already played about 0.1 s and the
        // direct one a single frame, so another second takes either past the length of 1 to the
        // last pose.
        RunSeconds(1.0);
        EXPECT_TRUE(Near(star.transform().LocalPosition(), Vec3(0, 1, 0)));
    }
}

TEST_F(ClipTest, APlayerPlaysRightAfterItsObjectIsSwitchedOn) {
    host::GameObject& object = Object("win");
    host::GameObject& star = Object("Star", &object);
    // Switched off before the player is added, so the frame that follows passes while the object
    // is inactive.
    object.SetActive(false);
    auto& player = object.AddComponent<AnimationPlayer>();
    Run(1);
    object.SetActive(true);
    // Called with no frame between switching on and playing. The player therefore cannot count on
    // an update of its own having run first and must have its animator ready within this call.
    player.PlayClip(
        Shared(R"({"name": "rise", "length": 0.5, "tracks": [{"path": "Star", "property": "localScale",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 2, 2]}]}]})"));
    ASSERT_NE(player.animator, nullptr);
    // Exactly one, whether switching on or PlayClip created it; two animators would both write to
    // the star.
    EXPECT_EQ(object.GetComponents<KeyframeAnimator>().size(), 1u);
    RunSeconds(1.0);
    EXPECT_TRUE(Near(star.transform().LocalScale(), Vec3(2.0f)));
}

TEST(CurveField, AuthoredCurvesRoundTripAndBadOnesSayWhy) {
    host::DecodeContext ctx;
    host::AnimationCurve curve;
    host::FieldValue::Record record;
    // Keys of two and of four numbers may be mixed in one list.
    record["keys"] = host::FieldValue::List{host::FieldValue::List{0, 0}, host::FieldValue::List{1, 2, 0, 0}};
    record["postWrapMode"] = "Loop";
    ASSERT_TRUE(host::FieldCodec<host::AnimationCurve>::Decode(record, curve, ctx)) << ctx.error;
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.postWrapMode, host::WrapMode::Loop);
    // The keys span 0 to 1, so looping brings 1.5 back to 0.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), curve.Evaluate(0.5f));

    host::AnimationCurve again;
    ASSERT_TRUE(host::FieldCodec<host::AnimationCurve>::Decode(
        host::FieldCodec<host::AnimationCurve>::Encode(curve), again, ctx));
    // The form of std::equal with both ends also compares the lengths, and the keys must match
    // exactly: encoding may not round them.
    EXPECT_TRUE(
        std::equal(curve.keys().begin(), curve.keys().end(), again.keys().begin(), again.keys().end()));
    EXPECT_EQ(again.postWrapMode, host::WrapMode::Loop);

    struct Case {
        host::FieldValue value;
        const char* error;
    };
    // A curve may be a bare list of keys or a record with "keys", and the faults cover both forms
    // as well as a value that is neither.
    const Case cases[] = {
        {host::FieldValue::List{host::FieldValue::List{0, 0}, host::FieldValue::List{0, 1}},
         "a second key at time 0"},
        {host::FieldValue::List{host::FieldValue::List{0}}, "key 0: a key is [time, value]"},
        {host::FieldValue::Record{{"keys", host::FieldValue::List{}}, {"postWrapMode", "Bounce"}},
         "'postWrapMode': expected Clamp, Loop or PingPong"},
        {host::FieldValue::Record{{"knots", host::FieldValue::List{}}}, "unknown curve field 'knots'"},
        {host::FieldValue("flat"), "expected a curve"},
    };
    for (const Case& c : cases) {
        // A new context for each case keeps an earlier error from passing for this one.
        host::DecodeContext failing;
        host::AnimationCurve out;
        EXPECT_FALSE(host::FieldCodec<host::AnimationCurve>::Decode(c.value, out, failing));
        EXPECT_NE(failing.error.find(c.error), std::string::npos) << failing.error;
    }
}

TEST(AnimationSpeed, EasesAndDurationsScaleWithTheSetting) {
    struct Case {
        AnimationSpeed speed;
        float ease;      // rate 10 over 1/64 s
        float duration;  // of half a second
    };
    // Normal eases by 10 / 64 of the way in a frame; Double doubles that and halves durations.
    // Instant goes the whole way at once, so its duration is 0.
    const Case cases[] = {
        {AnimationSpeed::Normal, 10.0f / 64.0f, 0.5f},
        {AnimationSpeed::Double, 20.0f / 64.0f, 0.25f},
        {AnimationSpeed::Instant, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationSpeedSetting::Set(c.speed);
        EXPECT_FLOAT_EQ(AnimationSpeedSetting::Ease(10.0f, 1.0f / 64.0f), c.ease);
        EXPECT_FLOAT_EQ(AnimationSpeedSetting::Duration(0.5f), c.duration);
        // 10 * 0.5 would be 5 times the distance left; the factor is capped at 1, which lands on
        // the target.
        EXPECT_FLOAT_EQ(AnimationSpeedSetting::Ease(10.0f, 0.5f), 1.0f) << "a long frame never overshoots";
    }
    // The setting is static and outlives this test, so it is put back for whatever runs next in
    // the same process.
    AnimationSpeedSetting::Set(AnimationSpeed::Normal);
    AnimationSpeed read{};
    host::DecodeContext ctx;
    // The stored text for Double is "2x" and not the enumerator's name, whereas Instant is written
    // under its own.
    ASSERT_TRUE(host::FieldCodec<AnimationSpeed>::Decode(host::FieldValue("2x"), read, ctx));
    EXPECT_EQ(read, AnimationSpeed::Double);
    EXPECT_EQ(host::FieldCodec<AnimationSpeed>::Encode(AnimationSpeed::Instant), host::FieldValue("Instant"));
}

}  // namespace
}  // namespace annelid::testing
