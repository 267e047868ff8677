// The advert on screen by itself: when a rewarded video pays, when each kind of
// advert may be closed, the test modes, and the texts it shows.

#include <gtest/gtest.h>

#include <map>

#include "platform/ads/AdOverlay.h"

using platform::AdOverlay;
using platform::AdsSettings;
using Format = platform::FullScreenAd::Format;

namespace {

constexpr float kDt = 0.1f;
// Half the size added to the corner gives the middle, so the test presses stay on the button if it
// is moved or resized.
const glm::vec2 kCloseCentre = AdOverlay::kCloseButtonMin + AdOverlay::kCloseButtonSize * 0.5f;

// Fixes both countdowns so that the tests can count frames. These defaults do not close an advert
// by themselves, which the tests on manual closing depend on.
AdsSettings Timed(float rewardedSeconds, float interstitialSeconds) {
    AdsSettings s = AdsSettings::Defaults(false);
    s.rewardedSeconds = rewardedSeconds;
    s.interstitialSeconds = interstitialSeconds;
    return s;
}

// Down and up in the same frame and at the same point make a whole click out of one Update.
AdOverlay::FrameInput Press(glm::vec2 at) {
    return {.pointerDown = true, .pointerUp = true, .pointer = at};
}

// frames of kDt until the overlay closes or `frames` pass; returns the frame it closed in
int RunUntilClosed(AdOverlay& overlay, int frames, const AdOverlay::FrameInput& everyFrame,
                   int* rewardFrame) {
    // Frames count from 1, so a result of 20 means twenty updates of 0.1 s, or 2.0 s. If the
    // overlay stays open the result is -1.
    for (int f = 1; f <= frames; ++f) {
        const AdOverlay::Result r = overlay.Update(kDt, everyFrame);
        // Looked at before the close, so a frame that both pays and closes still records its
        // reward. Without a reward the caller's value is left alone, which is why callers start it
        // at -1.
        if (r.rewardEarned && rewardFrame != nullptr) {
            *rewardFrame = f;
        }
        if (r.closed) {
            return f;
        }
    }
    return -1;
}

TEST(AdOverlayTest, RewardedVideoPaysWhenItsCountdownRunsOutAndClosesAnyTime) {
    AdOverlay video(Format::Rewarded, Timed(2.0f, 3.0f));
    EXPECT_TRUE(video.canClose());  // closing early is allowed; it just pays nothing
    int rewardFrame = -1;
    // 19 frames make 1.9 s, one short of the 2.0 s countdown.
    EXPECT_EQ(RunUntilClosed(video, 19, {}, &rewardFrame), -1);
    EXPECT_EQ(rewardFrame, -1);
    EXPECT_FALSE(video.rewardEarned());
    EXPECT_TRUE(video.Update(kDt, {}).rewardEarned);   // 2.0 s
    EXPECT_FALSE(video.Update(kDt, {}).rewardEarned);  // once
    EXPECT_FALSE(video.isClosed());
    EXPECT_TRUE(video.Update(kDt, Press(kCloseCentre)).closed);

    AdOverlay early(Format::Rewarded, Timed(2.0f, 3.0f));
    // A single step of 0.5 s, far from the 2 s that would pay.
    early.Update(kDt * 5, {});
    const AdOverlay::Result r = early.Update(kDt, Press(kCloseCentre));
    EXPECT_TRUE(r.closed);
    EXPECT_FALSE(r.rewardEarned);
    // 10 s more would have covered the countdown many times over if it still ran after the close.
    EXPECT_FALSE(early.Update(kDt * 100, {}).rewardEarned);  // a closed video never pays
}

TEST(AdOverlayTest, InterstitialClosesOnlyOnceItsCountdownHasRunOut) {
    AdOverlay ad(Format::Interstitial, Timed(5.0f, 1.0f));
    // Neither the button nor the back key closes the advert yet, but both frames count: 0.1 s
    // each, plus the 0.8 s step below.
    EXPECT_FALSE(ad.Update(kDt, Press(kCloseCentre)).closed);
    EXPECT_FALSE(ad.Update(kDt, {.back = true}).closed);
    ad.Update(kDt * 8, {});  // 1.0 s in all
    EXPECT_TRUE(ad.canClose());
    EXPECT_TRUE(ad.Update(kDt, {.back = true}).closed);  // the back key is the close button

    // With a countdown of zero the very first update may already close the advert.
    AdOverlay atOnce(Format::Interstitial, Timed(5.0f, 0.0f));
    EXPECT_TRUE(atOnce.Update(kDt, Press(kCloseCentre)).closed);
}

TEST(AdOverlayTest, ACloseNeedsPressAndReleaseOnTheButton) {
    AdOverlay ad(Format::Interstitial, Timed(5.0f, 0.0f));
    // A point away from the close button.
    const glm::vec2 body{375.0f, 667.0f};
    // The first pair presses on the body and releases on the button; the second does it the other
    // way round. Neither is a click on the button, and with no countdown nothing else could be
    // holding the close back.
    EXPECT_FALSE(ad.Update(kDt, {.pointerDown = true, .pointer = body}).closed);
    EXPECT_FALSE(ad.Update(kDt, {.pointerUp = true, .pointer = kCloseCentre}).closed);
    EXPECT_FALSE(ad.Update(kDt, {.pointerDown = true, .pointer = kCloseCentre}).closed);
    EXPECT_FALSE(ad.Update(kDt, {.pointerUp = true, .pointer = body}).closed);
    EXPECT_FALSE(ad.isClosed());
}

TEST(AdOverlayTest, APressOnTheBodyLeavesForTheAdvertiserOnce) {
    AdOverlay ad(Format::Rewarded, Timed(5.0f, 0.0f));
    const glm::vec2 body{375.0f, 667.0f};
    EXPECT_TRUE(ad.Update(kDt, Press(body)).leftApplication);
    // A second press on the body reports nothing, and the advert stays open through both.
    EXPECT_FALSE(ad.Update(kDt, Press(body)).leftApplication);
    EXPECT_FALSE(ad.isClosed());
}

TEST(AdOverlayTest, TestModesCloseByThemselves) {
    struct Case {
        Format format;
        bool closeAtOnce;
        bool closeWhenDone;
        // The frame is the countdown divided by kDt: 2 s gives 20 for a rewarded video and 1 s
        // gives 10 for an interstitial.
        int closedAtFrame;  // of kDt; -1 never within 50
        bool rewarded;
    };
    const Case cases[] = {
        {Format::Rewarded, true, false, 1, false},       // before any reward
        {Format::Rewarded, true, true, 1, false},        // at once wins
        {Format::Rewarded, false, true, 20, true},       // after the 2 s reward
        {Format::Interstitial, false, true, 10, false},  // after the 1 s countdown
        {Format::Interstitial, false, false, -1, false},
    };
    for (const Case& c : cases) {
        AdsSettings s = Timed(2.0f, 1.0f);
        s.closeAtOnce = c.closeAtOnce;
        s.closeWhenDone = c.closeWhenDone;
        AdOverlay ad(c.format, s);
        int rewardFrame = -1;
        // No input is given, so any close comes from the settings alone.
        EXPECT_EQ(RunUntilClosed(ad, 50, {}, &rewardFrame), c.closedAtFrame)
            << "case " << (&c - cases);
        // The value is still -1 if no frame paid. The pointer difference is the row number, which
        // tells failing rows apart.
        EXPECT_EQ(rewardFrame != -1, c.rewarded) << "case " << (&c - cases);
    }
}

TEST(AdOverlayTest, TextsComeByKeyWithTheSecondsLeft) {
    const std::map<std::string, std::string> table = {
        {"Ad_Title", "Werbung"},
        {"Ad_Rewarded_Info", "Bis zum Ende ansehen"},
        {"Ad_Reward_Earned", "Belohnung erhalten!"},
        {"Ad_Interstitial_Info", "Es läuft Werbung."},
        {"Ad_Countdown", "noch * s"},
        {"Button_Close", "Schließen"},
    };
    // at() throws for a key that is not in the table, so a text asked for under another key fails
    // the test. The table is captured by reference and must outlive the lookup.
    const AdOverlay::TextLookup lookup = [&table](const std::string& key) { return table.at(key); };
    // The half second shows the rounding: 2.5 s left reads 3, and after one second 1.5 s left
    // reads 2. The number takes the place of the * in the text.
    AdOverlay video(Format::Rewarded, Timed(2.5f, 1.0f));
    AdOverlay::Texts t = video.CurrentTexts(lookup);
    EXPECT_EQ(t.title, "Werbung");
    EXPECT_EQ(t.info, "Bis zum Ende ansehen");
    EXPECT_EQ(t.countdown, "noch 3 s");  // whole seconds, rounded up
    EXPECT_EQ(t.close, "Schließen");
    video.Update(1.0f, {});
    EXPECT_EQ(video.CurrentTexts(lookup).countdown, "noch 2 s");
    // Brings the total to 2.5 s, so the reward is earned: the info text changes and the countdown
    // goes blank.
    video.Update(1.5f, {});
    t = video.CurrentTexts(lookup);
    EXPECT_EQ(t.info, "Belohnung erhalten!");
    EXPECT_EQ(t.countdown, "");

    const AdOverlay ad(Format::Interstitial, Timed(2.5f, 1.0f));
    EXPECT_EQ(ad.CurrentTexts(lookup).info, "Es läuft Werbung.");
    EXPECT_EQ(ad.CurrentTexts(nullptr).title, "Ad_Title");  // no table: the key itself
}

}  // namespace
