/*
 * Builds the advert's canvas once, in the constructor, and from then on changes only three texts,
 * the caption, the bar's fill and the close button's colour. The widgets are kept as raw pointers
 * below a single root object, so they are good only while that root lives, and later calls ask
 * Alive() before using them. Refresh copies state out of an AdOverlay and decides nothing itself.
 */
#include "platform/ads/AdOverlayView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kBackdrop = Color::FromBytes(14, 17, 22, 245);
constexpr Color kRewardedPanel = Color::FromBytes(38, 92, 74);
constexpr Color kInterstitialPanel = Color::FromBytes(44, 62, 96);
constexpr Color kCloseReady = Color::FromBytes(240, 240, 240);
// The same grey as kCloseReady at alpha 70 of 255, so the button dims without changing hue. The
// progress track uses it too, which lets the full-strength bar stand out on it.
constexpr Color kCloseWaiting = Color::FromBytes(240, 240, 240, 70);

}  // namespace

AdOverlayView::AdOverlayView(FullScreenAd::Format format) {
    const bool rewarded = format == FullScreenAd::Format::Rewarded;
    const OverlayWidgets::Canvas canvas =
        OverlayWidgets::MakeCanvas("AdOverlay", kSortingOrder, kBackdrop);
    root_ = canvas.root;
    // The id is taken while the root is certainly alive; Alive() needs it once the pointer may
    // dangle.
    rootId_ = root_->id();
    GameObject* frame = canvas.frame;

    title_ = OverlayWidgets::MakeText(frame, "Title", {50.0f, 1060.0f}, {650.0f, 100.0f}, 60,
                                      Color::White());

    GameObject* panel = OverlayWidgets::MakeBox(frame, "Panel", {65.0f, 330.0f}, {620.0f, 680.0f},
                                                rewarded ? kRewardedPanel : kInterstitialPanel)
                            ->gameObject();
    info_ = OverlayWidgets::MakeText(panel, "Info", {40.0f, 40.0f}, {540.0f, 600.0f}, 44,
                                     Color::White());

    GameObject* track = OverlayWidgets::MakeBox(frame, "ProgressTrack", {65.0f, 290.0f},
                                                {620.0f, 14.0f}, kCloseWaiting)
                            ->gameObject();
    GameObject* bar = GameObject::Create("Progress", track->transform());
    progress_ = bar->AddComponent<engine::Image>();  // fills its track
    progress_->type = engine::Image::Type::Filled;
    progress_->fillMethod = engine::Image::FillMethod::Horizontal;
    progress_->fillAmount = 0.0f;
    progress_->color = kCloseReady;
    progress_->raycastTarget = false;

    countdown_ = OverlayWidgets::MakeText(frame, "Countdown", {50.0f, 170.0f}, {650.0f, 100.0f}, 48,
                                          kCloseReady);

    // The rectangle comes from AdOverlay, so the drawn button follows any change made there. Its
    // right edge is 610 + 120 = 730 and its top 1194 + 120 = 1314, 20 units inside the 750 × 1334
    // area both ways.
    closeButton_ = OverlayWidgets::MakeBox(frame, "CloseButton", AdOverlay::kCloseButtonMin,
                                           AdOverlay::kCloseButtonSize, kCloseReady);
    GameObject* close = closeButton_->gameObject();
    // Inset by 8 units on each side: 120 - 16 leaves a label of 104 × 104.
    closeText_ =
        OverlayWidgets::MakeText(close, "Label", {8.0f, 8.0f}, AdOverlay::kCloseButtonSize - 16.0f,
                                 30, Color::FromBytes(20, 24, 30));
}

AdOverlayView::~AdOverlayView() {
    if (Alive()) {
        GameObject::Destroy(root_);
    }
}

// Goes by the id, because a raw pointer stays non-null after its object is destroyed elsewhere.
bool AdOverlayView::Alive() const {
    return root_ != nullptr && GameObject::IsAlive(rootId_);
}

GameObject* AdOverlayView::root() const {
    return Alive() ? root_ : nullptr;
}

void AdOverlayView::Refresh(const AdOverlay& overlay, const AdOverlay::Texts& texts) {
    if (!Alive()) {
        return;
    }
    title_->text = texts.title;
    info_->text = texts.info;
    countdown_->text = texts.countdown;
    progress_->fillAmount = overlay.progress();
    closeText_->text = texts.close;
    closeButton_->color = overlay.canClose() ? kCloseReady : kCloseWaiting;
}

}  // namespace platform
