/*
 * Builds the advert's object tree once in the constructor; after that Refresh only rewrites texts,
 * colours and the bar's fill. The whole tree hangs under one root, and the raw child pointers rely
 * on that root being alive. Refresh, root and the destructor therefore ask Alive first. What may
 * be closed and what the texts say is decided in AdOverlay, and this class only displays it.
 */
#include "platform/ads/AdOverlayView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

constexpr Color kBackdrop = Color::FromBytes(14, 17, 22, 245);
constexpr Color kRewardedPanel = Color::FromBytes(38, 92, 74);
constexpr Color kInterstitialPanel = Color::FromBytes(44, 62, 96);
constexpr Color kCloseReady = Color::FromBytes(240, 240, 240);
// The same grey as kCloseReady but fainter; it also colours the progress track, so the bar stands
// out as it fills.
constexpr Color kCloseWaiting = Color::FromBytes(240, 240, 240, 70);

// an element with its lower-left corner at min inside parent's rectangle
RectTransform* Place(GameObject* object, glm::vec2 min, glm::vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors and the pivot on lower-left corners, anchoredPosition is the element's own
    // corner and sizeDelta its full size.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    return rect;
}

engine::Text* MakeText(GameObject* parent, const char* name, glm::vec2 min, glm::vec2 size,
                       int fontSize, Color color) {
    GameObject* object = GameObject::Create(name, parent->transform());
    Place(object, min, size);
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    text->resizeTextForBestFit = true;
    // A long text shrinks to half its size at the least: the title goes from 60 down to 30.
    text->resizeTextMinSize = fontSize / 2;
    text->resizeTextMaxSize = fontSize;
    text->raycastTarget = false;
    return text;
}

}  // namespace

AdOverlayView::AdOverlayView(FullScreenAd::Format format) {
    const bool rewarded = format == FullScreenAd::Format::Rewarded;
    root_ = GameObject::Create("AdOverlay");
    // The id is kept beside the pointer because the pointer alone cannot tell that the object was
    // destroyed.
    rootId_ = root_->id();
    // Without this a scene change during the advert would take the overlay away.
    GameObject::DontDestroyOnLoad(root_);
    root_->AddComponent<RectTransform>();
    root_->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

    // the backdrop fills the window, whatever its shape
    GameObject* backdrop = GameObject::Create("Backdrop", root_->transform());
    auto* fill = backdrop->AddComponent<RectTransform>();
    // Anchors on opposite corners with no extra size make the backdrop follow its parent's size.
    fill->anchorMin = glm::vec2(0.0f);
    fill->anchorMax = glm::vec2(1.0f);
    fill->sizeDelta = glm::vec2(0.0f);
    // This image keeps its raycastTarget setting while the other graphics here switch theirs off,
    // leaving the backdrop to block the pointer.
    backdrop->AddComponent<engine::Image>()->color = kBackdrop;

    // the reference area, where everything else stands
    const glm::vec2 reference(engine::Screen::kCanvasWidth, engine::Screen::kCanvasHeight);
    GameObject* frame = GameObject::Create("Frame", root_->transform());
    auto* frameRect = frame->AddComponent<RectTransform>();
    frameRect->sizeDelta = reference;

    title_ = MakeText(frame, "Title", {50.0f, 1060.0f}, {650.0f, 100.0f}, 60, Color::White());

    GameObject* panel = GameObject::Create("Panel", frame->transform());
    // Spans x 65 to 685, which leaves 65 units on both sides of the 750-wide frame.
    Place(panel, {65.0f, 330.0f}, {620.0f, 680.0f});
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->color = rewarded ? kRewardedPanel : kInterstitialPanel;
    panelImage->raycastTarget = false;
    // Positions count from the panel's corner here: 40 units in on each side leaves 540 by 600 of
    // its 620 by 680.
    info_ = MakeText(panel, "Info", {40.0f, 40.0f}, {540.0f, 600.0f}, 44, Color::White());

    GameObject* track = GameObject::Create("ProgressTrack", frame->transform());
    Place(track, {65.0f, 290.0f}, {620.0f, 14.0f});
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->color = kCloseWaiting;
    trackImage->raycastTarget = false;
    GameObject* bar = GameObject::Create("Progress", track->transform());
    progress_ = bar->AddComponent<engine::Image>();  // fills its track
    progress_->type = engine::Image::Type::Filled;
    progress_->fillMethod = engine::Image::FillMethod::Horizontal;
    // Empty until the first Refresh supplies the progress.
    progress_->fillAmount = 0.0f;
    progress_->color = kCloseReady;
    progress_->raycastTarget = false;

    countdown_ = MakeText(frame, "Countdown", {50.0f, 170.0f}, {650.0f, 100.0f}, 48, kCloseReady);

    GameObject* close = GameObject::Create("CloseButton", frame->transform());
    // The rectangle comes from the constants InCloseButton tests, so the drawn button and the
    // clickable area move together.
    Place(close, AdOverlay::kCloseButtonMin, AdOverlay::kCloseButtonSize);
    closeButton_ = close->AddComponent<engine::Image>();
    closeButton_->raycastTarget = false;
    // An inset of 8 on each side turns the 120-unit button into a 104-unit label.
    closeText_ = MakeText(close, "Label", {8.0f, 8.0f}, AdOverlay::kCloseButtonSize - 16.0f, 30,
                          Color::FromBytes(20, 24, 30));
}

AdOverlayView::~AdOverlayView() {
    // If the root was destroyed elsewhere, root_ dangles and must not be passed on.
    if (Alive()) {
        GameObject::Destroy(root_);
    }
}

bool AdOverlayView::Alive() const {
    // The lookup goes by id, so a dangling root_ is never dereferenced.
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
    // A rewarded video's button is bright from the start, an interstitial's only after its
    // countdown.
    closeButton_->color = overlay.canClose() ? kCloseReady : kCloseWaiting;
}

}  // namespace platform
