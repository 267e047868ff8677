// One live instance per singleton class: a duplicate destroys itself or takes
// over, the place goes with its component, and the world forgets it.

#include <gtest/gtest.h>

#include "support/TestComponents.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine_test::PersistentService;
using engine_test::ReplacingScreen;

namespace {

// These tests create singleton components and watch which one Instance() returns as objects wake,
// are destroyed or are cleared with the world. PersistentService keeps the first instance, while
// ReplacingScreen hands the place to the newest. Make sets the label before the component wakes,
// and the claim is settled by the time it returns. Destruction takes effect only at the end of a
// frame, so the tests run frames before they check that an object is gone. The hooks list is
// static, hence its clearing in SetUp.
class SceneSingletonTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        PersistentService::hooks().clear();
    }

    template <class T>
    static T* Make(const std::string& name, const std::string& label) {
        // inactive while the label is set, so Awake sees it
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        // The object must already be inactive here, or the component would wake with its label
        // unset and log its hooks under the wrong name.
        T* component = go->AddComponent<T>();
        component->label = label;
        go->SetActive(true);
        return component;
    }
};

TEST_F(SceneSingletonTest, ASecondServiceDestroysItsObjectWithoutRunningAHook) {
    PersistentService* first = Make<PersistentService>("First", "first");
    RunFrames(1);
    PersistentService* second = Make<PersistentService>("Second", "second");
    EXPECT_EQ(PersistentService::Instance(), first);
    EXPECT_FALSE(second->isInstance());
    // Until this point the second component still exists and may be asked for isInstance();
    // afterwards its pointer is dead and the object is looked up by name.
    RunFrames(2);

    EXPECT_EQ(GameObject::Find("Second"), nullptr) << "the duplicate's object is destroyed";
    EXPECT_NE(GameObject::Find("First"), nullptr);
    EXPECT_EQ(PersistentService::Instance(), first);
    // Comparing the whole list also rules out any entry from the duplicate, including one logged
    // while it is being destroyed.
    const std::vector<std::string> expected = {"first.Awake", "first.OnEnable", "first.Start"};
    EXPECT_EQ(PersistentService::hooks(), expected);
}

TEST_F(SceneSingletonTest, ASecondScreenTakesOverAndTheFirstLeavingDoesNotClearIt) {
    ReplacingScreen* first = Make<ReplacingScreen>("First", "first");
    ReplacingScreen* second = Make<ReplacingScreen>("Second", "second");
    EXPECT_EQ(ReplacingScreen::Instance(), second);
    GameObject::Destroy(first->gameObject());
    RunFrames(1);
    // A leaving component may empty the place only if it holds it. The first one lost it to the
    // second, so its end must change nothing.
    EXPECT_EQ(ReplacingScreen::Instance(), second);
    GameObject::Destroy(second->gameObject());
    RunFrames(1);
    EXPECT_EQ(ReplacingScreen::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, TheInstanceStaysUntilTheEndOfTheDestroyingFrame) {
    PersistentService* service = Make<PersistentService>("Service", "only");
    EXPECT_EQ(PersistentService::Instance(), service);
    GameObject::Destroy(service->gameObject());
    EXPECT_EQ(PersistentService::Instance(), service)
        << "destroying waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(PersistentService::Instance(), nullptr);
    // a new one after the first is gone is the instance, not a duplicate
    PersistentService* next = Make<PersistentService>("Next", "next");
    EXPECT_EQ(PersistentService::Instance(), next);
}

TEST_F(SceneSingletonTest, AnInactiveObjectClaimsNothingUntilItWakes) {
    GameObject* go = GameObject::Create("Sleeping");
    go->SetActive(false);
    go->AddComponent<ReplacingScreen>();
    EXPECT_EQ(ReplacingScreen::Instance(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(ReplacingScreen::Instance(), go->GetComponent<ReplacingScreen>());
}

TEST_F(SceneSingletonTest, AWorldClearedWithoutCallbacksForgetsItsInstances) {
    Make<PersistentService>("Service", "only");
    Make<ReplacingScreen>("Screen", "only");
    // No object is destroyed one by one and no frame is run, so the places must be emptied by the
    // clearing itself; otherwise Instance() would return a pointer to a freed component.
    engine::World::Get().Clear();
    EXPECT_EQ(PersistentService::Instance(), nullptr);
    EXPECT_EQ(ReplacingScreen::Instance(), nullptr);
}

}  // namespace
