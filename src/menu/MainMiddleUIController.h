#pragma once
// The garage in the middle of the menu: the bike in front (the profile's
// current bike) with its name and page dots, the arrows, and the play button
// (an owned bike), the buy button (enough stars) or the lock (not yet). Bikes
// are unlocked by reaching their star threshold; the stars are not spent. A
// hint marker on an arrow points toward a bike that could be unlocked. The
// garage also opens the more-games page at the first menu of a launch.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BikeViewTouchController;
class LocalizationTextSetting;

class MainMiddleUIController : public engine::SceneSingleton<MainMiddleUIController> {
    VONDREL_CLASS(MainMiddleUIController)

    engine::Button* leftArrowButton = nullptr;
    engine::Button* rightArrowButton = nullptr;
    /// Shown for an owned bike: opens the stage select.
    engine::Button* playButton = nullptr;
    /// Shown while the stars are below the threshold; nothing is bound to it.
    engine::Button* lockButton = nullptr;
    /// Shown once the threshold is reached: unlocks the bike.
    engine::Button* buyButton = nullptr;
    /// The hint marker, moved under the arrow toward an unlockable bike.
    engine::RectTransform* unlockAvaliableImage = nullptr;
    LocalizationTextSetting* bikeNameText = nullptr;
    /// Seven page dots, one per bike.
    std::vector<engine::Image*> bikePageImage;
    /// The threshold on the buy button.
    engine::Text* bikeUnlockStarText = nullptr;
    /// Over the upgrade bar while the bike is not owned, with the unlock condition.
    engine::GameObject* upgradeUnlockPanel = nullptr;
    LocalizationTextSetting* upgradeUnlockPanelText = nullptr;
    engine::GameObject* bikeCollection = nullptr;
    BikeViewTouchController* bikeCollectionController = nullptr;

    /// Where the hint marker sits under its arrow.
    static constexpr float hintX = 11.0f;
    static constexpr float hintY = 33.0f;

    /// Refreshes name, page dots, buttons and the upgrade bar for the current bike.
    void ChangeBikePage();
    void CheckAvaliableBike();
    void ReportAchievement();
    /// The buy button: with enough stars, the bike becomes owned (the stars stay).
    void UnlockCurrentBike();
    void OnClickLeftArrow();
    void OnClickRightArrow();
    void OnClickPlay();

    void OnEnable() override;

private:
    bool bound_ = false;
};
