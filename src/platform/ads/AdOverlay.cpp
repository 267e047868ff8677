/*
 * Runs one advert as a small state machine fed once per frame. Update adds real time, grants the
 * reward, pairs presses with releases and last of all decides whether to close. Its Result reports
 * a happening only in the frame it occurs, while the members keep the lasting state. The
 * countdown, the progress and the texts are derived from that state, so they agree with what
 * Update decides.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool AdOverlay::InCloseButton(glm::vec2 canvas) {
    // The edges count as inside: x from 610 to 730, y from 1194 to 1314.
    return canvas.x >= kCloseButtonMin.x && canvas.y >= kCloseButtonMin.y &&
           canvas.x <= kCloseButtonMin.x + kCloseButtonSize.x &&
           canvas.y <= kCloseButtonMin.y + kCloseButtonSize.y;
}

AdOverlay::AdOverlay(FullScreenAd::Format format, const AdsSettings& settings)
    : format_(format), settings_(settings) {}

float AdOverlay::Duration() const {
    return format_ == FullScreenAd::Format::Rewarded ? settings_.rewardedSeconds
                                                     : settings_.interstitialSeconds;
}

float AdOverlay::secondsLeft() const {
    return std::max(0.0f, Duration() - elapsed_);
}

float AdOverlay::progress() const {
    const float duration = Duration();
    // A zero duration counts as finished, which avoids dividing by zero; 2 of 5 seconds gives 0.4.
    return duration <= 0.0f ? 1.0f : std::min(1.0f, elapsed_ / duration);
}

bool AdOverlay::canClose() const {
    return !closed_ && (format_ == FullScreenAd::Format::Rewarded || elapsed_ >= Duration());
}

AdOverlay::Result AdOverlay::Update(float realDelta, const FrameInput& input) {
    Result result;
    if (closed_) {
        return result;
    }
    // Tested before time is added, so even a rewarded video of zero seconds closes without its
    // reward.
    if (settings_.closeAtOnce) {
        closed_ = true;
        result.closed = true;
        return result;
    }
    elapsed_ += std::max(0.0f, realDelta);
    // Comes before the close check, so a close in the frame the countdown ends still brings the
    // reward.
    if (format_ == FullScreenAd::Format::Rewarded && !rewardEarned_ && elapsed_ >= Duration()) {
        rewardEarned_ = true;
        result.rewardEarned = true;
    }

    // a click is a press and a release on the same thing
    if (input.pointerDown) {
        pressOnClose_ = InCloseButton(input.pointer);
        pressOnBody_ = !pressOnClose_;
    }
    bool closeClicked = false;
    if (input.pointerUp) {
        const bool onClose = InCloseButton(input.pointer);
        // Both halves must land on the button. The press is handled first, so a tap within one
        // frame counts.
        closeClicked = pressOnClose_ && onClose;
        if (pressOnBody_ && !onClose && !leftApplication_) {
            leftApplication_ = true;
            result.leftApplication = true;
        }
        pressOnClose_ = false;
        pressOnBody_ = false;
    }

    // A rewarded video waits for its reward here, because its canClose is true from the start and
    // would end it on the first frame.
    const bool done = format_ == FullScreenAd::Format::Rewarded ? rewardEarned_ : canClose();
    if (((closeClicked || input.back) && canClose()) || (settings_.closeWhenDone && done)) {
        closed_ = true;
        result.closed = true;
    }
    return result;
}

AdOverlay::Texts AdOverlay::CurrentTexts(const TextLookup& lookup) const {
    const auto text = [&lookup](const std::string& key) { return lookup ? lookup(key) : key; };
    Texts texts;
    texts.title = text("Ad_Title");
    if (format_ == FullScreenAd::Format::Interstitial) {
        texts.info = text("Ad_Interstitial_Info");
    } else {
        texts.info = text(rewardEarned_ ? "Ad_Reward_Earned" : "Ad_Rewarded_Info");
    }
    const float left = secondsLeft();
    if (left > 0.0f) {
        std::string countdown = text("Ad_Countdown");
        // Rounded up, so 2.1 seconds left reads 3 and 0 is not shown.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
        if (const size_t star = countdown.find('*'); star != std::string::npos) {
            countdown.replace(star, 1, seconds);
        }
        texts.countdown = countdown;
    }
    texts.close = text("Button_Close");
    return texts;
}

}  // namespace platform
