// Lifecycle order, activation, destruction and scene loads.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/AssetFolder.h"
#include "support/TestComponents.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::SceneManager;
using engine_test::Recorder;

namespace {

// Recorder::log() is shared by all tests, so SetUp clears it; otherwise the exact list comparisons
// would see calls left by an earlier test. Both scene files are written afresh for each test.
class LifecycleTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Recorder::log().clear();
        // A names B as its partner although B stands later in the file, so the reference can only
        // be resolved once B exists. C is nested under B to show where children come in the order.
        assets.Write("Scenes/First.json", R"({"objects": [
            {"name": "A", "components": [{"class": "Recorder", "label": "a", "partner": "B"}]},
            {"name": "B", "components": [{"class": "Recorder", "label": "b"}],
             "children": [{"name": "C", "components": [{"class": "Recorder", "label": "c"}]}]},
            {"name": "Service", "components": [{"class": "PersistentService", "label": "first"}]}
        ]})");
        assets.Write("Scenes/Second.json", R"({"objects": [
            {"name": "D", "components": [{"class": "Recorder", "label": "d"}]},
            {"name": "Service", "components": [{"class": "PersistentService", "label": "second"}]}
        ]})");
    }
    engine_test::AssetFolder assets;
};

TEST_F(LifecycleTest, SceneLoadAwakensEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    RunFrames(1);
    // Awake and OnEnable come as a pair for each object, in file order with a parent before its
    // child. The Starts form a second pass and the Updates a third, all within the one frame.
    const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                               "c.Awake", "c.OnEnable", "a.Start",  "b.Start",
                                               "c.Start", "a.Update",   "b.Update", "c.Update"};
    EXPECT_EQ(Recorder::log(), expected);
    // the reference resolved before Awake ran
    auto* a = GameObject::Find("A")->GetComponent<Recorder>();
    EXPECT_EQ(a->partner, GameObject::Find("B"));
}

TEST_F(LifecycleTest, LoadingASceneReplacesAllButPersistentObjectsAndTheDuplicateDestroysItself) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
    RunFrames(1);
    GameObject* service = GameObject::Find("Service");
    ASSERT_NE(service, nullptr);
    Recorder::log().clear();

    // The scene is named with its folder here, unlike the bare name used for First, and
    // activeSceneName() is expected to report it in the form given.
    SceneManager::LoadScene("Scenes/Second");
    EXPECT_NE(GameObject::Find("A"), nullptr) << "a load waits for the end of the frame";
    // The load happens at the end of a frame, so the second frame runs with the new scene in
    // place.
    RunFrames(2);

    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("D"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Scenes/Second");
    ASSERT_NE(engine_test::PersistentService::Instance(), nullptr);
    // Both scenes carry a Service; the one from First must outlive the load, and the one labelled
    // "second" must give way to it.
    EXPECT_EQ(engine_test::PersistentService::Instance()->label, "first");
    int services = 0;
    // Counting over the roots shows a leftover duplicate, which a lookup by name would hide by
    // returning a single object. Each comparison adds 0 or 1.
    for (engine::Transform* root : engine::World::Get().roots()) {
        services += root->gameObject()->GetComponent<engine_test::PersistentService>() != nullptr;
    }
    EXPECT_EQ(services, 1);
    // the old scene said goodbye before the new one woke up
    const auto& log = Recorder::log();
    const auto destroyA = std::find(log.begin(), log.end(), "a.OnDestroy");
    const auto awakeD = std::find(log.begin(), log.end(), "d.Awake");
    ASSERT_NE(destroyA, log.end());
    ASSERT_NE(awakeD, log.end());
    EXPECT_LT(destroyA, awakeD);
    // If a.OnDisable were missing, find would return end(), which is not less than destroyA, so
    // the check fails for a missing call as well as for a late one.
    EXPECT_LT(std::find(log.begin(), log.end(), "a.OnDisable"), destroyA);
}

TEST_F(LifecycleTest, ActivationCallsEnableAndDisableAndAwakeOnlyOnce) {
    GameObject* go = GameObject::Create("X");
    go->SetActive(false);
    // Adding to an inactive object holds Awake back until the first activation, which leaves time
    // to set the label that the log entries carry.
    auto* r = go->AddComponent<Recorder>();
    r->label = "x";
    EXPECT_TRUE(Recorder::log().empty()) << "no Awake while inactive";
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    RunFrames(2);
    // Three SetActive calls after the component is added give enable, disable, enable, with Awake
    // only before the first. Two frames run, yet the list holds a single Start and a single
    // Update.
    const std::vector<std::string> expected = {"x.Awake",    "x.OnEnable", "x.OnDisable",
                                               "x.OnEnable", "x.Start",    "x.Update"};
    EXPECT_EQ(Recorder::log(), expected);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<Recorder>()->label = "child";
    // The id is taken now because the child pointer must not be used once the frame has ended and
    // the object is freed; IsAlive can still be asked by id.
    const auto childId = child->id();
    GameObject::Destroy(parent);
    EXPECT_TRUE(GameObject::IsAlive(childId));
    // Destroying the parent marks the child at once, while the memory of both stays valid until
    // the frame ends.
    EXPECT_TRUE(child->isDestroyed());
    RunFrames(1);
    EXPECT_FALSE(GameObject::IsAlive(childId));
    EXPECT_EQ(Recorder::log().back(), "child.OnDestroy");
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : engine::Component {
        void Update() override {
            if (!spawned) {
                spawned = true;
                GameObject* late = GameObject::Create("Late");
                // The object is made inactive first so that the label is set before Awake writes
                // it to the log.
                late->SetActive(false);
                late->AddComponent<Recorder>()->label = "late";
                late->SetActive(true);
            }
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    RunFrames(1);
    // Awake and OnEnable run inside the Spawner's own Update, as part of SetActive(true), but
    // Start and Update wait for the next frame.
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"late.Awake", "late.OnEnable",
                                                         "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, ComponentLookupOnSelfAncestorsAndChildren) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", top->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    auto* topRecorder = top->AddComponent<Recorder>();
    auto* leafRecorder = leaf->AddComponent<Recorder>();
    // The search upwards begins with the object itself, so leaf finds its own component rather
    // than the one on top.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leafRecorder);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), topRecorder);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), leafRecorder);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects; without it the deactivated leaf is skipped.
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), leafRecorder);
    EXPECT_EQ(top->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The path is relative to top, and it still reaches the inactive leaf, unlike GameObject::Find
    // below, whose path starts at a root.
    EXPECT_EQ(top->transform()->Find("Mid/Leaf"), leaf->transform());
    EXPECT_EQ(GameObject::Find("Top/Mid"), mid);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "inactive objects are not found";
}

}  // namespace

namespace {

// An OnDestroy that destroys another top-level object while a scene unloads:
// the other object may be freed before the queue that names it is walked.
struct DestroysPartner : engine::Component {
    GameObject* partner = nullptr;
    void OnDestroy() override { GameObject::Destroy(partner); }
};

TEST_F(LifecycleTest, AnOnDestroyThatDestroysAnotherRootDuringTeardownIsSafe) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Destroying a makes its OnDestroy destroy b, which the same teardown also has to remove. So b
    // is reached by two routes, and its OnDestroy must still be logged exactly once.
    a->AddComponent<DestroysPartner>()->partner = b;
    b->AddComponent<Recorder>()->label = "b";
    engine::World::Get().DestroyNonPersistent();  // ASan would see b read after it was freed
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
    EXPECT_EQ(std::count(Recorder::log().begin(), Recorder::log().end(), "b.OnDestroy"), 1);
}

}  // namespace
