// The frame's order and the lifecycle rules of docs/architecture.md ("The
// frame"), each pinned with the numbers and order written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "support/AssetFolder.h"
#include "support/WorldFixture.h"

namespace {

// The one log that the probe, the components, their routines and their tweens write to, so its
// order is the order in which things ran. A local static is built on first use, which makes it
// independent of the order of static initialisation.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// Read by the factory below when a runtime builds its subsystems. The fixture raises it just for
// its own Restart, so runtimes made at other times get no probe.
bool probeOn = false;

// a subsystem that writes down its phases while a test of this file runs
class PhaseProbe : public engine::Subsystem {
public:
    const char* name() const override { return "phase probe"; }
    void PollEvents() override { Steps().push_back("input"); }
    void FixedStep(float) override { Steps().push_back("fixed"); }
    void Render() override { Steps().push_back("render"); }
    void EndFrame() override { Steps().push_back("end"); }
};

// The initialiser runs for its side effect before main, so the factory is registered before a test
// restarts the runtime. A null result means that this runtime goes without the subsystem.
[[maybe_unused]] const bool probeRegistered = [] {
    engine::Application::RegisterSubsystem(10000, [](const engine::LaunchOptions&) {
        return probeOn ? std::unique_ptr<engine::Subsystem>(new PhaseProbe) : nullptr;
    });
    return true;
}();

// Logs its lifecycle calls under a label, so that tests with several objects can tell them apart.
// Start also sets off a routine and a tween, whose entries carry no label.
class PhaseComponent : public engine::Component {
public:
    std::string label = "c";
    void Awake() override { Steps().push_back(label + ".Awake"); }
    void Start() override {
        Steps().push_back(label + ".Start");
        StartCoroutine(Tick());
        // Lasts 10 s, far longer than the frames these tests run after a Start, so it adds an
        // entry in each frame checked.
        engine::Tweens::Float(gameObject(), this, 0.0f, 1.0f, 10.0f,
                              [](float) { Steps().push_back("tween"); });
    }
    void Update() override { Steps().push_back(label + ".Update"); }
    void LateUpdate() override { Steps().push_back(label + ".LateUpdate"); }
    void OnDestroy() override { Steps().push_back(label + ".OnDestroy"); }

private:
    engine::Routine Tick() {
        while (true) {
            // Waits before it writes, so starting the routine logs nothing by itself. The loop has
            // no end of its own.
            co_await engine::NextFrame{};
            Steps().push_back("routine");
        }
    }
};

class FrameContractTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Steps().clear();
        probeOn = true;
        // The base fixture has set up its world by now; this second start builds a runtime with
        // the probe in it. The flag goes down straight afterwards.
        engine::Runtime::Restart(engine::LaunchOptions{.headless = true});
        probeOn = false;
    }
};

TEST_F(FrameContractTest, OneFrameRunsItsPhasesInTheWrittenOrder) {
    engine::GameObject::Create("A")->AddComponent<PhaseComponent>();
    RunFrames(1, 0.02f);  // Start; the routine and the tween begin
    // Drops the entries of the starting frame, among them Awake and Start, so that the list
    // compared below is one ordinary frame.
    Steps().clear();
    RunFrames(1, 0.02f);  // exactly one physics step of game time
    const std::vector<std::string> expected = {"input", "fixed",        "c.Update", "routine",
                                               "tween", "c.LateUpdate", "render",   "end"};
    EXPECT_EQ(Steps(), expected);
}

TEST_F(FrameContractTest, NoPhysicsStepRunsWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0.0f);
    // At scale 1 these 0.15 s would give seven steps of 0.02 s. At scale 0 no game time gathers,
    // and the count of two further down shows that the missed steps are not made up later.
    RunFrames(3, 0.05f);
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "fixed"), 0);
    engine::Time::SetTimeScale(1.0f);
    RunFrames(1, 0.05f);  // 0.05 s of game time: two steps of 0.02 s, 0.01 s carried over
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "fixed"), 2);
}

TEST_F(FrameContractTest, AnObjectDestroyedDuringAFrameUpdatesThroughItAndGoesAfterRender) {
    engine::GameObject* a = engine::GameObject::Create("A");
    a->AddComponent<PhaseComponent>()->label = "a";
    RunFrames(1);
    Steps().clear();
    engine::GameObject::Destroy(a);
    RunFrames(1);
    // destroyed during a frame: it still updates in it, and says goodbye after render
    const std::vector<std::string> expected = {
        "input", "fixed", "a.Update", "routine", "tween", "a.LateUpdate", "render", "a.OnDestroy",
        "end"};
    EXPECT_EQ(Steps(), expected);
}

TEST_F(FrameContractTest, TheGameDeltaIsCappedAtAThirdOfASecondAndTheRealOneIsNot) {
    struct Case {
        float realDelta;
        float timeScale;
        float gameDelta;
    };
    // The cap applies after scaling: 0.25 s at scale 2 is 0.5 s of game time and is cut to a third
    // of a second, although the real delta is below the cap. 0.1 s at scale 2 stays at 0.2 s.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f / 3.0f}, Case{0.25f, 2.0f, 1.0f / 3.0f},
                          Case{0.1f, 2.0f, 0.2f}, Case{0.3f, 1.0f, 0.3f}, Case{0.5f, 0.0f, 0.0f}}) {
        engine::Time::SetTimeScale(c.timeScale);
        RunFrames(1, c.realDelta);
        EXPECT_FLOAT_EQ(engine::Time::deltaTime(), c.gameDelta)
            << c.realDelta << " s at scale " << c.timeScale;
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), c.realDelta);
    }
    // The sum of the real deltas, 1 + 0.25 + 0.1 + 0.3 + 0.5, untouched by scale and cap. It
    // relies on the clock having started from zero in SetUp.
    EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::unscaledTime()), 2.15f);
}

TEST_F(FrameContractTest, AComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    gone->AddComponent<PhaseComponent>()->label = "gone";
    engine::GameObject::Destroy(gone);
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    auto* dropped = kept->AddComponent<PhaseComponent>();
    dropped->label = "dropped";
    // Destroys the component alone and leaves its object alive, the second way to go before the
    // first frame.
    engine::GameObject::Destroy(dropped);
    RunFrames(2);
    for (const std::string& step : Steps()) {
        EXPECT_EQ(step.find(".Start"), std::string::npos) << step;
        EXPECT_EQ(step.find(".Update"), std::string::npos) << step;
    }
    // OnDestroy is still called for a component that was never started, so it cannot count on
    // Start having run.
    EXPECT_NE(std::find(Steps().begin(), Steps().end(), "gone.OnDestroy"), Steps().end());
    EXPECT_NE(std::find(Steps().begin(), Steps().end(), "dropped.OnDestroy"), Steps().end());
}

TEST_F(FrameContractTest, ASceneAskedForDuringAFrameLoadsAfterItsDestroys) {
    engine_test::AssetFolder assets;
    assets.Write("Scenes/Next.json", R"({"objects": [{"name": "N"}]})");
    engine::GameObject::Create("Old")->AddComponent<PhaseComponent>()->label = "old";
    RunFrames(1);
    // Only asks for the scene; the load waits for the end of the next frame, when the old scene's
    // objects go as well.
    engine::SceneManager::LoadScene("Next");
    EXPECT_EQ(engine::GameObject::Find("N"), nullptr) << "not before the frame ends";
    RunFrames(1);
    EXPECT_NE(engine::GameObject::Find("N"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Old"), nullptr);
}

TEST(RuntimeTest, MisuseStopsWithTheFixInTheMessage) {
    // In this style the child process runs the test again from its start instead of going on from
    // a bare fork, so it also repeats the Shutdown below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Runtime::Shutdown();
    EXPECT_DEATH(engine::Time::deltaTime(),
                 "no runtime: make one first with engine::Runtime::Restart");
    EXPECT_DEATH(engine::World::Get(), "Runtime::Restart");
    // The last check needs a living runtime to collide with. The second one is made in the child
    // process, so this one survives the test.
    engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                             engine::Runtime::Subsystems::None);
    EXPECT_DEATH({ engine::Runtime second(engine::LaunchOptions{}); }, "a runtime exists already");
}

TEST(RuntimeTest, NothingOfOneRunReachesTheNext) {
    // Up to the Restart each line leaves a mark: a time scale, a counted frame, a held key and an
    // object. The checks afterwards read them back. Time is used right away, so a runtime must
    // exist when the test begins.
    engine::Time::SetTimeScale(0.5f);
    engine::Application::Frame(0.1f);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    engine::GameObject::Create("Left over");
    engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                             engine::Runtime::Subsystems::None);
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
    EXPECT_EQ(engine::Tweens::count(), 0u);
}

}  // namespace
