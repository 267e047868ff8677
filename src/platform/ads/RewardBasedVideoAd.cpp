/*
 * Gives the process one rewarded video object and turns accepted events into calls on its AdEvent
 * members. Loading and showing go through FullScreenAd, whose state is shared by every caller, so
 * a load started by one replaces the load of another.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include <memory>

namespace platform {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    // held by a shared pointer like every advert, so events can hold it too
    static const std::shared_ptr<RewardBasedVideoAd> instance(new RewardBasedVideoAd());
    return *instance;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& adUnitId) {
    StartLoad(adUnitId);
}

void RewardBasedVideoAd::Show() {
    // The result is dropped: a refused show leaves a log line and raises no event.
    StartShow();
}

void RewardBasedVideoAd::Dispatch(Event event, const std::string& message) {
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
        case Event::Started:
            OnAdStarted.Invoke();
            break;
        case Event::Rewarded:
            // The reward is the same for every unit: type "Reward", amount 1.
            OnAdRewarded.Invoke(Reward{"Reward", 1.0});
            break;
        case Event::Closed:
            OnAdClosed.Invoke();
            break;
        case Event::LeavingApplication:
            OnAdLeavingApplication.Invoke();
            break;
    }
}

}  // namespace platform
