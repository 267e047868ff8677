#pragma once
// One interstitial advert for one unit: create it, load it with a request, ask
// whether it is loaded, show it, destroy it. A shown interstitial plays on the
// advert overlay and can be skipped once its countdown has run out. Events run
// on the main loop (FullScreenAd); a destroyed interstitial sends none.

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

namespace platform {

class InterstitialAd : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return FullScreenAd::IsLoaded(); }
    void Show();
    /// No more loads or events; an interstitial on screen leaves it in the next frame,
    /// without a closed event.
    void Destroy();

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

protected:
    void Dispatch(Event event, const std::string& message) override;

private:
    explicit InterstitialAd(std::string adUnitId)
        : FullScreenAd(Format::Interstitial), unitId_(std::move(adUnitId)) {}
    std::string unitId_;
};

}  // namespace platform
