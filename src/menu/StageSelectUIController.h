#pragma once
// The stage select panel: one theme at one difficulty with its 20 stage
// buttons, theme paging, the difficulty buttons of the open difficulties, the
// clear count, and a press on an open stage starting the ride. Each set-up
// opens what the last chosen stage leads to (the next stage, theme or
// difficulty, announced in the unlock popup) and, once per installation, asks
// for a store review. It changes the profile but leaves saving to others.

#include <array>
#include <string>
#include <vector>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class StageButtonController;

class StageSelectUIController
    : public engine::SceneSingleton<StageSelectUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(StageSelectUIController)

    using GameTheme = UserConfig::GameTheme;
    using GameDifficulty = UserConfig::GameDifficulty;

    /// The preference that says the review request was shown (1) or not (0 or absent).
    static constexpr const char* isReviewKey = "IsReview";
    /// Seconds of game time between the set-up and the review request.
    static constexpr float reviewDelay = 0.4f;

    engine::Button* closeButton = nullptr;
    engine::Button* stageLeftButton = nullptr;
    engine::Button* stageRightButton = nullptr;
    /// One indicator per theme.
    std::vector<engine::Image*> stagePageImage;
    /// One picture per theme, in theme order; stageThemeImage shows the current one.
    std::vector<engine::Sprite*> stageThemeSprite;
    engine::Image* stageThemeImage = nullptr;
    /// Its first 20 children are the stage buttons.
    engine::RectTransform* stageCollection = nullptr;
    /// The stage buttons in child order; empty until the panel is first enabled.
    std::vector<StageButtonController*> stages;
    /// Easy, Normal, Hard, and their lock overlays in the same order.
    std::vector<engine::Button*> difficultyModeButton;
    std::vector<engine::GameObject*> difficultyModeLocked;
    engine::Sprite* buttonBlueSprite = nullptr;
    engine::Sprite* buttonGraySprite = nullptr;
    engine::Text* themeNameText = nullptr;
    engine::Text* stageNameText = nullptr;
    engine::Text* stageDifficultyText = nullptr;
    engine::Text* stageClearCountText = nullptr;
    /// The debug clear of the frontier stage; hidden unless the game runs with --debug.
    engine::Button* stageCheatButton = nullptr;

    void SetOnPopupUI();
    void CloseUI();
    void BackButtonEvent();
    /// Rebuilds the whole panel from the profile, opening what the chosen stage leads to.
    void StageSetUp();
    void ChangeStagePage();
    void PageAnchor();
    void ChangeTheme(GameTheme theme);
    void ChangeDifficultyMode(GameDifficulty difficulty);
    int GetClearCount() const;
    void StageUnlock();
    void StageButtonSetUp();
    void SetOnReviewPopUI();
    /// Clears the frontier stage of the shown theme and difficulty (debug only).
    void StageCheat();

    /// The labels' texts, in the language in use.
    static std::string ThemeName(GameTheme theme);
    static std::string DifficultyName(GameDifficulty difficulty);
    static std::string StageNameLine(GameTheme theme);
    static std::string DifficultyLine(GameDifficulty difficulty);
    static std::string ClearCountLine(int count);

    void OnEnable() override;

private:
    void Bind();
    void OnThemeArrow(int step);
    void OnDifficulty(int difficulty);
    void OnStage(int index);
    void ShowLabel(engine::Text* label, std::function<std::string()> text);

    bool bound_ = false;
};
