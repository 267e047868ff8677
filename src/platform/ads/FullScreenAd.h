#pragma once
// What the stand-in's two kinds of advert share: a unit id, a load in flight or
// a loaded advert, showing it full screen, and the events that come back. Every
// answer and event arrives through MobileAds on the main loop, on a frame after
// the call that caused it, never from inside that call.
//
// Adverts are held by shared pointers: an event being handled keeps its advert
// alive even when a handler drops the last other reference to it.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MobileAds;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Format { Rewarded, Interstitial };
    enum class Event {
        Loaded,
        FailedToLoad,
        Opening,
        Started,
        Rewarded,
        Closed,
        LeavingApplication
    };

    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    Format format() const { return format_; }
    /// The unit of the last load; empty before the first.
    const std::string& adUnitId() const { return adUnitId_; }
    /// A load has filled and the advert has not been shown since.
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool isShowing() const { return showing_; }
    bool isDestroyed() const { return destroyed_; }

    static const char* FormatName(Format format);
    static const char* EventName(Event event);

protected:
    explicit FullScreenAd(Format format) : format_(format) {}

    /// Starts a load for the unit; a load still in flight is abandoned.
    void StartLoad(const std::string& adUnitId);
    /// Puts the loaded advert on screen; false (and a log line) when nothing is
    /// loaded or another advert is already on screen.
    bool StartShow();
    /// No more events; an advert on screen leaves it with the next frame's input phase.
    void MarkDestroyed();
    /// One event, on the main loop; message is the failure text of FailedToLoad.
    virtual void Dispatch(Event event, const std::string& message) = 0;

private:
    friend class MobileAds;
    /// MobileAds: an answer to load loadId (0 for events of a show).
    void Deliver(Event event, std::uint64_t loadId, const std::string& message);
    /// MobileAds: the service stopped or started; whatever was loaded is gone.
    void Forget();

    Format format_;
    std::string adUnitId_;
    std::uint64_t loadId_ = 0;  // the load in flight; answers to older loads are dropped
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
