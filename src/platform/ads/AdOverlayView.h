#pragma once
// What the advert on screen looks like: a canvas above every other (sorting
// order 32000) on an object of its own that survives scene loads, with a dark
// backdrop over the whole window and, on the 750 × 1334 reference area, the
// caption, the advert's placeholder panel with its info line, the countdown
// as a bar and as seconds, and the close button at AdOverlay::kCloseButtonMin (dimmed while it
// cannot close the advert yet). The input never reaches these graphics (MobileAds captures it); the
// backdrop is a raycast target all the same, so the overlay blocks the pointer by the UI's own
// rules too.

#include <cstdint>

#include "platform/ads/AdOverlay.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace platform {

class AdOverlayView {
public:
    static constexpr int kSortingOrder = 32000;

    explicit AdOverlayView(FullScreenAd::Format format);
    ~AdOverlayView();
    AdOverlayView(const AdOverlayView&) = delete;
    AdOverlayView& operator=(const AdOverlayView&) = delete;

    /// Shows the overlay's state and texts (every frame it is up).
    void Refresh(const AdOverlay& overlay, const AdOverlay::Texts& texts);
    /// The root object, or nullptr once something else destroyed it (a test's world reset).
    engine::GameObject* root() const;

private:
    bool Alive() const;

    std::uint64_t rootId_ = 0;
    engine::GameObject* root_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* info_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Image* progress_ = nullptr;
    engine::Image* closeButton_ = nullptr;
    engine::Text* closeText_ = nullptr;
};

}  // namespace platform
