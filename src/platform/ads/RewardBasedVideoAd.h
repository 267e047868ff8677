#pragma once
// The service's one rewarded-video object: load a video for a unit, ask whether
// one is loaded, show it. A shown video plays on the advert overlay; the reward
// is granted when its countdown runs out, and closing it earlier grants nothing.
// Events run on the main loop (FullScreenAd); handlers are attached by id and
// detached by whoever attached them.

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

namespace platform {

class RewardBasedVideoAd : public FullScreenAd {
public:
    struct Reward {
        std::string Type;
        double Amount = 0.0;
    };

    /// The object, alive for the whole process.
    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return FullScreenAd::IsLoaded(); }
    void Show();

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<const Reward&> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

protected:
    void Dispatch(Event event, const std::string& message) override;

private:
    RewardBasedVideoAd() : FullScreenAd(Format::Rewarded) {}
};

}  // namespace platform
