/*
 * Simulates an advertising service on the main loop: loads wait in pending_ until they are due,
 * and their answers join the events of the shown advert in queue_. PollEvents drives it all once a
 * frame: it collects due answers, advances the overlay, then delivers what was queued before any
 * handler ran. The lists and showing_ hold adverts weakly, so an advert dropped by its owner
 * simply gets no more events. Input capture is lifted at the start of that pass and settled again
 * at its end.
 */
#include "platform/ads/MobileAds.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace platform {
namespace {

constexpr size_t kLoadHistory = 256;
// keeps the service's draws apart from the game's own generator seeded with the same number
constexpr std::uint64_t kSeedSalt = 0x6164735f7374616eULL;

MobileAds*& Current() {
    static MobileAds* current = nullptr;
    return current;
}

const bool adsRegistered = [] {
    // after the window and the headless script, before the UI routes the pointer
    engine::Application::RegisterSubsystem(
        150, [](const engine::LaunchOptions& options) -> std::unique_ptr<engine::Subsystem> {
            return std::make_unique<MobileAds>(options);
        });
    return true;
}();

void TraceAd(const char* event, const FullScreenAd& ad) {
    if (engine::Trace::IsOpen()) {
        engine::Trace::Emit("ad", {{"event", event},
                                   {"format", FullScreenAd::FormatName(ad.format())},
                                   {"unit", ad.adUnitId()}});
    }
}

}  // namespace

// Settings come first because they may carry the seed. A headless replay of a windowed run takes
// the windowed defaults, so closeWhenDone stays false unless the file sets it.
MobileAds::MobileAds(const engine::LaunchOptions& options) {
    const std::filesystem::path dir = engine::Application::persistentDataPath();
    settings_ = AdsSettings::Load(dir.empty() ? dir : dir / AdsSettings::kFileName,
                                  options.headless && !options.replayOfWindowed);
    std::uint64_t seed = 0;
    // The settings' seed wins, then the run's seed (salted), and only a windowed run given neither
    // draws a random one. Two draws are joined because each random_device value has 32 bits.
    if (settings_.seed) {
        seed = *settings_.seed;
    } else if (options.seedGiven || options.headless) {
        seed = options.seed ^ kSeedSalt;
    } else {
        seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    }
    random_.seed(seed);
    // The rewarded video is shared through Instance(), so it may still carry state from before
    // this service started.
    RewardBasedVideoAd::Instance().Forget();
    Current() = this;
}

MobileAds::~MobileAds() {
    // Clears the pointer only if it is still ours, so a service constructed later stays
    // registered.
    if (Current() == this) {
        Current() = nullptr;
    }
    // Adverts waiting for an answer or on screen can outlive the service, and are told here that
    // neither will finish.
    for (const Pending& p : pending_) {
        if (auto ad = p.ad.lock()) {
            ad->Forget();
        }
    }
    if (auto ad = showing_.lock()) {
        ad->Forget();
    }
    RewardBasedVideoAd::Instance().Forget();
    if (overlay_) {
        engine::Input::SetCaptured(false);
    }
}

MobileAds* MobileAds::Instance() {
    return Current();
}

void MobileAds::Initialize(const std::string& appId) {
    MobileAds* service = Instance();
    if (service == nullptr) {
        engine::Debug::LogWarning("ads: the advertising service is not running");
        return;
    }
    service->appId_ = appId;
    engine::Debug::Log("ads: initialised for " + appId);
}

// Loads already asked for keep their due time and outcome, since RequestLoad fixed both. Without a
// seed the generator carries on from where it is.
void MobileAds::SetSettings(const AdsSettings& settings) {
    settings_ = settings;
    if (settings.seed) {
        random_.seed(*settings.seed);
    }
}

std::string MobileAds::showingAdUnitId() const {
    const auto ad = showing_.lock();
    return overlay_ && ad ? ad->adUnitId() : std::string();
}

// Keeps the top 53 bits and scales them by 2^-53, giving a value from 0 up to but not including 1.
// Compared with "<", a rate of 0 therefore never fills and a rate of 1 fills for any non-empty
// unit.
double MobileAds::Draw() {
    return static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t MobileAds::RequestLoad(const std::shared_ptr<FullScreenAd>& ad,
                                     const std::string& unit) {
    const std::uint64_t loadId = nextLoadId_++;
    // an empty unit never fills; the draw is made anyway so later answers do not shift
    const bool filled = Draw() < settings_.FillRateFor(unit) && !unit.empty();
    pending_.push_back({engine::Time::unscaledTime() + settings_.latencySeconds, nextSequence_++,
                        ad, loadId, filled});
    loads_.push_back(
        {unit, ad->format(), engine::Time::unscaledTime(), engine::Time::time(), filled});
    if (loads_.size() > kLoadHistory) {
        loads_.pop_front();
    }
    TraceAd("load", *ad);
    return loadId;
}

bool MobileAds::Present(const std::shared_ptr<FullScreenAd>& ad) {
    if (const auto current = showing_.lock(); overlay_ && (!current || current->isDestroyed())) {
        CloseOverlay();  // gone already; its overlay would have left with the next frame
    }
    if (overlay_) {
        engine::Debug::LogWarning("ads: an advert is already on screen; show ignored");
        return false;
    }
    overlay_ = std::make_unique<AdOverlay>(ad->format(), settings_);
    view_ = std::make_unique<AdOverlayView>(ad->format());
    // Filled in at once, so the view has its texts before the first UpdateOverlay.
    view_->Refresh(*overlay_, overlay_->CurrentTexts(textLookup_));
    showing_ = ad;
    engine::Input::SetCaptured(true);  // from now on, not only from the next frame
    Queue(ad, FullScreenAd::Event::Opening);
    if (ad->format() == FullScreenAd::Format::Rewarded) {
        Queue(ad, FullScreenAd::Event::Started);
    }
    return true;
}

// Leaves the input capture alone: PollEvents settles it at the end of its pass, and Present sets
// it for a new advert.
void MobileAds::CloseOverlay() {
    overlay_.reset();
    view_.reset();
    showing_.reset();
}

void MobileAds::Queue(const std::shared_ptr<FullScreenAd>& ad, FullScreenAd::Event event,
                      std::uint64_t loadId, std::string message) {
    queue_.push_back({ad, event, loadId, std::move(message)});
}

// Needs overlay_ to be set. The local shared pointer keeps the advert alive to the end, even after
// CloseOverlay has reset showing_.
void MobileAds::UpdateOverlay() {
    const std::shared_ptr<FullScreenAd> ad = showing_.lock();
    if (!ad || ad->isDestroyed()) {
        CloseOverlay();  // destroyed, or let go by its owner, while on screen: no events
        return;
    }
    AdOverlay::FrameInput input;
    input.pointerDown = engine::Input::GetMouseButtonDown();
    input.pointerUp = engine::Input::GetMouseButtonUp();
    input.pointer = engine::Input::mouseCanvasPosition();
    input.back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    const AdOverlay::Result result = overlay_->Update(engine::Time::unscaledDeltaTime(), input);
    // The order of these checks is the order of delivery: when one frame brings both the reward
    // and the close, handlers see Rewarded before Closed.
    if (result.rewardEarned) {
        Queue(ad, FullScreenAd::Event::Rewarded);
    }
    if (result.leftApplication) {
        Queue(ad, FullScreenAd::Event::LeavingApplication);
    }
    if (result.closed) {
        Queue(ad, FullScreenAd::Event::Closed);
        CloseOverlay();
        // overlay_ is already null here, so this flag is what makes PollEvents keep the capture
        // for the rest of the frame.
        captureThisFrame_ = true;
        return;
    }
    view_->Refresh(*overlay_, overlay_->CurrentTexts(textLookup_));
}

void MobileAds::PollEvents() {
    engine::Input::SetCaptured(false);
    captureThisFrame_ = false;

    // answers that are due, oldest first
    const double now = engine::Time::unscaledTime() + 1e-9;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.readyAt > now) {
            return false;
        }
        due.push_back(std::move(p));
        return true;
    });
    // Due times can run against the order of the calls when the latency was changed in between.
    // Equal times fall back to the sequence number, so answers for the same moment keep the order
    // of their loads.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.readyAt != b.readyAt ? a.readyAt < b.readyAt : a.sequence < b.sequence;
    });
    for (const Pending& p : due) {
        if (auto ad = p.ad.lock()) {
            Queue(ad, p.filled ? FullScreenAd::Event::Loaded : FullScreenAd::Event::FailedToLoad,
                  p.loadId, p.filled ? std::string() : std::string("No fill"));
        }
    }

    if (overlay_) {
        UpdateOverlay();
    }

    // handlers may queue more (a show, a load); those wait for the next frame
    std::vector<Queued> events = std::move(queue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers
    // add to it.
    queue_.clear();
    for (const Queued& e : events) {
        // Checked for each event, as an earlier handler in this loop may have destroyed or
        // released the advert. The lock also keeps it alive while its handlers run.
        if (auto ad = e.ad.lock(); ad && !ad->isDestroyed()) {
            TraceAd(FullScreenAd::EventName(e.event), *ad);
            ad->Deliver(e.event, e.loadId, e.message);
        }
    }
    // Set after the handlers, so an advert that one of them has just shown is captured too.
    engine::Input::SetCaptured(overlay_ != nullptr || captureThisFrame_);
}

}  // namespace platform
