/*
 * Shows the stages of the selected theme and difficulty and starts a ride on the one tapped. The
 * selection lives in the shared UserData, not in the panel: the arrows, difficulty buttons and
 * debug clear change the profile and then call StageSetUp, which redraws everything from it.
 * StageSetUp also opens what the last cleared stage leads to, through StageProgress, and may
 * schedule the review popup. When a new theme or difficulty opens, a popup's callback moves the
 * selection there and runs StageSetUp again. Most helpers read UserData::Instance() unchecked, so
 * they depend on the check at the top of StageSetUp.
 */
#include "menu/StageSelectUIController.h"

#include <functional>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationParsingManager.h"
#include "app/LocalizationTextSetting.h"
#include "app/SceneLoader.h"
#include "app/VondrelManager.h"
#include "data/Constants.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menu/MainTopUIController.h"
#include "menu/StageButtonController.h"
#include "menu/StageProgress.h"
#include "screens/PopupFunctionController.h"

VONDREL_REGISTER(StageSelectUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &StageSelectUIController::closeButton)
        .Field("stageLeftButton", &StageSelectUIController::stageLeftButton)
        .Field("stageRightButton", &StageSelectUIController::stageRightButton)
        .Field("stagePageImage", &StageSelectUIController::stagePageImage)
        .Field("stageThemeSprite", &StageSelectUIController::stageThemeSprite)
        .Field("stageThemeImage", &StageSelectUIController::stageThemeImage)
        .Field("stageCollection", &StageSelectUIController::stageCollection)
        .Field("stages", &StageSelectUIController::stages)
        .Field("difficultyModeButton", &StageSelectUIController::difficultyModeButton)
        .Field("difficultyModeLocked", &StageSelectUIController::difficultyModeLocked)
        .Field("buttonBlueSprite", &StageSelectUIController::buttonBlueSprite)
        .Field("buttonGraySprite", &StageSelectUIController::buttonGraySprite)
        .Field("themeNameText", &StageSelectUIController::themeNameText)
        .Field("stageNameText", &StageSelectUIController::stageNameText)
        .Field("stageDifficultyText", &StageSelectUIController::stageDifficultyText)
        .Field("stageClearCountText", &StageSelectUIController::stageClearCountText)
        .Field("stageCheatButton", &StageSelectUIController::stageCheatButton)
        .Method("StageSetUp", &StageSelectUIController::StageSetUp)
        .Method("SetOnReviewPopUI", &StageSelectUIController::SetOnReviewPopUI);
}

namespace {

using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

// Indexed by the difficulty's value. These names also complete the localization keys, as in
// "Difficult_Easy", so changing one changes the text that is looked up.
constexpr const char* kDifficultyNames[UserConfig::difficultyCount] = {"Easy", "Normal", "Hard"};
// for the log, the same in every language
constexpr const char* kThemeNames[UserConfig::themeCount] = {"WheatField", "Jungle", "Railroad",
                                                             "Lava", "Snow"};

// Theme value 1 with difficulty value 2 gives "Jungle/Hard".
std::string Named(Theme theme, Difficulty difficulty) {
    return std::string(kThemeNames[static_cast<int>(theme)]) + "/" +
           kDifficultyNames[static_cast<int>(difficulty)];
}

// The current text for key, or an empty string when there is no manager or no text, so callers can
// join the result without a check.
std::string L(const std::string& key) {
    const LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
    return manager != nullptr ? manager->LocalizationText(key).value_or("") : "";
}

void PlayButtonSound() {
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
}

// The picture changes only if the button's own object carries an Image; otherwise nothing happens.
void SetSprite(engine::Button* button, engine::Sprite* sprite) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->sprite = sprite;
    }
}

template <class T>
T* At(const std::vector<T*>& list, int i) {
    // An index outside the list gives null, as does an empty slot, so one null check by the caller
    // covers both. This lets the loops over difficulties run to the full count even when a list is
    // shorter.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

}  // namespace

// Keys count from 1 while theme values count from 0, so value 0 looks up "Stage_Theme1".
std::string StageSelectUIController::ThemeName(GameTheme theme) {
    return L("Stage_Theme" + std::to_string(static_cast<int>(theme) + 1));
}

std::string StageSelectUIController::DifficultyName(GameDifficulty difficulty) {
    return L(std::string("Difficult_") + kDifficultyNames[static_cast<int>(difficulty)]);
}

std::string StageSelectUIController::StageNameLine(GameTheme theme) {
    return L("Stage_Text") + " " + ThemeName(theme);
}

std::string StageSelectUIController::DifficultyLine(GameDifficulty difficulty) {
    return L("Stage_Difficult") + " : " + DifficultyName(difficulty);
}

std::string StageSelectUIController::ClearCountLine(int count) {
    return std::to_string(count) + " / " + std::to_string(UserConfig::stageCountPerLevel);
}

// Binding happens once, as a second pass would add each listener again and one tap would then act
// twice.
void StageSelectUIController::OnEnable() {
    if (bound_) {
        return;
    }
    bound_ = true;
    Bind();
    CloseUI();  // the panel starts closed
}

void StageSelectUIController::Bind() {
    if (stageCollection != nullptr) {
        engine::Transform* list = stageCollection->transform();
        // Tops up stages to stageCountPerLevel, counting entries that are already in the list.
        // Children visited are switched on even if they have no StageButtonController, but only
        // those that have one are added.
        for (int i = 0; i < list->childCount() &&
                        static_cast<int>(stages.size()) < UserConfig::stageCountPerLevel;
             ++i) {
            engine::GameObject* child = list->GetChild(i)->gameObject();
            child->SetActive(true);
            if (auto* stage = child->GetComponent<StageButtonController>()) {
                stages.push_back(stage);
            }
        }
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        if (auto* button = stages[i]->GetComponent<engine::Button>()) {
            // The position in stages becomes the stage index that OnStage receives, so the order
            // of the list decides which stage a button starts. It is captured by value because the
            // listener outlives the loop.
            const int index = static_cast<int>(i);
            button->onClick.AddListener([this, index] { OnStage(index); });
        }
    }
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (stageLeftButton != nullptr) {
        stageLeftButton->onClick.AddListener([this] { OnThemeArrow(-1); });
    }
    if (stageRightButton != nullptr) {
        stageRightButton->onClick.AddListener([this] { OnThemeArrow(+1); });
    }
    for (size_t d = 0; d < difficultyModeButton.size(); ++d) {
        if (difficultyModeButton[d] != nullptr) {
            // The button's position in the list is its difficulty value, matching the casts in
            // OnDifficulty and StageSetUp.
            const int difficulty = static_cast<int>(d);
            difficultyModeButton[d]->onClick.AddListener(
                [this, difficulty] { OnDifficulty(difficulty); });
        }
    }
    if (stageCheatButton != nullptr) {
        // a development aid: a player's build never shows it
        stageCheatButton->gameObject()->SetActive(engine::Application::isDebug());
        stageCheatButton->onClick.AddListener([this] {
            // Checked again at the tap, so the clear stays limited to debug mode even if the
            // button is shown by other means.
            if (engine::Application::isDebug()) {
                StageCheat();
            }
        });
    }
}

void StageSelectUIController::SetOnPopupUI() {
    engine::Debug::Log("StageSelectUIController.SetOnPopupUI");
    SetOnPanel(true);
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->PlayRewardParticle(false);
    }
    // Each opening redraws from the profile, which also lets a stage cleared since the last visit
    // open the next one.
    StageSetUp();
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &StageSelectUIController::BackButtonEvent));
}

void StageSelectUIController::CloseUI() {
    ClosePanel();
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->PlayRewardParticle(true);
    }
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    // The callback is built from the same object and method as in SetOnPopupUI, so that it names
    // the handler registered there.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &StageSelectUIController::BackButtonEvent));
}

void StageSelectUIController::BackButtonEvent() {
    CloseUI();
}

// Redraws the whole panel from the profile. The order matters: the clear count is taken first,
// then StageUnlock may change the profile, and only then are the stage buttons and difficulty
// locks drawn, so they show what was just opened.
void StageSelectUIController::StageSetUp() {
    UserData* profile = UserData::Instance();
    // Leaves the panel as it is when there is no profile or no stage data; the helpers called
    // below do not check for either.
    if (profile == nullptr || profile->stageUnlockInfo.empty()) {
        return;
    }
    ChangeStagePage();
    PageAnchor();
    // Every difficulty starts out locked and gray here; the end of this method unlocks the open
    // ones and colours the selected one.
    for (int d = 0; d < UserConfig::difficultyCount; ++d) {
        if (engine::GameObject* lock = At(difficultyModeLocked, d)) {
            lock->SetActive(true);
        }
        SetSprite(At(difficultyModeButton, d), buttonGraySprite);
    }
    if (stageCollection != nullptr) {  // back to the top of the list
        stageCollection->anchoredPosition = glm::vec2(stageCollection->anchoredPosition.x, 0.0f);
    }
    ChangeTheme(profile->selectedTheme);
    ChangeDifficultyMode(profile->selectedDifficultyIndex);
    // counted before this set-up opens anything
    const int cleared = GetClearCount();
    // The count is captured by value, so redrawing the label later repeats this number and does
    // not count again.
    ShowLabel(stageClearCountText, [cleared] { return ClearCountLine(cleared); });

    if (StageProgress::ShouldAskForReview(engine::PlayerPrefs::GetInt(isReviewKey, 0),
                                          profile->selectedStageIndex)) {
        // Written and saved before the delay starts, so another StageSetUp during the wait does
        // not schedule a second request.
        engine::PlayerPrefs::SetInt(isReviewKey, 1);
        engine::PlayerPrefs::Save();
        // held by the app root, so closing the panel does not cancel it
        auto ask = [] {
            if (StageSelectUIController* panel = Instance()) {
                panel->SetOnReviewPopUI();
            }
        };
        if (VondrelManager* root = VondrelManager::Instance()) {
            root->Invoke(ask, reviewDelay, "SetOnReviewPopUI");
        } else {
            // Without the app root the panel holds the delayed call itself.
            Invoke(ask, reviewDelay, "SetOnReviewPopUI");
        }
    }
    // Must come before StageButtonSetUp, or a stage opened here would still be drawn as locked
    // until the next set-up.
    StageUnlock();
    // the unlock popup's set-up may have replaced the profile's selection
    profile = UserData::Instance();
    StageButtonSetUp();
    for (int d = 0; d < UserConfig::difficultyCount; ++d) {
        if (engine::GameObject* lock = At(difficultyModeLocked, d)) {
            // A difficulty's lock shows while its StageInfo in the selected theme is not
            // available, so the locks can differ from theme to theme.
            lock->SetActive(
                !profile->GetStageInfo(profile->selectedTheme, static_cast<Difficulty>(d))
                     .isPlayAvailable);
        }
    }
    // Only the selected button turns blue; the others keep the gray set earlier in this method.
    SetSprite(At(difficultyModeButton, static_cast<int>(profile->selectedDifficultyIndex)),
              buttonBlueSprite);
}

void StageSelectUIController::ChangeStagePage() {
    const int theme = static_cast<int>(UserData::Instance()->selectedTheme);
    for (int t = 0; t < static_cast<int>(stagePageImage.size()); ++t) {
        if (stagePageImage[t] != nullptr) {
            stagePageImage[t]->color =
                t == theme ? engine::Color::White() : Constants::uiNoneActiveColor;
        }
    }
    if (stageThemeImage != nullptr) {
        // A theme without a sprite in the list leaves the previous picture in place.
        if (engine::Sprite* picture = At(stageThemeSprite, theme)) {
            stageThemeImage->sprite = picture;
        }
    }
}

// Hides the arrow that would lead past the first or last theme; OnThemeArrow checks the range as
// well.
void StageSelectUIController::PageAnchor() {
    const Theme theme = UserData::Instance()->selectedTheme;
    if (stageLeftButton != nullptr) {
        stageLeftButton->gameObject()->SetActive(theme != Theme::WheatField);
    }
    if (stageRightButton != nullptr) {
        stageRightButton->gameObject()->SetActive(theme != Theme::Snow);
    }
}

// Takes a function instead of a finished string so that the text can be built again later. A label
// without a LocalizationTextSetting gets its text once, here.
void StageSelectUIController::ShowLabel(engine::Text* label, std::function<std::string()> text) {
    if (label == nullptr) {
        return;
    }
    if (auto* setting = label->GetComponent<LocalizationTextSetting>()) {
        // recomputed after a language change, in that language's font
        setting->ActionChange([label, text] { label->text = text(); });
    } else {
        label->text = text();
    }
}

void StageSelectUIController::ChangeTheme(GameTheme theme) {
    // The theme is fixed in the capture, but its name is looked up whenever the function runs, so
    // it follows the language.
    ShowLabel(themeNameText, [theme] { return ThemeName(theme); });
    ShowLabel(stageNameText, [theme] { return StageNameLine(theme); });
}

void StageSelectUIController::ChangeDifficultyMode(GameDifficulty difficulty) {
    ShowLabel(stageDifficultyText, [difficulty] { return DifficultyLine(difficulty); });
}

int StageSelectUIController::GetClearCount() const {
    return StageProgress::ClearCount(UserData::Instance()->GetCurrentStageInfo());
}

// The profile is already changed when the popup opens; the popup announces it and its callback
// moves the selection. A newly opened stage in the same theme needs no popup, because
// StageButtonSetUp draws it right afterwards.
void StageSelectUIController::StageUnlock() {
    using Kind = StageProgress::Opened::Kind;
    const StageProgress::Opened opened = StageProgress::UnlockAfterSelected(*UserData::Instance());
    if (opened.kind != Kind::NextTheme && opened.kind != Kind::NextDifficulty) {
        return;
    }
    engine::Debug::Log("StageSelectUIController: opened " + Named(opened.theme, opened.difficulty));
    const Theme theme = opened.theme;
    const Difficulty difficulty = opened.difficulty;
    PopupFunctionController::StageUnlockUI(ThemeName(theme), DifficultyName(difficulty),
                                           [theme, difficulty] {
                                               UserData* profile = UserData::Instance();
                                               StageSelectUIController* panel = Instance();
                                               // The profile and the panel are fetched again when
                                               // the callback runs, as either may be gone by then.
                                               if (profile == nullptr || panel == nullptr) {
                                                   return;
                                               }
                                               profile->selectedTheme = theme;
                                               profile->selectedDifficultyIndex = difficulty;
                                               // selectedStageIndex is left as it was, so this
                                               // set-up opens something further only if that same
                                               // index is already Clear in the new theme and
                                               // difficulty.
                                               panel->StageSetUp();
                                           });
}

void StageSelectUIController::StageButtonSetUp() {
    const StageInfo& info = UserData::Instance()->GetCurrentStageInfo();
    // Stops at the shorter of the two lists; buttons beyond the stage data keep their previous
    // look.
    for (size_t i = 0; i < stages.size() && i < info.stageUnlock.size(); ++i) {
        const int index = static_cast<int>(i);
        const Stage state = info.stageUnlock[i];
        // Star flags are read only for a cleared stage that has an entry; a cleared stage without
        // one shows the cleared look with no stars.
        if (state == Stage::Clear && i < info.stageStar.size()) {
            const StageInfo::StarFlags& star = info.stageStar[i];
            stages[i]->Initalize(index, Stage::Clear, star[0], star[1], star[2]);
        } else {
            stages[i]->Initalize(index, state, false, false, false);
        }
    }
}

void StageSelectUIController::SetOnReviewPopUI() {
    PopupFunctionController::OpenReviewUI();
}

void StageSelectUIController::StageCheat() {
    // After the last stage of a theme is cleared this way, it is also the selected one, so
    // StageSetUp can go on to open the next theme. When the clear reports false, nothing is
    // redrawn.
    if (StageProgress::ClearFrontierStage(*UserData::Instance())) {
        StageSetUp();
    }
}

void StageSelectUIController::OnThemeArrow(int step) {
    UserData* profile = UserData::Instance();
    const int theme = static_cast<int>(profile->selectedTheme) + step;
    // From the first theme, value 0, a step of -1 gives -1 and is ignored without a sound.
    if (theme < 0 || theme >= UserConfig::themeCount) {
        return;
    }
    profile->selectedTheme = static_cast<Theme>(theme);
    // A theme change always goes back to Easy. The theme itself need not be open: it can be
    // viewed, and OnStage refuses its locked stages.
    profile->selectedDifficultyIndex = Difficulty::Easy;
    StageSetUp();
    PlayButtonSound();
}

void StageSelectUIController::OnDifficulty(int difficulty) {
    UserData* profile = UserData::Instance();
    const auto chosen = static_cast<Difficulty>(difficulty);
    // Tapping the current difficulty or one not yet open changes nothing and makes no sound.
    if (chosen == profile->selectedDifficultyIndex ||
        !profile->GetStageInfo(profile->selectedTheme, chosen).isPlayAvailable) {
        return;
    }
    profile->selectedDifficultyIndex = chosen;
    StageSetUp();
    PlayButtonSound();
}

void StageSelectUIController::OnStage(int index) {
    UserData* profile = UserData::Instance();
    if (!StageProgress::CanPlay(profile->GetCurrentStageInfo(), index)) {
        return;  // a locked stage does nothing
    }
    // Stored before the scene changes, because UnlockAfterSelected later starts from this index to
    // decide what opens next.
    profile->selectedStageIndex = index;
    // The log counts stages from 1 like the buttons, so index 0 in the first theme on Easy reads
    // "WheatField/Easy/1".
    engine::Debug::Log("StageSelectUIController: ride " +
                       Named(profile->selectedTheme, profile->selectedDifficultyIndex) + "/" +
                       std::to_string(index + 1));
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->ChangeInGameScene();
    }
    PlayButtonSound();
}
