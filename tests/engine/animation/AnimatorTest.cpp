// Parameter-driven poses, triggered one-shots and controller swaps.

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/AssetCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Prefab.h"
#include "support/AnimationFixture.h"

namespace animation_test {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

class AnimatorTest : public AnimationFixture {
protected:
    // A fatal assert here makes gtest skip the test body, so the tests can use both controllers
    // without checking them for null.
    void SetUp() override {
        AnimationFixture::SetUp();
        ride = engine::Resources::Load<AnimatorController>("Bike/Ride");
        scooter = engine::Resources::Load<AnimatorController>("Bike/Scooter");
        ASSERT_NE(ride, nullptr);
        ASSERT_NE(scooter, nullptr);
        bike = GameObject::Create("Bike");
        // The rider sits under the model, so its localPosition is relative to the leaning model
        // and can be checked apart from the lean.
        model = GameObject::Create("Model", bike->transform())->transform();
        rider = GameObject::Create("Rider", model)->transform();
        animator = bike->AddComponent<Animator>();
        animator->runtimeAnimatorController = ride;
        // On the same object as the animator, so that clip events fired by its states reach it.
        probe = bike->AddComponent<EventProbe>();
    }
    // Euler angles read back in (−180, 180]
    static float Signed(float degrees) {
        // fmod keeps the sign of its input and leaves a value between -360 and 360, so one turn
        // added or taken away is enough: 330 becomes -30, -190 becomes 170 and -180 becomes 180.
        const float d = std::fmod(degrees, 360.0f);
        return d > 180.0f ? d - 360.0f : d <= -180.0f ? d + 360.0f : d;
    }
    float lean() const { return Signed(model->localEulerAngles().z); }
    // Left as read, without the signed range, since half a turn is checked as 180.
    float spin() const { return model->localEulerAngles().y; }

    AnimatorController* ride = nullptr;
    AnimatorController* scooter = nullptr;
    GameObject* bike = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* rider = nullptr;
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, MovementXBlendsTheLeanPoses) {
    struct Case {
        float movementX;
        float lean;
        float riderX;
    };
    // The poses follow lean = -30 * x and rider = 0.2 * x, with x held to -1..1: 0.25 gives -7.5
    // and 0.05, while 3 and -9 give the end poses.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},    {-1.0f, 30.0f, -0.2f}, {-0.5f, 15.0f, -0.1f},
                          {0.25f, -7.5f, 0.05f}, {1.0f, -30.0f, 0.2f},  {3.0f, -30.0f, 0.2f},
                          {-9.0f, 30.0f, -0.2f}};
    for (const Case& c : cases) {
        // All cases run on one animator, one frame apart, so a new value must replace the last
        // pose at once with no smoothing or leftover.
        animator->SetFloat("MovementX", c.movementX);
        RunFrames(1);
        EXPECT_NEAR(lean(), c.lean, 1e-3f) << "MovementX " << c.movementX;
        EXPECT_NEAR(rider->localPosition.x, c.riderX, 1e-5f) << "MovementX " << c.movementX;
    }
    EXPECT_EQ(animator->GetCurrentStateName(), "Ride");
    // by hash, as the rider keeps its parameter ids
    const int id = Animator::StringToHash("MovementX");
    animator->SetFloat(id, -0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MovementX"), -0.5f);
}

TEST_F(AnimatorTest, TriggerPlaysTheSpinOnceThenReturns) {
    animator->SetFloat("MovementX", 1.0f);
    RunFrames(3);
    animator->SetTrigger("IsHitRotation");
    // The frame that takes the transition enters the spin at time 0. If it also advanced the clip,
    // the 15 frames after it would end at 192 degrees instead of 180.
    RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Spin");
    RunFrames(15);  // 0.25 s into the spin: half way round
    EXPECT_NEAR(spin(), 180.0f, 0.5f);
    EXPECT_NEAR(lean(), -30.0f, 1e-3f) << "the spin clip leaves the lean it does not animate";
    // One frame past half way, so that the event is certain to have been crossed despite rounding.
    RunFrames(1);
    EXPECT_EQ(probe->order, "HalfSpin");

    // 46 frames, or about 0.77 s, since the spin began, against the 0.6 s that the clip and fade
    // take together. That leaves about ten frames of slack.
    RunFrames(30);  // the spin ends at 0.5 s, then 0.1 s of fade back to the ride
    EXPECT_EQ(animator->GetCurrentStateName(), "Ride");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(lean(), -30.0f, 1e-3f);
    // the trigger was spent: no second spin
    RunFrames(60);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ride");
    EXPECT_EQ(probe->calls["HalfSpin"], 1);
    // the speed parameter scales the state: frozen at 0
    animator->SetFloat("Speed", 0.0f);
    animator->SetTrigger("IsHitRotation");
    RunFrames(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Spin");
    EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, ControllersSwapAtRunTimeKeepingSharedParameters) {
    animator->SetFloat("MovementX", 1.0f);
    RunFrames(2);
    ASSERT_NEAR(lean(), -30.0f, 1e-3f);
    // Raised just before the swap and not yet acted on by any frame, so the old controller leaves
    // a pending trigger behind.
    animator->SetTrigger("IsHitRotation");
    animator->SetController(scooter);
    RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Scoot");
    EXPECT_FLOAT_EQ(animator->GetFloat("MovementX"), 1.0f);
    // The scooter leans 10 degrees where the bike leans 30, so the same parameter value shows
    // which controller's poses are applied.
    EXPECT_NEAR(lean(), -10.0f, 1e-3f);

    // assigning the field swaps too; triggers do not carry over
    animator->runtimeAnimatorController = ride;
    // Plain assignment runs no swap by itself; the animator takes up the new controller within
    // this frame.
    RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ride");
    EXPECT_NEAR(lean(), -30.0f, 1e-3f);
    // Time for a leftover trigger to show. A spin lasts 30 frames, so one started by now would
    // still be the current state.
    RunFrames(10);
    EXPECT_EQ(animator->GetCurrentStateName(), "Ride");
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesThePoseAndUnknownNamesAreHarmless) {
    animator->SetFloat("MovementX", -1.0f);
    RunFrames(1);
    animator->SetEnabled(false);
    // A disabled animator still stores parameters but writes no pose: the lean stays at 30 until
    // it is enabled, and then one frame brings it to -30.
    animator->SetFloat("MovementX", 1.0f);
    RunFrames(5);
    EXPECT_NEAR(lean(), 30.0f, 1e-3f);
    animator->SetFloat("NoSuchParameter", 2.0f);
    // A trigger call on a float must not overwrite its value, which the next check reads back as
    // 1.
    animator->SetTrigger("MovementX");  // a float, not a trigger
    EXPECT_FLOAT_EQ(animator->GetFloat("MovementX"), 1.0f);
    animator->SetEnabled(true);
    RunFrames(1);
    EXPECT_NEAR(lean(), -30.0f, 1e-3f);
}

TEST_F(AnimatorTest, BrokenControllersSayWhatIsWrong) {
    // Pairs a controller text with a word its error must contain. The "vector" row also has empty
    // layers, a fault by the first row, yet the bad type must still be mentioned.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": []})", "layers"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Bike/Nothing"}]}]})", "Bike/Nothing"},
        {R"({"layers": [{"states": [{"name": "A"}]}]})", "either"},
        {R"({"layers": [{"defaultState": "B", "states": [{"name": "A", "clip": "Bike/Spin"}]}]})",
         "'B'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Bike/Spin"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go"}]}]}]})",
         "'Go'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Bike/Spin"}],
             "transitions": [{"from": "Any", "to": "A"}]}]})",
         "exitTime"},
        {R"({"parameters": [{"name": "X", "type": "vector"}], "layers": []})", "vector"},
        {R"({"parameters": [{"name": "X"}], "layers": [{"states": [{"name": "A", "clip":
             "Bike/Spin"}], "transitions": [{"from": "Any", "to": "A", "conditions":
             [{"parameter": "X"}]}]}]})",
         "greater"},
    };
    // Nothing here stops at the first bad row: ADD_FAILURE is not fatal and the catch lets the
    // loop go on. An exception of another type is not caught and fails the test.
    for (const auto& [text, mention] : cases) {
        try {
            AnimatorController::Parse(nlohmann::json::parse(text), "Test/Broken");
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            // The asset's name has to be in the message along with the detail, so that whoever
            // reads it knows which controller to open.
            EXPECT_NE(message.find("Test/Broken"), std::string::npos) << message;
            EXPECT_NE(message.find(mention), std::string::npos) << message;
        }
    }
}

TEST_F(AnimatorTest, TemplatesNameControllersAndTheAssetCheckLoadsThem) {
    engine::Prefab prefab;
    prefab.document = nlohmann::json::parse(R"({"name": "Scooter",
        "children": [{"name": "Model"}],
        "components": [{"class": "Animator", "runtimeAnimatorController": "Bike/Scooter"}]})");
    GameObject* scooterObject = engine::Instantiate(&prefab);
    ASSERT_NE(scooterObject, nullptr);
    auto* a = scooterObject->GetComponent<Animator>();
    // Compares pointers: the template's path must give the very object that SetUp loaded, not a
    // second parse of the same asset.
    EXPECT_EQ(a->runtimeAnimatorController, scooter) << "one asset per path";
    a->SetFloat("MovementX", -1.0f);
    RunFrames(1);
    EXPECT_EQ(a->GetCurrentStateName(), "Scoot");
    // The mirror of the -10 degrees seen at MovementX 1.
    EXPECT_NEAR(Signed(scooterObject->transform()->Find("Model")->localEulerAngles().z), 10.0f,
                1e-3f);

    // The check writes its report to this stream, which is also printed when an expectation fails.
    std::ostringstream out;
    EXPECT_EQ(engine::CheckAssets(out), 0) << out.str();
    // The count covers the assets the fixture provides, so adding or removing one there means
    // changing the 8 here.
    EXPECT_NE(out.str().find("checked 8 assets, 0 broken"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace animation_test
