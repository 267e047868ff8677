#pragma once
// The advertising stand-in: the service the game's ads manager talks to in place
// of a mobile advertising SDK. It runs in every run, headless too (registered as
// the subsystem "ads").
//
// Loads answer after AdsSettings::latencySeconds of real time, filled with the
// chance AdsSettings::fillRate, drawn from the service's own generator: seeded
// from the settings' "seed", else from --seed in headless runs, so the same run
// gets the same answers. Every answer and every event of a shown advert is
// queued and handed to its advert in the input phase of a later frame
// (PollEvents), never from another thread or from inside the call that caused
// it. One advert is on screen at a time, on an AdOverlay; while it is up the
// service captures Input, and it keeps the capture for the rest of the frame it
// closes in, so the press that closed it reaches nothing under it.
//
// Every load and every delivered event is written to the trace as "ad".

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdOverlayView.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/FullScreenAd.h"

namespace platform {

class MobileAds : public engine::Subsystem {
public:
    /// One load as the service saw it (tests, tools).
    struct LoadRecord {
        std::string adUnitId;
        FullScreenAd::Format format = FullScreenAd::Format::Rewarded;
        double realTime = 0.0;  // Time::unscaledTime() when the load was asked for
        double gameTime = 0.0;  // Time::time() then
        bool filled = false;    // what the answer will be
    };

    /// Reads the settings from "ads.json" in the data folder.
    explicit MobileAds(const engine::LaunchOptions& options);
    ~MobileAds() override;

    const char* name() const override { return "ads"; }
    void PollEvents() override;

    /// The running service, or nullptr outside a run.
    static MobileAds* Instance();
    /// Starts the service for an application id (logged; the stand-in checks nothing else).
    static void Initialize(const std::string& appId);

    const std::string& appId() const { return appId_; }
    const AdsSettings& settings() const { return settings_; }
    /// Tests and tools: settings for the loads and shows that start from now on.
    void SetSettings(const AdsSettings& settings);
    /// Where the overlay's texts come from (the game's localisation); keys are shown without it.
    void SetTextLookup(AdOverlay::TextLookup lookup) { textLookup_ = std::move(lookup); }
    const AdOverlay::TextLookup& textLookup() const { return textLookup_; }

    /// The last 256 loads, oldest first.
    const std::deque<LoadRecord>& loads() const { return loads_; }
    /// The advert on screen, or nullptr.
    const AdOverlay* overlay() const { return overlay_.get(); }
    /// What it looks like, or nullptr.
    const AdOverlayView* overlayView() const { return view_.get(); }
    /// The unit of the advert on screen; empty when there is none.
    std::string showingAdUnitId() const;

private:
    friend class FullScreenAd;
    struct Pending {
        double readyAt;
        std::uint64_t sequence;
        std::weak_ptr<FullScreenAd> ad;
        std::uint64_t loadId;
        bool filled;
    };
    struct Queued {
        std::weak_ptr<FullScreenAd> ad;
        FullScreenAd::Event event;
        std::uint64_t loadId;
        std::string message;
    };

    /// FullScreenAd: schedules the answer to a load; returns the load's id.
    std::uint64_t RequestLoad(const std::shared_ptr<FullScreenAd>& ad, const std::string& unit);
    /// FullScreenAd: puts an advert on screen; false when one is already up.
    bool Present(const std::shared_ptr<FullScreenAd>& ad);

    void Queue(const std::shared_ptr<FullScreenAd>& ad, FullScreenAd::Event event,
               std::uint64_t loadId = 0, std::string message = {});
    void UpdateOverlay();
    void CloseOverlay();
    double Draw();

    AdsSettings settings_;
    std::mt19937_64 random_;
    std::string appId_;
    AdOverlay::TextLookup textLookup_;
    std::vector<Pending> pending_;
    std::vector<Queued> queue_;
    std::deque<LoadRecord> loads_;
    std::unique_ptr<AdOverlay> overlay_;
    std::unique_ptr<AdOverlayView> view_;
    std::weak_ptr<FullScreenAd> showing_;
    bool captureThisFrame_ = false;
    std::uint64_t nextLoadId_ = 1;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace platform
