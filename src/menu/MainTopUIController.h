#pragma once
// The menu's top bar: the profile's gold, cash and stars, the buttons to the
// shop, settings, more games and achievements, and the rewarded-video button
// with the reward the app root rolled. Other screens call the three refreshes
// after they change a currency. It also sets the menu up: the back key's base
// handler (the quit question) and the menu music.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class LocalizationTextSetting;

class MainTopUIController : public engine::SceneSingleton<MainTopUIController> {
    VONDREL_CLASS(MainTopUIController)

    engine::Text* goldText = nullptr;
    engine::Text* cashText = nullptr;
    engine::Text* starText = nullptr;
    engine::Button* goldButton = nullptr;
    engine::Button* cashButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* rewardButton = nullptr;
    engine::Button* settingButton = nullptr;
    engine::Button* moregameButton = nullptr;
    engine::Button* archievementButton = nullptr;
    /// The sparkle around the reward button, shown or hidden whole.
    engine::GameObject* rewardParticleSystem = nullptr;
    /// The reward button's label ("+* Gold" with the amount for "*").
    LocalizationTextSetting* adButtonRewardText = nullptr;

    void RemainGoldText();
    void RemainCashText();
    void RemainStarText();
    /// Shows the rolled reward on the ad button; the amount stays in across language changes.
    void GetAdButtonRewardText();
    void PlayRewardParticle(bool isPlay);
    /// Opens the shop at its gold packs (isGold) or at the top of its list.
    void OnClickGoShop(bool isGold);
    void GetAdsFailed();
    void CloseLoadingUI();

    /// The reward button: asks for a rewarded video; the grant runs when it pays.
    void OnClickReward();
    /// What a watched video pays: the rolled reward into the profile, the popup 0.2 s later,
    /// a new roll, the labels, a local save.
    void GrantAdReward();

    void Awake() override;
    void OnEnable() override;

private:
    // the video's answers; they find the bar again through Instance (the menu may be gone)
    static void OnVideoRewarded();
    static void OnVideoClosed();
    static void OnVideoFailed();
    /// The ad completion step: waits 0.2 s of game time, then opens the reward popup.
    engine::Routine ShowRewardPopup(bool isCash, int rewardAmount);
    void BindButtons();

    bool bound_ = false;
};
