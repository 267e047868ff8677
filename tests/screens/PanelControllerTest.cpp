// The pop-and-fade of every panel: it runs in real time, a close interrupted by
// a reopen never hides the panel, and the fades continue from where they were.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/PanelController.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

namespace {

// Steps a panel through its opening and closing in fixed frames and reads the activity, position,
// scale and alpha that result. The fixture puts the CanvasGroup and the controller on a root and
// gives it a child that is scaled; tests call SetOnPanel and ClosePanel, run some frames, and look
// at the panel midway or at rest. A step of 1/64 s is exact in binary, so adding up frames brings
// in no rounding error.
constexpr float kDt = 1.0f / 64.0f;
// Rounds to the nearest whole frame: 0.1 s is 6.4 frames and gives 6, 0.2 s is 12.8 and gives 13.
int Frames(float seconds) {
    return static_cast<int>(seconds / kDt + 0.5f);
}

class PanelControllerTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Panel");
        group = root->AddComponent<engine::CanvasGroup>();
        panel = root->AddComponent<PanelController>();
        popup = engine::GameObject::Create("Popup", root->transform())->transform();
    }

    // The comparisons are exact on purpose: a finished animation must land on its end values, not
    // just come near them.
    bool IsOpenAtRest() const {
        return panel->gameObject()->activeSelf() && panel->transform()->localPosition.x == 0.0f &&
               popup->localScale.x == 1.0f && group->alpha == 1.0f;
    }
    bool IsClosedAtRest() const {
        return !panel->gameObject()->activeSelf() &&
               panel->transform()->localPosition.x == PanelController::parkedX &&
               popup->localScale.x == 0.0f && group->alpha == 0.0f;
    }

    engine::CanvasGroup* group = nullptr;
    PanelController* panel = nullptr;
    engine::Transform* popup = nullptr;
};

TEST_F(PanelControllerTest, OpensAndClosesInRealTimeWhileTheGameIsFrozen) {
    // The same frame counts must give the same results at scale 0 as at 1, which holds only if the
    // animation ignores the game's time scale.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        // Brings the panel to a known closed state, whether it was just created or already closed
        // by the round before.
        panel->ClosePanel();
        RunFrames(Frames(PanelController::popDuration) + 1, kDt);
        EXPECT_TRUE(IsClosedAtRest());

        panel->SetOnPanel(false);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(panel->transform()->localPosition, glm::vec3(0.0f));
        RunFrames(Frames(0.1f), kDt);
        // halfway through, an ease-out-back is already past its middle and the fade nearly done
        EXPECT_GT(popup->localScale.x, 0.5f);
        EXPECT_GT(group->alpha, 0.5f);
        EXPECT_LT(group->alpha, 1.0f);
        RunFrames(Frames(PanelController::popDuration), kDt);
        EXPECT_TRUE(IsOpenAtRest());

        panel->ClosePanel();
        // 13 frames, about 0.2 s, leave the panel closing; the 6 frames added below bring it to
        // about 0.3 s and to rest.
        RunFrames(Frames(0.2f), kDt);
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << "still shrinking";
        EXPECT_LT(popup->localScale.x, 0.75f);  // ease-in-back: slow, then fast
        RunFrames(Frames(0.1f), kDt);
        EXPECT_TRUE(IsClosedAtRest());
    }
}

TEST_F(PanelControllerTest, ReopenedWhileClosingStaysOpenAndFadesOnFromWhereItWas) {
    engine::Time::SetTimeScale(0.0f);
    panel->SetOnPanel(false);
    RunFrames(Frames(0.5f), kDt);
    ASSERT_TRUE(IsOpenAtRest());

    panel->ClosePanel();
    // Six frames into the fade-out, alpha must lie strictly between 0 and 1, or the reopen would
    // not interrupt anything.
    RunFrames(Frames(0.1f), kDt);
    const float alphaAtReopen = group->alpha;
    ASSERT_GT(alphaAtReopen, 0.0f);
    ASSERT_LT(alphaAtReopen, 1.0f);

    panel->SetOnPanel(false);
    // Read before another frame runs, so a jump in alpha at the moment of reopening would show
    // here.
    EXPECT_FLOAT_EQ(group->alpha, alphaAtReopen) << "the fade-in starts where the fade-out stopped";
    float previous = group->alpha;
    // Going frame by frame catches a leftover close that dims or hides the panel for a moment,
    // which a look at the end alone would miss.
    for (int i = 0; i < Frames(0.5f); ++i) {
        RunFrames(1, kDt);
        EXPECT_GE(group->alpha, previous) << "frame " << i;
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << "frame " << i;
        previous = group->alpha;
    }
    EXPECT_TRUE(IsOpenAtRest());
}

TEST_F(PanelControllerTest, FadeReachesItsTargetExactlyAfterItsDuration) {
    // From 0.4 to 1 over 0.25 s, the halfway value is 0.4 + 0.6 / 2 = 0.7. The tolerance is two
    // frames of fading, 0.6 * 2 / 64 / 0.25 = 0.075.
    group->alpha = 0.4f;
    panel->StartCoroutine(panel->FadeIn(0.25f));
    RunFrames(Frames(0.125f), kDt);
    // linear from the alpha it found, a frame or two behind the clock
    EXPECT_NEAR(group->alpha, 0.7f, 0.6f * 2 * kDt / 0.25f);
    RunFrames(Frames(0.125f), kDt);
    // 16 frames make up the full 0.25 s, but the fade lags the clock slightly, so three more
    // frames are allowed before it must be exactly 1.
    EXPECT_LT(group->alpha, 1.0f);
    RunFrames(3, kDt);
    EXPECT_EQ(group->alpha, 1.0f);
}

}  // namespace

TEST_F(PanelControllerTest, OpeningAndClosingAreTracedOncePerChange) {
    testing_support::TempStore store;
    panel->ClosePanel();
    panel->ClosePanel();  // already closing: nothing new
    RunFrames(Frames(PanelController::popDuration) + 1, kDt);
    panel->ClosePanel();  // already closed
    panel->SetOnPanel(false);
    panel->ClosePanel();
    panel->SetOnPanel(false);  // reopened while closing
    std::vector<bool> opens;
    for (const auto& entry : store.TraceEntries("panel")) {
        EXPECT_EQ(entry["name"], "PanelController");
        opens.push_back(entry["open"].get<bool>());
    }
    // A new panel counts as open, so the first close is traced; the two repeated closes add
    // nothing, and the open, close and reopen give the last three entries.
    EXPECT_EQ(opens, (std::vector<bool>{false, true, false, true}));
}
