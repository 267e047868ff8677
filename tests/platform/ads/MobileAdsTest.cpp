// The advertising service on the main loop: when loads answer and how, shown
// adverts and their events, the overlay holding the input, destroyed adverts,
// and the settings file.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "support/AdsFixture.h"

using platform::AdRequest;
using platform::AdsSettings;
using platform::InterstitialAd;
using platform::RewardBasedVideoAd;

namespace {

// every event of an advert, by name, with the real time it came at
struct Recorder {
    // Entry i of names and entry i of times belong to the same event. The messages list is
    // shorter, as only events that carry a string add to it.
    std::vector<std::string> names;
    std::vector<double> times;
    std::vector<std::string> messages;
    // One call per watched event that takes its handler off again. The handlers point at this
    // recorder, so it must not be copied or moved while it is watching.
    std::vector<std::function<void()>> detach;

    // Adds a handler that logs the event under the given name, whatever arguments the event has.
    template <class... Args>
    void Watch(platform::AdEvent<Args...>& event, std::string name) {
        const std::uint64_t id = event.Add([this, name](Args... args) {
            names.push_back(name);
            // Unscaled time keeps running while the game's time scale is 0.
            times.push_back(engine::Time::unscaledTime());
            // The argument list is compared as a tuple because a parameter pack cannot be compared
            // by itself. With if constexpr the push_back is compiled only for events whose single
            // argument is a string.
            if constexpr (std::is_same_v<std::tuple<Args...>, std::tuple<const std::string&>>) {
                messages.push_back(args...);
            }
        });
        // Holds a reference to the event, so the advert has to outlive the recorder. The tests get
        // this by declaring the recorder after the advert, as locals are destroyed in reverse
        // order.
        detach.push_back([&event, id] { event.Remove(id); });
    }
    // Without this, an advert that lives on, such as the shared video instance, would call into a
    // recorder that is gone.
    ~Recorder() {
        for (auto& d : detach) {
            d();
        }
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

void WatchVideo(Recorder& r, RewardBasedVideoAd& v) {
    r.Watch(v.OnAdLoaded, "loaded");
    r.Watch(v.OnAdFailedToLoad, "failed");
    r.Watch(v.OnAdOpening, "opening");
    r.Watch(v.OnAdStarted, "started");
    r.Watch(v.OnAdRewarded, "rewarded");
    r.Watch(v.OnAdClosed, "closed");
    r.Watch(v.OnAdLeavingApplication, "left");
}

// Uses the same names as the video so the checks read alike, but an interstitial has no started or
// rewarded event.
void WatchInterstitial(Recorder& r, InterstitialAd& ad) {
    r.Watch(ad.OnAdLoaded, "loaded");
    r.Watch(ad.OnAdFailedToLoad, "failed");
    r.Watch(ad.OnAdOpening, "opening");
    r.Watch(ad.OnAdClosed, "closed");
    r.Watch(ad.OnAdLeavingApplication, "left");
}

// what a scene object under the advert would see of the input
class InputProbe : public engine::Component {
public:
    int presses = 0;
    int releases = 0;
    int backKeys = 0;
    // Adds at most one to each counter per frame, so the totals are the number of frames in which
    // the scene saw that input.
    void Update() override {
        presses += engine::Input::GetMouseButtonDown() ? 1 : 0;
        releases += engine::Input::GetMouseButtonUp() ? 1 : 0;
        backKeys += engine::Input::GetKeyDown(engine::KeyCode::Escape) ? 1 : 0;
    }
};

class MobileAdsTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The base set-up comes first; the services are then started anew for each test.
        StartServices();
    }
    // The video is one shared instance, unlike interstitials, which the tests create one by one.
    RewardBasedVideoAd& Video() { return RewardBasedVideoAd::Instance(); }
    void LoadVideo(const std::string& unit = "unit/rewarded") {
        Video().LoadAd(AdRequest::Builder().Build(), unit);
    }
};

TEST_F(MobileAdsTest, LoadsAnswerOnTheMainLoopAfterTheirLatency) {
    Recorder events;
    WatchVideo(events, Video());
    // The first argument is the fill rate and the second the latency, so each load is filled, half
    // a second later.
    Ads().SetSettings(Settings(1.0f, 0.5f));
    LoadVideo();
    EXPECT_TRUE(events.names.empty());  // never from inside the call
    // 0.45 s is just short of the latency, and the 0.1 s after it brings the total to 0.55 s.
    RunSeconds(0.45);
    EXPECT_FALSE(Video().IsLoaded());
    RunSeconds(0.1);
    ASSERT_EQ(events.names, std::vector<std::string>{"loaded"});
    // Answers come on frames, so the time may be off by about one frame. It is compared with the
    // clock itself, which holds because no frames are run before the load.
    EXPECT_NEAR(events.times[0], 0.5, 1.5 * kDt);
    EXPECT_TRUE(Video().IsLoaded());

    // no latency: the next frame
    Ads().SetSettings(Settings(1.0f, 0.0f));
    LoadVideo();
    EXPECT_FALSE(Video().IsLoaded());  // a new load replaces the loaded video
    RunFrames(1, kDt);
    EXPECT_EQ(events.Count("loaded"), 2);
}

TEST_F(MobileAdsTest, FillRatesDecideTheAnswersAndASeedRepeatsThem) {
    Recorder events;
    WatchVideo(events, Video());
    // The general fill rate is 0, so "unit/always" is filled only through its own entry, which
    // takes precedence.
    AdsSettings s = Settings(0.0f, 0.0f);
    s.unitFillRates["unit/always"] = 1.0f;
    Ads().SetSettings(s);
    LoadVideo("unit/never");
    RunFrames(1, kDt);
    LoadVideo("unit/always");
    RunFrames(1, kDt);
    LoadVideo("");  // an empty unit never fills
    RunFrames(1, kDt);
    EXPECT_EQ(events.names, (std::vector<std::string>{"failed", "loaded", "failed"}));
    // Two messages for three answers: the load that succeeded has none.
    EXPECT_EQ(events.messages, (std::vector<std::string>{"No fill", "No fill"}));

    // Plays 40 loads at a fill rate of one half and returns the outcomes as a string of 1 and 0.
    // Applying the settings starts the random sequence again from the seed, or the second run with
    // 11 could not match the first.
    const auto answers = [this](std::uint64_t seed) {
        AdsSettings half = Settings(0.5f, 0.0f);
        half.seed = seed;
        Ads().SetSettings(half);
        std::string filled;
        for (int i = 0; i < 40; ++i) {
            LoadVideo();
            // With no latency one frame is enough for the answer, so IsLoaded afterwards belongs
            // to this load.
            RunFrames(1, kDt);
            filled += Video().IsLoaded() ? '1' : '0';
        }
        return filled;
    };
    const std::string first = answers(11);
    EXPECT_EQ(answers(11), first);
    EXPECT_NE(answers(12), first);
    const auto ones = std::count(first.begin(), first.end(), '1');
    // About 20 of the 40 should be filled. The band is wide, and since the seed is fixed the
    // result does not vary between runs.
    EXPECT_GT(ones, 10);
    EXPECT_LT(ones, 30);
}

TEST_F(MobileAdsTest, ANewerLoadAbandonsTheOlderOne) {
    Recorder events;
    WatchVideo(events, Video());
    Ads().SetSettings(Settings(1.0f, 1.0f));
    LoadVideo("unit/a");
    RunSeconds(0.5);
    LoadVideo("unit/b");
    // The clock is now at 1.25 s. The first load would have answered at 1.0 s; the second, made at
    // 0.5 s, is due at 1.5 s, which the next 0.3 s go past.
    RunSeconds(0.75);  // past the first load's answer
    EXPECT_TRUE(events.names.empty());
    RunSeconds(0.3);
    EXPECT_EQ(events.names, std::vector<std::string>{"loaded"});
    EXPECT_EQ(Video().adUnitId(), "unit/b");
}

TEST_F(MobileAdsTest, AShownVideoIsUsedUpAndReportsEachStepInOrder) {
    Recorder events;
    WatchVideo(events, Video());
    AdsSettings s = Settings(1.0f, 0.0f);
    s.rewardedSeconds = 1.0f;
    Ads().SetSettings(s);
    Video().Show();  // nothing loaded: nothing happens
    RunFrames(1, kDt);
    EXPECT_EQ(Ads().overlay(), nullptr);

    LoadVideo("unit/video");
    RunFrames(1, kDt);
    Video().Show();
    // Showing uses the video up at once, before any frame has run, so another Show needs another
    // load.
    EXPECT_FALSE(Video().IsLoaded());
    EXPECT_TRUE(Video().isShowing());
    EXPECT_EQ(Ads().showingAdUnitId(), "unit/video");
    ASSERT_NE(Ads().overlay(), nullptr);

    // A second advert, fully loaded, so that only the video on screen can be what stops it from
    // showing.
    auto other = InterstitialAd::Create("unit/other");
    other->LoadAd(AdRequest::Builder().Build());
    RunFrames(1, kDt);
    other->Show();  // one advert on screen at a time
    EXPECT_EQ(Ads().showingAdUnitId(), "unit/video");
    // The refused Show does not use the interstitial up.
    EXPECT_TRUE(other->IsLoaded());

    engine::Time::SetTimeScale(0.0f);  // the video plays on while the game is paused
    // Just past the 1 s countdown, so the reward comes before the close.
    RunSeconds(1.1);
    ClickClose();
    // The recorder watches the video only, so nothing from the interstitial can turn up in this
    // list.
    EXPECT_EQ(events.names,
              (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
    EXPECT_EQ(Ads().overlay(), nullptr);
    EXPECT_FALSE(Video().isShowing());
}

// The same click is made twice, first with the advert up and then after it has gone. The second
// click proves that the probe and the button do react, which gives the zeros before it their
// meaning.
TEST_F(MobileAdsTest, TheOverlayHoldsThePointerAndTheBackKey) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
    // a button over the whole window, on a canvas of the scene
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    engine::GameObject* buttonObject = engine::GameObject::Create("Button", canvas->transform());
    buttonObject->AddComponent<engine::Image>();
    int buttonClicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener(
        [&buttonClicks] { ++buttonClicks; });

    AdsSettings s = Settings(1.0f, 0.0f);
    // No countdown, so the back key may close the advert straight away.
    s.interstitialSeconds = 0.0f;
    Ads().SetSettings(s);
    auto ad = InterstitialAd::Create("unit/interstitial");
    Recorder events;
    WatchInterstitial(events, *ad);
    ad->LoadAd(AdRequest::Builder().Build());
    RunFrames(1, kDt);
    ad->Show();

    Click({375.0f, 667.0f});  // on the advert's body
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    RunFrames(1, kDt);  // the back key closes the advert...
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(events.Count("closed"), 1);
    // The click on the body reached the advert itself, which reported leaving for the advertiser.
    EXPECT_EQ(events.Count("left"), 1);
    // ...and nothing under it saw any of it
    EXPECT_EQ(probe->presses + probe->releases + probe->backKeys, 0);
    EXPECT_EQ(buttonClicks, 0);

    // One frame between the close and the next click, so that the back key's frame is over before
    // the scene is tested.
    RunFrames(1, kDt);
    Click({375.0f, 667.0f});  // the advert has gone: the scene gets the pointer again
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(probe->releases, 1);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_FALSE(engine::Input::isCaptured());

    // a close button press that closes the advert reaches nothing either
    ad->LoadAd(AdRequest::Builder().Build());
    RunFrames(1, kDt);
    ad->Show();
    RunFrames(1, kDt);
    // The button under the advert covers the whole window, so a click passed on while the advert
    // closes would raise its count.
    ClickClose();
    EXPECT_EQ(events.Count("closed"), 2);
    // Still 1 from the click made between the two adverts.
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(probe->presses, 1);
}

TEST_F(MobileAdsTest, TheOverlayIsDrawnAboveEveryCanvasInThePlayersLanguage) {
    // The brackets show that a text went through the lookup: a bare key would mean it was skipped.
    Ads().SetTextLookup([](const std::string& key) {
        return key == "Ad_Countdown" ? std::string("noch * s") : "[" + key + "]";
    });
    AdsSettings s = Settings(1.0f, 0.0f);
    s.rewardedSeconds = 3.0f;
    Ads().SetSettings(s);
    engine::GameObject* scene = engine::GameObject::Create("SceneCanvas");
    scene->AddComponent<engine::RectTransform>();
    // A high sorting order on a scene canvas, which the overlay still has to beat.
    scene->AddComponent<engine::Canvas>()->sortingOrder = 30000;
    LoadVideo();
    RunFrames(1, kDt);
    Video().Show();
    // One frame for the view to fill in its texts. Just under 3 s are left then, which still
    // rounds up to 3.
    RunFrames(1, kDt);

    ASSERT_NE(Ads().overlayView(), nullptr);
    engine::GameObject* root = Ads().overlayView()->root();
    ASSERT_NE(root, nullptr);
    // The id is kept because the object is destroyed further down; IsAlive can then be asked
    // without touching the old pointer.
    const std::uint64_t rootId = root->id();
    // The last root canvas is the one on top.
    EXPECT_EQ(engine::Canvas::RootCanvases().back(), root->GetComponent<engine::Canvas>());
    std::vector<std::string> shown;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        shown.push_back(text->text);
    }
    const std::vector<std::string> expected = {"[Ad_Title]", "[Ad_Rewarded_Info]", "noch 3 s",
                                               "[Button_Close]"};
    // This also fixes the order of the labels: title, info, countdown, close. The checks on
    // shown[1] and shown[2] below depend on it.
    EXPECT_EQ(shown, expected);
    // the backdrop covers the window beyond the reference area too
    engine::Screen::SetSize(1200, 800);
    // In this wide window the point lies near the corner, outside the reference area. A hit there
    // means that the backdrop stops the pointer.
    EXPECT_NE(engine::EventSystem::RaycastTopmost(engine::Screen::ScreenToCanvas({5.0f, 5.0f})),
              nullptr);
    engine::Screen::SetSize(450, 800);

    // With the frames already run this passes the 3 s countdown, so the reward text replaces the
    // info and the countdown is empty.
    RunSeconds(3.0);
    shown.clear();
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        shown.push_back(text->text);
    }
    EXPECT_EQ(shown[1], "[Ad_Reward_Earned]");
    EXPECT_EQ(shown[2], "");
    ClickClose();
    EXPECT_EQ(Ads().overlayView(), nullptr);
    // The service lets go of its view at once, while the scene object is checked a frame later.
    RunFrames(1, kDt);
    EXPECT_FALSE(engine::GameObject::IsAlive(rootId));
}

TEST_F(MobileAdsTest, ADestroyedInterstitialSendsNothingAndLeavesTheScreen) {
    Ads().SetSettings(Settings(1.0f, 0.2f));
    auto loading = InterstitialAd::Create("unit/a");
    Recorder loadingEvents;
    WatchInterstitial(loadingEvents, *loading);
    loading->LoadAd(AdRequest::Builder().Build());
    // Destroyed while its load is still waiting for an answer. The recorder stays attached, so a
    // late event would be caught.
    loading->Destroy();

    auto shown = InterstitialAd::Create("unit/b");
    Recorder shownEvents;
    WatchInterstitial(shownEvents, *shown);
    shown->LoadAd(AdRequest::Builder().Build());
    RunSeconds(0.3);
    shown->Show();
    // Destroyed in the same frame as the Show. Only "loaded" may be on record at the end, so
    // neither an opening nor a closing event may arrive afterwards.
    shown->Destroy();
    RunFrames(1, kDt);
    EXPECT_EQ(Ads().overlay(), nullptr);
    // By now well past the 0.2 s latency of the load that was given up.
    RunSeconds(0.5);
    EXPECT_TRUE(loadingEvents.names.empty());
    EXPECT_EQ(shownEvents.names, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(engine::Input::isCaptured());

    // an advert whose last owner lets go while it is on screen leaves it too
    auto dropped = InterstitialAd::Create("unit/c");
    dropped->LoadAd(AdRequest::Builder().Build());
    RunSeconds(0.3);
    dropped->Show();
    // Drops the only reference the test holds. The overlay has to cope with its advert going away
    // and must give the input back.
    dropped.reset();
    RunFrames(2, kDt);
    EXPECT_EQ(Ads().overlay(), nullptr);
    EXPECT_FALSE(engine::Input::isCaptured());
}

TEST_F(MobileAdsTest, SettingsComeFromTheFileInTheDataFolder) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the restart reads it.
    std::ofstream(dataDir / "ads.json")
        << R"({"fillRate": 0.25, "latencySeconds": 0.2, "closeAtOnce": true, "seed": 5,
              "unitFillRates": {"unit/x": 1}})";
    StartServices();  // a restart reads the file again
    const AdsSettings& s = Ads().settings();
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.latencySeconds, 0.2f);
    EXPECT_TRUE(s.closeAtOnce);
    // The file does not name this key, so the default stays.
    EXPECT_TRUE(s.closeWhenDone);  // headless default
    EXPECT_EQ(s.seed, 5u);
    // A unit with its own entry uses that rate, and any other unit uses the general one.
    EXPECT_FLOAT_EQ(s.FillRateFor("unit/x"), 1.0f);
    EXPECT_FLOAT_EQ(s.FillRateFor("unit/y"), 0.25f);
}

// A value that is out of range or of the wrong type costs only its own key. In the second row the
// fill rate of 1.5 falls back to 0.9 while the latency of 0 beside it is kept. Input that is not a
// whole JSON object leaves every value at its default.
TEST(AdsSettingsTest, BadValuesFallBackToTheDefaultsOneKeyAtATime) {
    struct Case {
        const char* json;
        const char* problem;  // a word the problem line names; "" for none
        float fillRate;
        float latency;
    };
    const Case cases[] = {
        {R"({"fillRate": 0.5})", "", 0.5f, 1.5f},
        {R"({"fillRate": 1.5, "latencySeconds": 0})", "fillRate", 0.9f, 0.0f},
        {R"({"fillRate": "lots"})", "fillRate", 0.9f, 1.5f},
        {R"({"latencySeconds": -1})", "latencySeconds", 0.9f, 1.5f},
        {R"({"closeAtOnce": 1})", "closeAtOnce", 0.9f, 1.5f},
        {R"({"seed": -3})", "seed", 0.9f, 1.5f},
        {R"({"unitFillRates": {"u": 2}})", "unitFillRates.u", 0.9f, 1.5f},
        {R"([1, 2])", "not a JSON object", 0.9f, 1.5f},
        {R"({"fillRate": 0.5)", "not a JSON object", 0.9f, 1.5f},
    };
    for (const Case& c : cases) {
        std::string problems;
        const AdsSettings s = AdsSettings::Parse(c.json, false, problems);
        EXPECT_FLOAT_EQ(s.fillRate, c.fillRate) << c.json;
        EXPECT_FLOAT_EQ(s.latencySeconds, c.latency) << c.json;
        // Holds in each row, including the one that gives the number 1, which is not taken as
        // true.
        EXPECT_FALSE(s.closeAtOnce) << c.json;
        // An empty word stands for a row without problems, and then the problem text must be empty
        // as well.
        if (*c.problem == '\0') {
            EXPECT_EQ(problems, "") << c.json;
        } else {
            EXPECT_NE(problems.find(c.problem), std::string::npos) << c.json << ": " << problems;
        }
    }
}

// shows its advert in the Update that sees a press
class ShowOnPress : public engine::Component {
public:
    // Shared with the test, so the advert stays alive as long as this component does.
    std::shared_ptr<InterstitialAd> ad;
    void Update() override {
        if (engine::Input::GetMouseButtonDown()) {
            ad->Show();
        }
    }
};

TEST_F(MobileAdsTest, AnAdvertOpenedInAnUpdateTakesThePointerFromTheRestOfThatFrame) {
    Ads().SetSettings(Settings(1.0f, 0.0f));
    auto ad = InterstitialAd::Create("unit/interstitial");
    ad->LoadAd(AdRequest::Builder().Build());
    // The advert must be loaded before the press, or Show would do nothing.
    RunFrames(1, kDt);
    ASSERT_TRUE(ad->IsLoaded());
    // components update in the order they were added: the opener first, then the probe
    engine::GameObject::Create("Opener")->AddComponent<ShowOnPress>()->ad = ad;
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InputProbe>();
    RunFrames(1, kDt);

    // The point is given in canvas units and converted, because injected pointer events are in
    // screen units.
    engine::Input::InjectPointer(engine::PointerAction::Down,
                                 engine::Screen::CanvasToScreen({375.0f, 667.0f}));
    // Everything happens in this one frame: the opener sees the press and shows the advert, and
    // the probe updates after it. The input therefore has to be captured inside Show, not at the
    // start of the next frame.
    RunFrames(1, kDt);
    ASSERT_NE(Ads().overlay(), nullptr) << "the press opened the advert";
    EXPECT_EQ(probe->presses, 0) << "the probe, later in the same frame, saw no press";
    EXPECT_TRUE(engine::Input::isCaptured());
}

}  // namespace
