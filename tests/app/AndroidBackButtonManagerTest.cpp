// The back-key stack: one handler per press, the base handler stays, removal
// from anywhere keeps the order of the rest.

#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Input.h"
#include "support/WorldFixture.h"

namespace {

struct Panel {
    std::string name;
    std::vector<std::string>* log;
    void Close() { log->push_back(name); }
};

class BackButtonTest : public testing_support::WorldFixture {
protected:
    // One press is a frame with Escape down and a frame with it up. Without the release frame a
    // second call would look like the same key still held, and a held key runs a handler only
    // once.
    void Press() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        RunFrames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        RunFrames(1);
    }
    std::vector<std::string> log;
    Panel quit{"quit-opener", &log}, a{"a", &log}, b{"b", &log};
};

TEST_F(BackButtonTest, TheBaseHandlerRunsOnEveryPressAndStays) {
    auto* m = AndroidBackButtonManager::GetSharedInstance();
    RunFrames(1);
    m->SetBackButtonEvent(VoidCallback::Of(&quit, &Panel::Close));
    Press();
    Press();
    EXPECT_EQ(log, (std::vector<std::string>{"quit-opener", "quit-opener"}));
    // Both presses ran the handler, yet it is still registered: the bottom entry is run without
    // being removed.
    EXPECT_EQ(m->count(), 1u);
}

TEST_F(BackButtonTest, PanelsCloseInReverseOrderOfOpening) {
    auto* m = AndroidBackButtonManager::GetSharedInstance();
    RunFrames(1);
    m->SetBackButtonEvent(VoidCallback::Of(&quit, &Panel::Close));
    m->SetBackButtonEvent(VoidCallback::Of(&a, &Panel::Close));
    m->SetBackButtonEvent(VoidCallback::Of(&b, &Panel::Close));
    Press();
    Press();
    Press();
    // The first two presses each take a panel off the top; the third finds only the base handler
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "quit-opener"}));
}

TEST_F(BackButtonTest, RemovingAHandlerBelowTheTopKeepsTheOthersInOrder) {
    auto* m = AndroidBackButtonManager::GetSharedInstance();
    RunFrames(1);
    m->SetBackButtonEvent(VoidCallback::Of(&quit, &Panel::Close));
    m->SetBackButtonEvent(VoidCallback::Of(&a, &Panel::Close));
    m->SetBackButtonEvent(VoidCallback::Of(&b, &Panel::Close));
    // The callback built here is a different object from the one registered above; removal finds
    // the entry because equality compares target and operation.
    m->RemoveBackButtonEvent(VoidCallback::Of(&a, &Panel::Close));  // rebuilt, still equal
    m->RemoveBackButtonEvent(VoidCallback::Of(&a, &Panel::Close));  // nothing left to remove
    Press();
    Press();
    // With "a" gone from the middle, the first press runs "b" and the second falls straight
    // through to the base handler. The repeated removal must not have taken either of them.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "quit-opener"}));
}

TEST_F(BackButtonTest, AnEmptyStackDoesNothingAndHoldingTheKeyRunsOnce) {
    auto* m = AndroidBackButtonManager::GetSharedInstance();
    RunFrames(1);
    Press();
    EXPECT_TRUE(log.empty());
    m->SetBackButtonEvent(VoidCallback::Of(&quit, &Panel::Close));
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    RunFrames(10);  // held down
    // The base handler is never used up, so it would be logged again on later frames if the held
    // state counted. A size of 1 shows that only the change from up to down does.
    EXPECT_EQ(log.size(), 1u);
}

TEST(VoidCallbackTest, EqualityIsByObjectAndOperation) {
    // The null logs are fine because Close is never called here; the callbacks are only compared.
    Panel p{"p", nullptr}, q{"q", nullptr};
    EXPECT_EQ(VoidCallback::Of(&p, &Panel::Close), VoidCallback::Of(&p, &Panel::Close));
    EXPECT_FALSE(VoidCallback::Of(&p, &Panel::Close) == VoidCallback::Of(&q, &Panel::Close));
    // Two lambda expressions never share a type, so the bodies cannot be compared; the object and
    // the given name decide equality.
    EXPECT_EQ(VoidCallback::Named(&p, "Open", [] {}), VoidCallback::Named(&p, "Open", [] {}));
    EXPECT_FALSE(VoidCallback::Named(&p, "Open", [] {}) == VoidCallback::Named(&p, "Shut", [] {}));
}

}  // namespace
