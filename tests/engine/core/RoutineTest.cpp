// Routines and delayed calls: game-time and real-time waits, frames, nesting,
// stopping with the object.

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "support/TestComponents.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Routine;
using engine::Time;

namespace {

// Waiter's coroutines suspend on a wait and push a line into events once they resume, often with
// the frame number, so a test can compare both order and timing. The fixture puts a new Waiter on
// an object for each test; the test starts routines, steps the world with RunFrames and reads
// events back. Frames are numbered from 0, and the expected numbers fit a default step of 1/60 s:
// a 0.5 s wait ends in the 30th frame, number 29.
struct Waiter : engine::Component {
    std::vector<std::string> events;

    Routine GameWait(float s) {
        co_await engine::WaitForSeconds{s};
        events.push_back("game@" + std::to_string(Time::frameCount()));
    }
    Routine RealWait(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        events.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        events.push_back("f0@" + std::to_string(Time::frameCount()));
        co_await engine::NextFrame{};
        events.push_back("f1@" + std::to_string(Time::frameCount()));
        co_await engine::NextFrame{};
        events.push_back("f2@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        events.push_back("inner-start");
        co_await engine::NextFrame{};
        events.push_back("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        events.push_back("outer-after");
    }
    bool ready = false;
    // The flag is taken by value so that the coroutine frame owns a share of it across the
    // suspension; a reference could outlive what it refers to.
    Routine UntilShared(std::shared_ptr<bool> flag) {
        auto raised = [flag] { return *flag; };  // named: see WaitUntil
        co_await engine::WaitUntil{raised};
        events.push_back("shared");
    }
    Routine Until() {
        co_await engine::WaitUntil{[this] { return ready; }};
        events.push_back("until");
    }
};

class RoutineTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        waiter = GameObject::Create("W")->AddComponent<Waiter>();
    }
    // The component goes with its object, so this must not be read once the object's destruction
    // has been carried out.
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsRun) {
    waiter->StartCoroutine(waiter->GameWait(0.5f));
    waiter->StartCoroutine(waiter->RealWait(0.5f));
    Time::SetTimeScale(0.0f);
    // Real time passes in frames 0 to 59, so the real wait ends in frame 29 while the game wait
    // gains nothing. At scale 1 the game wait still needs its full 30 frames, 60 to 89.
    RunFrames(60);
    EXPECT_EQ(waiter->events, std::vector<std::string>{"real@29"});
    Time::SetTimeScale(1.0f);
    RunFrames(40);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"real@29", "game@89"}));
}

TEST_F(RoutineTest, RoundWaitsEndOnTheExpectedFrameDespiteFloatSums) {
    // 5 × 0.02f sums to a hair under 0.1
    waiter->StartCoroutine(waiter->GameWait(0.1f));
    // Exactly five frames are run, so a wait that compared the bare sum with 0.1 would still be
    // pending after frame 4 and leave events empty.
    RunFrames(5, 0.02f);
    EXPECT_EQ(waiter->events, std::vector<std::string>{"game@4"});
}

TEST_F(RoutineTest, RoutinesRunAtOnceToTheirFirstWaitThenOncePerFrame) {
    waiter->StartCoroutine(waiter->Frames());
    EXPECT_EQ(waiter->events, std::vector<std::string>{"f0@0"});
    // The routine starts while the count is 0, so NextFrame does not resume in frame 0, the first
    // one run here, but in frame 1. Three frames are therefore needed to reach f2.
    RunFrames(3);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"f0@0", "f1@1", "f2@2"}));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    waiter->StartCoroutine(waiter->Outer());
    EXPECT_EQ(waiter->events, std::vector<std::string>{"inner-start"});
    // Inner resumes in frame 1, the second one run, and Outer goes on within that same frame
    // instead of losing another one.
    RunFrames(2);
    EXPECT_EQ(waiter->events,
              (std::vector<std::string>{"inner-start", "inner-end", "outer-after"}));
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    waiter->StartCoroutine(waiter->Until());
    RunFrames(3);
    EXPECT_TRUE(waiter->events.empty());
    waiter->ready = true;
    RunFrames(1);
    EXPECT_EQ(waiter->events, std::vector<std::string>{"until"});
}

TEST_F(RoutineTest, APredicateMayOwnWhatItWatches) {
    auto flag = std::make_shared<bool>(false);
    waiter->StartCoroutine(waiter->UntilShared(flag));
    RunFrames(2);
    *flag = true;
    RunFrames(1);
    EXPECT_EQ(waiter->events, std::vector<std::string>{"shared"});
    // The parameter, the named lambda and the predicate handed to WaitUntil each shared the flag.
    // A count of 1 means that only the test's own pointer is left.
    EXPECT_EQ(flag.use_count(), 1) << "the routine let go of its copy exactly once";
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    waiter->StartCoroutine(waiter->GameWait(0.1f));
    waiter->gameObject()->SetActive(false);
    waiter->gameObject()->SetActive(true);
    // 20 frames are far more than the 6 that 0.1 s takes, so an empty list shows that reactivating
    // does not bring the routine back.
    RunFrames(20);
    EXPECT_TRUE(waiter->events.empty());

    waiter->StartCoroutine(waiter->GameWait(0.1f));
    GameObject::Destroy(waiter->gameObject());
    RunFrames(20);  // the frame is gone with its object: ASan would see a resumed dead routine
    // The waiter is gone by now, so the check asks the world for its routine count instead of
    // reading events.
    EXPECT_EQ(engine::World::Get().routines().count(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
    const auto first = waiter->StartCoroutine(waiter->GameWait(0.1f));
    waiter->StartCoroutine(waiter->RealWait(0.1f));
    waiter->StopCoroutine(first);
    RunFrames(10);
    // Both waits would have ended in frame 5, so the missing game entry is due to the stop alone.
    EXPECT_EQ(waiter->events, std::vector<std::string>{"real@5"});
}

TEST_F(RoutineTest, InvokeByNameWaitsInGameTimeAndCanBeCancelled) {
    engine_test::Recorder::log().clear();
    auto* r = GameObject::Create("R")->AddComponent<engine_test::Recorder>();
    r->label = "r";
    RunFrames(1);
    // The log is static and shared by the recorders, so what creation and the first frame wrote is
    // dropped before the empty check below.
    engine_test::Recorder::log().clear();
    r->Invoke("Ping", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Time::SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_TRUE(engine_test::Recorder::log().empty());
    Time::SetTimeScale(1.0f);
    // 0.25 s is 15 frames; one more is run as slack. The 30 frames at scale 0 must not have
    // counted.
    RunFrames(16);
    EXPECT_EQ(engine_test::Recorder::log().back(), "r.Ping");
    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    engine_test::Recorder::log().clear();
    RunFrames(20);
    EXPECT_TRUE(engine_test::Recorder::log().empty());
}

TEST_F(RoutineTest, ARoutineStartedAfterAnotherEndedKeepsNothingOfIt) {
    waiter->Invoke([] {}, 0.05f, "Ping");
    RunFrames(10);
    EXPECT_FALSE(waiter->IsInvoking("Ping"));
    // the ended invoke's record is taken again: no name, no invoke, a wait of its own
    waiter->StartCoroutine(waiter->Until());
    EXPECT_FALSE(waiter->IsInvoking("Ping"));
    // Without a name this cancels the pending invokes, and it must leave a plain routine alone
    // even when that routine sits in a record an invoke used before.
    waiter->CancelInvoke();
    RunFrames(3);
    EXPECT_TRUE(waiter->events.empty());
    waiter->ready = true;
    RunFrames(1);
    EXPECT_EQ(waiter->events, std::vector<std::string>{"until"});
}

}  // namespace
