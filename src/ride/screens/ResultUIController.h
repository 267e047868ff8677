#pragma once
// The result screen at the end of every ride: three seconds after a clear
// (the bike rides on behind it) or at once when the revive offer is declined
// (the ride stays frozen). It stores the profile, shows the outcome, the three
// missions with their rewards, counts the ride's gold up as new missions pay
// out and pops in the stars, all in real time; then retry, next stage (or the
// stage list) and bike upgrade leave the ride, with an interstitial on every
// second press once the player has been asked for a rating. The screen pays
// nothing: the ride session has already paid what the missions earned.
//
// One per ride scene; Instance() is set in Awake and cleared when destroyed.

#include <array>
#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace engine

class ResultUIController : public engine::Component {
    VONDREL_CLASS(ResultUIController)
    static ResultUIController* Instance() { return instance; }

    /// The three mission flags of the stage: [0] cleared, [1] without a crash, [2] star.
    using MissionFlags = std::array<bool, 3>;

    /// Opens the screen with the flags after the ride and as they stood before it.
    void SetOnUI(const MissionFlags& currClearState, const MissionFlags& prevClearState);
    /// Shrinks the panel (0.15 s, real time), then hides the screen at x = 5000.
    void CloseUI();
    /// The back key while the screen is open: the menu's garage, no interstitial.
    void BackButtonEvent();

    /// From SetOnUI on (the screen is never closed once opened).
    bool IsOpen() const { return isOpen_; }
    /// A button or the back key has chosen the way out; nothing else is taken.
    bool IsLeaving() const { return isLeaving_; }

    engine::GameObject* panel = nullptr;
    engine::Text* resultText = nullptr;
    /// The big result stars.
    std::array<engine::Image*, 3> starImage{};
    /// Per mission row: the tick, the star icon, the description, the gold icon, the
    /// reward and the achieved-before label.
    std::array<engine::Image*, 3> checkImage{};
    std::array<engine::Image*, 3> missionStarImage{};
    std::array<engine::Text*, 3> missionText{};
    std::array<engine::Image*, 3> rewardImage{};
    std::array<engine::Text*, 3> rewardText{};
    std::array<engine::Text*, 3> missionClearText{};
    engine::Text* totalRewardText = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Button* goToMainButton = nullptr;
    engine::Button* goToBikeUpgrade = nullptr;
    engine::Text* stageButtonText = nullptr;
    /// goToMainButton starts the next stage (else it opens the stage list).
    bool isNext = false;
    /// The gold total shown.
    int totalReward = 0;
    /// The flags the screen was opened with.
    MissionFlags currClearState{};
    MissionFlags prevClearState{};

    /// Colours of a mission row: achieved, and not (yet).
    static constexpr float greyLevel = 0.45f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RevealSequence(MissionFlags curr, MissionFlags prev);
    void SetButtonsInteractable(bool on);
    void SetRowColor(size_t row, bool achieved);
    /// Shows the gold total as "x" and the number.
    void ShowTotal();
    /// The interstitial rule, then exit (which must not need this screen: it may run after
    /// an advert).
    void Leave(std::function<void()> exit);
    void OnRetryButton();
    void OnStageButton();
    void OnUpgradeButton();

    static inline ResultUIController* instance = nullptr;
    bool isOpen_ = false;
    bool isLeaving_ = false;
};
