// The clip player: loops and single plays on child paths, states, events, fades.

#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/RendererMaterialCurves.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/Primitives.h"
#include "support/AnimationFixture.h"

namespace animation_test {
namespace {

using engine::Animation;
using engine::GameObject;

// Shared rig for the tests below: a named object with a child "Mesh" and a player on the object
// itself. Curves in the clips name their target by path, so a test can check the child moved while
// the parent did not.
class AnimationTest : public AnimationFixture {
protected:
    // an object with a child "Mesh" and an Animation holding the given clips
    Animation* Rig(const char* name, std::vector<engine::AnimationClip*> clips) {
        // The child is made before the player starts, because the curves reach it through the path
        // "Mesh". An empty clip list is not allowed, since front() is read below.
        GameObject* go = GameObject::Create(name);
        GameObject::Create("Mesh", go->transform());
        auto* anim = go->AddComponent<Animation>();
        // The first clip doubles as the default that Play() starts when it gets no name; the full
        // list is what Play("Open") and GetState search by name.
        anim->clip = clips.front();
        anim->clips = clips;
        return anim;
    }
    // Looks the child up afresh on each call instead of keeping a pointer, so it gives null once
    // the child has been destroyed.
    static engine::Transform* Mesh(Animation* a) { return a->transform()->Find("Mesh"); }

    // A full turn in 2 s, or 180 degrees a second: 0.25 s gives 45 degrees. No length is given, so
    // the loop wraps at the last key, and 2.5 s lands on 0.5 s, or 90 degrees.
    engine::AnimationClip* Spin() {
        return Clip(R"({"wrapMode": "Loop", "curves": [
            {"path": "Mesh", "property": "rotation.y", "keys": [[0, 0], [2, 360]]}]})",
                    "Spin");
    }
};

TEST_F(AnimationTest, LoopingAndSingleClipsOnChildPaths) {
    Animation* coin = Rig("Coin", {Spin()});
    Animation* lid = Rig("Lid", {Clip(R"({"curves": [
        {"path": "Mesh", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 2]]]}]})",
                                      "Open")});
    // Play reports whether the clip was found, with or without a name.
    ASSERT_TRUE(coin->Play());
    ASSERT_TRUE(lid->Play("Open"));

    // A frame is 1/60 s unless a test passes its own. The lid's clip lasts 0.5 s, so 0.25 s is
    // half way between (0, 0, 0) and (0, 1, 2).
    RunFrames(15);  // 0.25 s
    EXPECT_NEAR(Mesh(lid)->localPosition.y, 0.5f, 1e-3f);
    EXPECT_NEAR(Mesh(lid)->localPosition.z, 1.0f, 1e-3f);
    EXPECT_NEAR(Mesh(coin)->localEulerAngles().y, 45.0f, 0.05f);
    EXPECT_EQ(coin->transform()->localRotation, glm::quat(1, 0, 0, 0)) << "only the path";

    // Brings the total to 150 frames. The coin is in its second pass by then, while the lid's clip
    // ended long before.
    RunFrames(135);  // 2.5 s
    EXPECT_NEAR(Mesh(coin)->localEulerAngles().y, 90.0f, 0.05f) << "round again";
    EXPECT_TRUE(coin->IsPlaying("Spin"));
    // the single play ended on its last pose and stopped
    EXPECT_FALSE(lid->isPlaying());
    EXPECT_NEAR(Mesh(lid)->localPosition.y, 1.0f, 1e-6f);
    EXPECT_NEAR(Mesh(lid)->localPosition.z, 2.0f, 1e-6f);
    // Index 1 is y. Moving the child by hand shows whether the ended clip still writes: if it did,
    // y would be back at 1 after the next frames.
    Mesh(lid)->localPosition.Set(1, 5.0f);
    RunFrames(5);
    EXPECT_EQ(Mesh(lid)->localPosition.y, 5.0f) << "a stopped clip leaves the object alone";
    // played again, it starts over
    lid->Play("Open");
    // 0.1 s into a 0.5 s clip is a fifth of the way, so y is 0.2. Had Play resumed from the end, y
    // would be 1.
    RunFrames(6);
    EXPECT_NEAR(Mesh(lid)->localPosition.y, 0.2f, 1e-3f);
}

TEST_F(AnimationTest, StatesHaveASettableTimeAndSpeed) {
    Animation* coin = Rig("Coin", {Spin()});
    // as a coin sets its phase from its place on the track when it is made
    coin->GetState("Spin")->time = 0.2f;
    (*coin)["Spin"]->speed = 2.0f;
    // Play must keep the time set beforehand; a reset to 0 here would leave 0.5 instead of 0.7
    // below.
    coin->Play();
    RunFrames(15);  // 0.25 s at double speed: 0.2 + 0.5
    EXPECT_NEAR(coin->GetState("Spin")->time, 0.7f, 1e-4f);
    // 0.7 s at 180 degrees a second is 126 degrees, and 0.7 of the 2 s length is a normalized time
    // of 0.35.
    EXPECT_NEAR(Mesh(coin)->localEulerAngles().y, 126.0f, 0.05f);
    EXPECT_NEAR(coin->GetState("Spin")->normalizedTime(), 0.35f, 1e-4f);
    EXPECT_EQ(coin->GetState("Nothing"), nullptr);
    EXPECT_FALSE(coin->Play("Nothing"));
}

TEST_F(AnimationTest, EventsFireOncePerPassWhateverTheFrameLength) {
    const std::string loop = R"({"wrapMode": "Loop", "length": 0.5,
        "events": [{"time": 0.1, "function": "Dust"}, {"time": 0.3, "function": "Land"},
                   {"time": 0.4, "function": "NobodyListens"}]})";
    // The 0.3 s frame is longer than the gaps between events and does not divide the 0.5 s length.
    // Its second frame runs from 0.3 to 0.6, so it must deliver what is left of one pass and then
    // the 0.1 s event of the next.
    for (const float dt : {1.0f / 60.0f, 0.3f}) {
        // Both turns build a "Track" of their own, so the objects and clock of the previous turn
        // must not leak into the counts.
        ResetAll();
        Animation* a = Rig("Track", {Clip(loop, "Collapse")});
        auto* probe = a->gameObject()->AddComponent<EventProbe>();
        a->Play();
        // Rounded, not truncated, because 3.0f / dt may fall just under a whole number: 180 frames
        // for 1/60 s and 10 for 0.3 s.
        const int frames = static_cast<int>(std::lround(3.0f / dt));
        RunFrames(frames, dt);  // 3 s: six passes
        EXPECT_EQ(probe->calls["Dust"], 6) << dt;
        EXPECT_EQ(probe->calls["Land"], 6) << dt;
        // The first 14 characters hold three names with their spaces. "Dust" straight after "Land"
        // also shows that the 0.4 s event, which has no handler, leaves no trace in the order.
        EXPECT_EQ(probe->order.substr(0, 14), "Dust Land Dust") << dt;
    }
    // a single play fires its last event on arrival, and never again
    ResetAll();
    Animation* once = Rig("Once", {Clip(R"({"length": 1,
        "events": [{"time": 0, "function": "Dust"}, {"time": 1, "function": "Land"}]})",
                                        "Burst")});
    auto* probe = once->gameObject()->AddComponent<EventProbe>();
    once->Play();
    // Two seconds, twice the clip's length, leaves a full second in which a repeated event would
    // show up. The event at time 0 must fire too, although playback starts right on it.
    RunFrames(120);
    EXPECT_EQ(probe->order, "Dust Land");
}

// stops the animation it hears from, and destroys its object on the second event
class StopOnEvent : public engine::Component {
    VONDREL_CLASS(StopOnEvent)

public:
    // Static, because Land destroys the object that owns this component and the test reads the
    // text afterwards. It outlives a test, so it has to be cleared before use.
    static inline std::string heard;
    void Dust() {
        heard += "Dust ";
        // Stops the player while it is still delivering this frame's events, so the delivery
        // cannot depend on the state still playing.
        GetComponent<Animation>()->Stop();
    }
    void Land() {
        heard += "Land";
        // Destroys the object from inside a call made by its own player; the player has to get
        // through the rest of its update regardless.
        GameObject::Destroy(gameObject());
    }
};

VONDREL_REGISTER(StopOnEvent) {
    // Binds the names that clip events carry in "function" to the member functions. The strings
    // must match the clip's text exactly.
    cls.Method("Dust", &StopOnEvent::Dust).Method("Land", &StopOnEvent::Land);
}

TEST_F(AnimationTest, HandlersMayStopTheAnimationOrDestroyTheObject) {
    // Both events share the time 0.1, so they fall in the same frame whatever its length, and they
    // are delivered in the order listed.
    Animation* a = Rig("Trap", {Clip(R"({"length": 1, "events": [
        {"time": 0.1, "function": "Dust"}, {"time": 0.1, "function": "Land"}]})",
                                     "Fire")});
    a->gameObject()->AddComponent<StopOnEvent>();
    StopOnEvent::heard.clear();
    a->Play();
    // Half a second, well past the events at 0.1 s, so the destroyed object is gone before it is
    // looked up by name.
    RunFrames(30);
    // both events of the pass are delivered though the first stopped the animation
    EXPECT_EQ(StopOnEvent::heard, "Dust Land");
    EXPECT_EQ(GameObject::Find("Trap"), nullptr);
}

TEST_F(AnimationTest, AChildDestroyedUnderAPlayingClipIsLeftAlone) {
    Animation* coin = Rig("Coin", {Spin()});
    coin->Play();
    RunFrames(3);
    // another object freed first: the child is looked up again and still found
    GameObject::Destroy(GameObject::Create("Other"));
    RunFrames(3);
    EXPECT_GT(Mesh(coin)->localEulerAngles().y, 2.0f);
    // The clip's sole target goes away in mid-play. The state keeps running with nothing to write
    // to, as the last check shows.
    GameObject::Destroy(Mesh(coin)->gameObject());
    RunFrames(5);  // AddressSanitizer reports a write to the freed child
    EXPECT_EQ(Mesh(coin), nullptr);
    EXPECT_TRUE(coin->IsPlaying("Spin"));
}

TEST_F(AnimationTest, MaterialCurvesGoToWhoeverHandlesThem) {
    std::vector<std::string> seen;
    // Handlers are registered by the part of the property name before the dot; the handler gets
    // the rest, so "material._TronPower" arrives as "_TronPower". This one holds a reference to
    // the local list, so it has to be replaced before the test returns.
    engine::AnimatedProperties::Register(
        "material", [&](GameObject& target, std::string_view property, float value) {
            // std::to_string writes six decimals, and four characters keep "1.00". Rounding to six
            // places first hides small float errors that would otherwise give "0.99".
            seen.push_back(target.name() + " " + std::string(property) + " " +
                           std::to_string(value).substr(0, 4));
        });
    Animation* a = Rig("Lamp", {Clip(R"({"curves": [{"path": "Mesh",
        "property": "material._TronPower", "keys": [[0, 0], [1, 2]]}]})",
                                     "Glow")});
    a->Play();
    RunFrames(30);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "Mesh _TronPower 1.00");
    // with nobody handling materials the curve is simply not applied
    engine::AnimatedProperties::Register("material", nullptr);
    // The lamp is still playing here and its curve still rises, so a call that got through would
    // append a newer value to the list.
    RunFrames(5);
    EXPECT_EQ(seen.back(), "Mesh _TronPower 1.00");

    // by default the renderers on the target take it, in their own copies
    engine::AnimatedProperties::Register("material", engine::RendererMaterialCurves::Apply);
    engine::Material shared;
    shared.SetFloat("_TronPower", 0.25f);
    Animation* b = Rig("Sign", {Clip(R"({"curves": [{"path": "Mesh",
        "property": "material._TronPower", "keys": [[0, 0], [1, 2]]}]})",
                                     "Glow")});
    auto* renderer = Mesh(b)->gameObject()->AddComponent<engine::MeshRenderer>();
    // The renderer is given the address of a local. The curve should change the renderer's own
    // copy, read through MaterialFor, and leave this one at 0.25.
    renderer->SetSharedMaterial(&shared);
    b->Play();
    RunFrames(15);
    // 0.25 s along a curve from 0 to 2 in one second gives 0.5.
    EXPECT_NEAR(renderer->MaterialFor(0)->GetFloat("_TronPower"), 0.5f, 1e-3f);
    EXPECT_EQ(shared.GetFloat("_TronPower"), 0.25f) << "the shared material is left alone";
    // The sign's renderer refers to the local material, so the object is destroyed and a frame run
    // before that material goes out of scope.
    GameObject::Destroy(b->gameObject());
    RunFrames(1);
}

TEST_F(AnimationTest, GameTimeStopsAtTimeScaleZeroUnlessUnscaled) {
    Animation* game = Rig("Game", {Spin()});
    Animation* menu = Rig("Menu", {Spin()});
    menu->unscaledTime = true;
    game->Play();
    menu->Play();
    engine::Time::SetTimeScale(0.0f);
    RunFrames(30);
    // Compared exactly: at scale 0 no time at all may be added, while the unscaled player gains
    // the full 30/60 s.
    EXPECT_EQ(game->GetState("Spin")->time, 0.0f);
    EXPECT_NEAR(menu->GetState("Spin")->time, 0.5f, 1e-4f);
}

TEST_F(AnimationTest, CrossFadeBlendsIntoTheNewStateAndStopsTheOld) {
    // Both clips hold a constant, 0 and 10, so x reads directly as the new state's share of the
    // blend times 10, wherever the loops stand.
    Animation* a = Rig("Door", {Clip(R"({"wrapMode": "Loop", "length": 1, "curves": [
            {"path": "Mesh", "property": "position.x", "keys": [[0, 0]]}]})",
                                     "Shut"),
                                Clip(R"({"wrapMode": "Loop", "length": 1, "curves": [
            {"path": "Mesh", "property": "position.x", "keys": [[0, 10]]}]})",
                                     "Open")});
    a->Play("Shut");
    RunFrames(2);
    a->CrossFade("Open", 0.5f);
    // 0.25 s of a 0.5 s fade is an even mix, (0 + 10) / 2 = 5, and the old state still counts as
    // playing.
    RunFrames(15);
    EXPECT_NEAR(Mesh(a)->localPosition.x, 5.0f, 0.1f);
    EXPECT_TRUE(a->IsPlaying("Shut"));
    // 45 frames, or 0.75 s, since the fade began, so it is over and the old state has been
    // stopped.
    RunFrames(30);
    EXPECT_NEAR(Mesh(a)->localPosition.x, 10.0f, 1e-4f);
    EXPECT_FALSE(a->IsPlaying("Shut"));
    EXPECT_TRUE(a->IsPlaying("Open"));
}

TEST_F(AnimationTest, PartWeightsBlendFromTheCurrentPoseTurningTheShortWay) {
    Animation* a = Rig("Flag", {Clip(R"({"wrapMode": "Loop", "length": 1, "curves": [
            {"path": "Mesh", "property": "rotation.z", "keys": [[0, -40]]},
            {"path": "Mesh", "property": "scale.x", "keys": [[0, 3]]}]})",
                                     "Wave")});
    Mesh(a)->SetLocalEulerAngles({0.0f, 0.0f, -30.0f});  // reads back as 330
    a->Play();
    // A lone state below full weight mixes with the pose the object had before. Scale x goes from
    // 1 towards 3, and half of that is 2.
    a->GetState("Wave")->weight = 0.5f;
    // Several frames are needed: if the blend started from its own last result, scale x would be
    // 2.5 after the second frame and creep on to 3.
    RunFrames(10);  // and it stays half way, frame after frame
    // Halfway from -30 to -40 is -35. Averaging the raw readback would give (330 - 40) / 2 = 145,
    // the long way round. The remainder brings a readback of 325 to -35 before comparing.
    EXPECT_NEAR(std::remainder(Mesh(a)->localEulerAngles().z, 360.0f), -35.0f, 1e-3f);
    EXPECT_NEAR(Mesh(a)->localScale.x, 2.0f, 1e-5f);
    EXPECT_EQ(Mesh(a)->localScale.y, 1.0f) << "what no curve names is left alone";
}

TEST_F(AnimationTest, TemplatesNameClipsByResourceAndPlayThemOnActivation) {
    engine::Prefab prefab;
    // The clip is given as a resource path in the template, and nothing below calls Play: being
    // instantiated is enough to start it.
    prefab.document = nlohmann::json::parse(R"({"name": "Wheel", "children": [{"name": "Model"}],
        "components": [{"class": "Animation", "clip": "Bike/Spin"}]})");
    GameObject* wheel = engine::Instantiate(&prefab);
    ASSERT_NE(wheel, nullptr);
    auto* a = wheel->GetComponent<Animation>();
    ASSERT_NE(a->clip, nullptr);
    EXPECT_EQ(a->clip->name, "Spin") << "a clip is named after its file";
    EXPECT_TRUE(a->IsPlaying("Spin"));
    RunFrames(15);
    // This clip turns fully in 0.5 s, so 0.25 s is half a turn.
    EXPECT_NEAR(wheel->transform()->Find("Model")->localEulerAngles().y, 180.0f, 0.1f);
}

// A spinning pickup whose pose only its renderer reads is written when a camera may
// see it: then, and whenever the player is asked for anything, it holds the same
// bits as a twin that writes every frame.
TEST_F(AnimationTest, APoseOnlyItsRenderersReadIsWrittenWhenItMayBeSeen) {
    engine::Camera* camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
    // The far plane decides visibility in this test: z = 500 lies beyond it and z = 20 within it.
    camera->farClipPlane = 100.0f;
    engine::NullRenderSystem renderer;
    engine::AnimationClip* spin = Clip(R"({"wrapMode": "Loop", "curves": [
        {"path": "", "property": "rotation.y", "keys": [[0, 0], [2, 360]]}]})",
                                       "SpinSelf");
    engine::AnimationClip* bob = Clip(R"({"wrapMode": "Loop", "curves": [
        {"path": "", "property": "rotation.y", "keys": [[0, 0], [2, 360]]},
        {"path": "", "property": "position.y", "keys": [[0, 0], [2, 1]]}]})",
                                      "Bob");
    // Builds twins that differ in name and culling type alone, so a difference in pose can come
    // from nothing but the deferred writing.
    auto pickup = [&](const char* name, engine::AnimationClip* clip, bool deferred) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = glm::vec3(0, 0, 500);  // out of view
        go->AddComponent<engine::MeshRenderer>()->mesh =
            engine::Primitives::Get(engine::Primitives::Type::Box);
        auto* anim = go->AddComponent<Animation>();
        anim->clip = clip;
        if (deferred) {
            anim->cullingType = Animation::CullingType::BasedOnRenderers;
        }
        anim->Play();
        return anim;
    };
    // Renders after each frame, because culling for the camera is what lets a waiting pose be
    // written; RunFrames alone would not show that.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            renderer.Render();
        }
    };
    // Compares bytes, not values within a tolerance, since a late write must give the very result
    // of a timely one. The rotations are copied into plain quaternions first so that memcmp sees
    // just their data.
    auto sameBits = [](Animation* a, Animation* b) {
        const glm::quat qa = a->transform()->localRotation;
        const glm::quat qb = b->transform()->localRotation;
        return std::memcmp(&qa, &qb, sizeof qa) == 0;
    };

    Animation* always = pickup("Always", spin, false);
    Animation* seen = pickup("Seen", spin, true);
    // 50 frames turn the always-written twin by 150 degrees, far from the pose the other one is
    // still holding.
    frames(50);
    EXPECT_FALSE(sameBits(always, seen)) << "out of view, the pose waits";
    always->transform()->localPosition = glm::vec3(0, 0, 20);
    seen->transform()->localPosition = glm::vec3(0, 0, 20);
    // One frame has to be enough: the pose must be up to date in the same render that first sees
    // the object.
    frames(1);
    EXPECT_TRUE(seen->GetComponent<engine::MeshRenderer>()->isVisible());
    EXPECT_TRUE(sameBits(always, seen)) << "in view, written before it is culled";

    always->transform()->localPosition = glm::vec3(0, 0, 500);
    seen->transform()->localPosition = glm::vec3(0, 0, 500);
    // Out of sight again, the deferred twin falls 37 frames behind, which gives Stop a pending
    // pose to write.
    frames(37);
    ASSERT_FALSE(sameBits(always, seen));
    always->Stop();
    seen->Stop();
    EXPECT_TRUE(sameBits(always, seen)) << "a stop keeps the pose the last frame left";

    // what else reads or moves the object keeps the pose written every frame
    struct Case {
        const char* what;
        engine::AnimationClip* clip;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*dress)(GameObject*);
    };
    const Case cases[] = {
        {"a child", spin, [](GameObject* go) { GameObject::Create("Child", go->transform()); }},
        {"another component", spin, [](GameObject* go) { go->AddComponent<engine::Light>(); }},
        {"a curve that moves it", bob, [](GameObject*) {}},
    };
    for (const Case& c : cases) {
        Animation* twin = pickup("Twin", c.clip, false);
        Animation* other = pickup("Other", c.clip, true);
        // The extra child or component is added after Play, so the player cannot settle once, at
        // the start, whether the pose may wait.
        c.dress(other->gameObject());
        // Both twins stay out of view and neither is stopped, so equal poses mean the other one
        // was written without being seen.
        frames(23);
        EXPECT_TRUE(sameBits(twin, other)) << c.what;
        // This matters for the clip that also moves the object: 23 frames raise y by about 0.19,
        // and both twins must agree exactly.
        EXPECT_EQ(twin->transform()->localPosition.value(),
                  other->transform()->localPosition.value())
            << c.what;
    }
}

}  // namespace
}  // namespace animation_test
