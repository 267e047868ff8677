/*
 * Tracks whether one advert is loading, loaded, on screen or destroyed, and refuses calls that do
 * not fit that state. StartLoad and StartShow hand the advert to the MobileAds service, which
 * later calls Deliver; Deliver updates the flags and passes what it accepts to the subclass's
 * Dispatch. Nothing here clears destroyed_, so MarkDestroyed is final, while an advert that went
 * through Forget can load again.
 */
#include "platform/ads/FullScreenAd.h"

#include "engine/core/Debug.h"
#include "platform/ads/MobileAds.h"

namespace platform {

const char* FullScreenAd::FormatName(Format format) {
    return format == Format::Rewarded ? "rewarded" : "interstitial";
}

const char* FullScreenAd::EventName(Event event) {
    switch (event) {
        case Event::Loaded:
            return "loaded";
        case Event::FailedToLoad:
            return "failedToLoad";
        case Event::Opening:
            return "opening";
        case Event::Started:
            return "started";
        case Event::Rewarded:
            return "rewarded";
        case Event::Closed:
            return "closed";
        case Event::LeavingApplication:
            return "leavingApplication";
    }
    return "unknown";
}

void FullScreenAd::StartLoad(const std::string& adUnitId) {
    if (destroyed_) {
        engine::Debug::LogWarning("ads: load of a destroyed advert ignored");
        return;
    }
    MobileAds* service = MobileAds::Instance();
    if (service == nullptr) {
        engine::Debug::LogWarning("ads: the advertising service is not running; load ignored");
        return;
    }
    adUnitId_ = adUnitId;
    loaded_ = false;
    loading_ = true;
    // Overwriting the id is what abandons an earlier load: with load 7 waiting and load 8 started,
    // the answer to 7 fails the comparison in Deliver.
    loadId_ = service->RequestLoad(shared_from_this(), adUnitId);
}

bool FullScreenAd::StartShow() {
    MobileAds* service = MobileAds::Instance();
    if (!IsLoaded() || service == nullptr) {
        engine::Debug::LogWarning(std::string("ads: show of a ") + FormatName(format_) +
                                  " advert that is not loaded ignored");
        return false;
    }
    // A refused show returns before the flags change, so the advert stays loaded and can be shown
    // later.
    if (!service->Present(shared_from_this())) {
        return false;
    }
    loaded_ = false;  // a shown advert is used up
    showing_ = true;
    return true;
}

void FullScreenAd::MarkDestroyed() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    loading_ = false;
    loaded_ = false;
    // an advert on screen leaves it in the service's next input phase, not from here:
    // this may run inside a component's OnDestroy while the world is being torn down
    showing_ = false;
}

void FullScreenAd::Deliver(Event event, std::uint64_t loadId, const std::string& message) {
    if (destroyed_) {
        return;
    }
    switch (event) {
        case Event::Loaded:
        case Event::FailedToLoad:
            if (!loading_ || loadId != loadId_) {
                return;  // an abandoned load
            }
            loading_ = false;
            loaded_ = event == Event::Loaded;
            break;
        case Event::Closed:
            showing_ = false;
            break;
        default:
            break;
    }
    // The flags are settled before any handler runs, so a Loaded handler already sees IsLoaded()
    // true and can show the advert at once.
    Dispatch(event, message);
}

void FullScreenAd::Forget() {
    loading_ = false;
    loaded_ = false;
    showing_ = false;
}

}  // namespace platform
