// Curves, clip documents, wrap modes and which events a pass of play meets.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/LoadContext.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using Interp = AnimationCurve::Interpolation;
using Wrap = AnimationClip::WrapMode;

// Each row builds a curve and samples it once. A key is time, value, arriving slope, leaving
// slope; the slopes may be left out and then count as flat.
TEST(AnimationCurveTest, SamplesByInterpolation) {
    // Stands in a key's slope fields to ask for a slope worked out from the neighbouring keys.
    const float a = AnimationCurve::kAutoTangent;
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // The Hermite numbers come from the cubic basis. At a quarter of the way, flat ends give 3u² −
    // 2u³ = 0.1875 − 0.03125 = 0.15625, and a leaving slope adds itself times u³ − 2u² + u =
    // 0.140625. In the automatic case u is 0.5 between values 1 and 2: 1.5 from the values plus
    // 0.125 from the middle key's slope of 1 makes 1.625, as the last key is flat.
    const Case cases[] = {
        {"linear midway", {{{0, 0}, {2, 10}}, Interp::Linear}, 0.5f, 2.5f},
        {"linear, keys out of order", {{{2, 10}, {0, 0}}, Interp::Linear}, 1.5f, 7.5f},
        {"before the first key", {{{1, 4}, {2, 10}}, Interp::Linear}, -3.0f, 4.0f},
        {"after the last key", {{{1, 4}, {2, 10}}, Interp::Hermite}, 9.0f, 10.0f},
        {"step holds the earlier key", {{{0, 1}, {1, 5}, {2, 9}}, Interp::Step}, 1.99f, 5.0f},
        {"step reaches the key at its time", {{{0, 1}, {1, 5}}, Interp::Step}, 1.0f, 5.0f},
        {"hermite, flat ends ease", {{{0, 0}, {1, 1}}, Interp::Hermite}, 0.25f, 0.15625f},
        {"hermite, slopes of a line",
         {{{0, 0, 1, 1}, {1, 1, 1, 1}}, Interp::Hermite},
         0.25f,
         0.25f},
        {"hermite, a steep leaving slope rises fast",
         {{{0, 0, 0, 4}, {1, 1, 0, 0}}, Interp::Hermite},
         0.25f,
         0.15625f + 4 * 0.140625f},
        // the middle key's automatic slope is the one between its neighbours: 1 per second
        {"hermite, automatic middle slope",
         {{{0, 0}, {1, 1, a, a}, {2, 2}}, Interp::Hermite},
         1.5f,
         1.625f},
        {"a later key at the same time wins",
         {{{0, 1}, {0, 3}, {1, 3}}, Interp::Linear},
         0.0f,
         3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
    }
}

// The name passed here is what the error test looks for in messages. Malformed JSON would throw
// nlohmann's own exception instead of an AssetError, so the broken documents below are still valid
// JSON.
std::unique_ptr<AnimationClip> Parse(const std::string& text) {
    return AnimationClip::Parse(nlohmann::json::parse(text), "Test/Clip");
}

TEST(AnimationClipTest, ReadsCurvesOfEveryKind) {
    const auto clip = Parse(R"({
        "wrapMode": "PingPong",
        "curves": [
            {"path": "Lid", "property": "position", "keys": [[0, [0, 1, 2]], [1.5, [3, 4, 5]]]},
            {"property": "rotation.y", "interpolation": "step", "keys": [[0, 0], [1, 90]]},
            {"path": "Glow", "property": "material._TronPower", "keys": [[0, 0], [0.5, 2]]}],
        "events": [{"time": 0.9, "function": "Late"}, {"time": 0.1, "function": "Early"}]})");
    // Three entries give five curves: a position with [x, y, z] keys splits into one curve per
    // axis at indices 0 to 2, and the two single-value entries follow at 3 and 4.
    ASSERT_EQ(clip->curves.size(), 5u);
    EXPECT_EQ(clip->wrapMode, Wrap::PingPong);
    EXPECT_EQ(clip->curves[1].property, "position.y");
    EXPECT_EQ(clip->curves[1].path, "Lid");
    EXPECT_EQ(clip->curves[2].channel, AnimationClip::Channel::PositionZ);
    // The z curve takes the third number of each key, so at 1.5 s it reads 5 from [3, 4, 5].
    EXPECT_FLOAT_EQ(clip->curves[2].curve.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(clip->curves[3].channel, AnimationClip::Channel::RotationY);
    EXPECT_EQ(clip->curves[3].curve.interpolation(), Interp::Step);
    EXPECT_EQ(clip->curves[4].channel, AnimationClip::Channel::Property);
    EXPECT_EQ(clip->curves[4].property, "material._TronPower");
    EXPECT_FLOAT_EQ(clip->length, 1.5f) << "the last key when no length is given";
    ASSERT_EQ(clip->events.size(), 2u);
    // The document lists Late first, so this order can come only from sorting.
    EXPECT_EQ(clip->events[0].function, "Early") << "events in time order";
}

// Each document is paired with a fragment its message must contain, so that whoever wrote the
// asset can find the mistake. Misspelt keys such as "lenght" are refused rather than ignored.
TEST(AnimationClipTest, BrokenDocumentsSayWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"wrapMode": "Forever"})", "wrapMode"},
        {R"({"curves": [{"property": "colour", "keys": [[0, 1]]}]})", "colour"},
        {R"({"curves": [{"property": "position.x", "keys": []}]})", "keys"},
        {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})", "[x, y, z]"},
        {R"({"curves": [{"property": "scale.y", "keys": [[0, 1, 2]]}]})", "key"},
        {R"({"curves": [{"property": "rotation.x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
         "cubic"},
        {R"({"events": [{"time": 1}]})", "function"},
        {R"({"lenght": 2})", "lenght"},
        {R"({"length": -1})", "negative"},
    };
    for (const auto& [text, mention] : cases) {
        try {
            Parse(text);
            // Records the failure without leaving the loop, so the remaining documents are still
            // tried. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Test/Clip"), std::string::npos) << message;
            EXPECT_NE(message.find(mention), std::string::npos) << message;
        }
    }
}

TEST(AnimationClipTest, WrapModesMapPlayTimeIntoTheClip) {
    AnimationClip clip;
    clip.length = 2.0f;
    struct Case {
        Wrap mode;
        double time;
        float expected;
    };
    // A loop maps an exact multiple of the length to the start, so 6.0 in a 2 s clip gives 0, not
    // 2, and negative time counts back from the end: −0.5 gives 1.5. Ping-pong repeats every 4 s
    // and runs backward in the second half, so 2.5 gives 4 − 2.5 = 1.5.
    const Case cases[] = {
        {Wrap::Once, 2.5, 2.0f},     {Wrap::Once, -1.0, 0.0f},      {Wrap::ClampForever, 9.0, 2.0f},
        {Wrap::Loop, 2.5, 0.5f},     {Wrap::Loop, 6.0, 0.0f},       {Wrap::Loop, -0.5, 1.5f},
        {Wrap::PingPong, 2.5, 1.5f}, {Wrap::PingPong, 4.25, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(clip.WrapTime(c.time, c.mode), c.expected)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

// Joins the names in the order they are reported, so one string comparison checks which events
// were met, how often and in what order.
std::string Met(const AnimationClip& clip, double from, double to, Wrap mode) {
    std::vector<const AnimationClip::Event*> out;
    clip.EventsBetween(from, to, mode, out);
    std::string s;
    for (const auto* e : out) {
        s += e->function;
    }
    return s;
}

TEST(AnimationClipTest, EachPassMeetsEveryEventOnceInOrder) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.events = {{0.0f, "a"}, {0.5f, "b"}, {1.0f, "c"}};
    struct Case {
        const char* what;
        Wrap mode;
        double from;
        double to;
        const char* met;
    };
    // In a loop a pass includes its starting time but leaves its end to the next pass: 0.6 to 1.0
    // meets nothing, and 1.0 to 1.2 meets both c and a. A clip that stops has no later pass to
    // leave it to, so arriving at 1.0 meets c at once. Ping-pong touches each turning point once,
    // so 0.4 to 1.6 gives b at 0.5, c at 1.0 and b again at 1.5.
    const Case cases[] = {
        {"the start of play meets an event at 0", Wrap::Once, 0.0, 0.2, "a"},
        {"no time, no events", Wrap::Loop, 0.5, 0.5, ""},
        {"arriving at the end of a clip that stops", Wrap::Once, 0.6, 1.0, "c"},
        {"clamped past the end, once", Wrap::ClampForever, 0.6, 1.3, "c"},
        {"and not again after it", Wrap::ClampForever, 1.3, 1.6, ""},
        {"a frame that skips two events", Wrap::Once, 0.0, 1.0, "abc"},
        {"across a loop's end", Wrap::Loop, 0.9, 1.1, "ca"},
        {"several loops in one frame", Wrap::Loop, 0.4, 2.6, "bcabcab"},
        {"exactly to a loop's end, then on", Wrap::Loop, 0.6, 1.0, ""},
        {"...the end and the new start meet at 1", Wrap::Loop, 1.0, 1.2, "ca"},
        {"ping-pong turns at the end once", Wrap::PingPong, 0.4, 1.6, "bcb"},
        {"ping-pong turns at the start once", Wrap::PingPong, 1.6, 2.4, "a"},
        {"backward", Wrap::Once, 0.9, 0.1, "b"},
        {"backward arriving at the start", Wrap::Once, 0.6, 0.0, "ba"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Met(clip, c.from, c.to, c.mode), c.met) << c.what;
    }
}

TEST(AnimationClipTest, ConsecutiveFramesOfALoopMeetEachEventOncePerPass) {
    AnimationClip clip;
    clip.length = 0.5f;
    clip.events = {{0.0f, "a"}, {0.2f, "b"}, {0.5f, "c"}};
    // The lengths run from a small part of the 0.5 s clip to more than two passes in one frame.
    for (const double dt : {1.0 / 60.0, 0.05, 0.3, 0.5, 1.3}) {
        std::string all;
        double t = 0.0;
        while (t < 10.0 - 1e-9) {
            // Cuts the last frame short so that each frame length covers the same 10 s; the margin
            // in the loop condition prevents an extra sliver of a frame from rounding.
            const double next = std::min(t + dt, 10.0);
            all += Met(clip, t, next, Wrap::Loop);
            t = next;
        }
        // 20 passes of 0.5 s: a and b start each one, c ends each one (the last included)
        EXPECT_EQ(std::count(all.begin(), all.end(), 'a'), 20) << dt;
        EXPECT_EQ(std::count(all.begin(), all.end(), 'b'), 20) << dt;
        // The c at the end of a pass is met by the frame that starts from there or moves past it.
        // The one at 10.0 would need a further frame, which leaves 19.
        EXPECT_EQ(std::count(all.begin(), all.end(), 'c'), 19) << dt;
    }
}

}  // namespace
