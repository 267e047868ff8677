#pragma once
// The advert on screen: a full-screen panel of our own with the caption
// "Ad_Title", a line that says what plays ("Ad_Interstitial_Info",
// "Ad_Rewarded_Info", then "Ad_Reward_Earned"), a countdown ("Ad_Countdown")
// and a close button ("Button_Close") in the top-right corner.
//
// Everything counts real time, so an advert plays on while the game is paused.
// A rewarded video grants its reward when its countdown runs out and can be
// closed at any time (earlier, without the reward). An interstitial can be
// closed once its countdown has run out. The back key acts as the close button.
// A press on the advert's body outside the button counts as the viewer leaving
// for the advertiser (once per advert); the stand-in opens nothing.
//
// The overlay holds the pointer and the keys while it is up (MobileAds captures
// Input), so nothing under it reacts. It keeps the state and the texts; drawing
// them is left to the UI layer.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/ads/AdsSettings.h"
#include "platform/ads/FullScreenAd.h"

namespace platform {

class AdOverlay {
public:
    using TextLookup = std::function<std::string(const std::string& key)>;

    /// What the overlay saw of the pointer (canvas units) and the back key this frame.
    struct FrameInput {
        bool pointerDown = false;
        bool pointerUp = false;
        glm::vec2 pointer{0.0f};
        bool back = false;
    };
    /// What happened this frame.
    struct Result {
        bool rewardEarned = false;
        bool leftApplication = false;
        bool closed = false;
    };
    struct Texts {
        std::string title;
        std::string info;
        std::string countdown;  // empty once the countdown has run out
        std::string close;
    };

    /// The close button, in canvas units of the 750 × 1334 reference canvas.
    static constexpr glm::vec2 kCloseButtonMin{610.0f, 1194.0f};
    static constexpr glm::vec2 kCloseButtonSize{120.0f, 120.0f};
    static bool InCloseButton(glm::vec2 canvas);

    AdOverlay(FullScreenAd::Format format, const AdsSettings& settings);

    /// One frame of realDelta seconds.
    Result Update(float realDelta, const FrameInput& input);

    FullScreenAd::Format format() const { return format_; }
    /// Real seconds left on the countdown; 0 once it has run out.
    float secondsLeft() const;
    /// How much of the countdown has run, 0 to 1.
    float progress() const;
    bool rewardEarned() const { return rewardEarned_; }
    /// The close button (and the back key) closes the advert now.
    bool canClose() const;
    bool isClosed() const { return closed_; }
    /// The texts to draw, each looked up by key (the key itself without a lookup).
    Texts CurrentTexts(const TextLookup& lookup) const;

private:
    float Duration() const;

    FullScreenAd::Format format_;
    AdsSettings settings_;
    float elapsed_ = 0.0f;
    bool rewardEarned_ = false;
    bool closed_ = false;
    bool pressOnClose_ = false;
    bool pressOnBody_ = false;
    bool leftApplication_ = false;
};

}  // namespace platform
