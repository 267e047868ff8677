/*
 * Binds an interstitial to the unit given at creation and turns accepted events into calls on its
 * public AdEvent members. The requests go straight to FullScreenAd, which holds the state and
 * calls Dispatch back.
 */
#include "platform/ads/InterstitialAd.h"

namespace platform {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    // The private constructor is out of std::make_shared's reach, and StartLoad's shared_from_this
    // needs a shared owner.
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    StartLoad(unitId_);
}

void InterstitialAd::Show() {
    StartShow();
}

void InterstitialAd::Destroy() {
    MarkDestroyed();
}

void InterstitialAd::Dispatch(Event event, const std::string& message) {
    switch (event) {
        case Event::Loaded:
            OnAdLoaded.Invoke();
            break;
        case Event::FailedToLoad:
            OnAdFailedToLoad.Invoke(message);
            break;
        case Event::Opening:
            OnAdOpening.Invoke();
            break;
        case Event::Closed:
            OnAdClosed.Invoke();
            break;
        case Event::LeavingApplication:
            OnAdLeavingApplication.Invoke();
            break;
        case Event::Started:
        case Event::Rewarded:
            break;  // videos only
    }
}

}  // namespace platform
