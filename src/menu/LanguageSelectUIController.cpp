/*
 * Lets the player choose a language and passes the choice to the localization manager and the
 * settings panel. OnEnable wires the buttons once and leaves the panel closed; SetOnUI and CloseUI
 * then open and close it together with its back-button handler. A button's index is also its
 * LanguageType value, so a press and the getters for the current language both find their label
 * through ButtonText.
 */
#include "menu/LanguageSelectUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationParsingManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/SettingUIController.h"
#include "screens/PopupUIController.h"

VONDREL_REGISTER(LanguageSelectUIController) {
    cls.Base<PanelController>()
        .Field("languageButtons", &LanguageSelectUIController::languageButtons)
        .Field("closeButton", &LanguageSelectUIController::closeButton);
}

namespace {

// Setting and removing both go through here, so both name the same object and method.
VoidCallback BackHandler(LanguageSelectUIController* panel) {
    return VoidCallback::Of(panel, &LanguageSelectUIController::BackButtonEvent);
}

void PopupSound() {
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
}

}  // namespace

void LanguageSelectUIController::OnEnable() {
    // A second enable must not add the listeners again, or one press would run twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    for (int i = 0; i < static_cast<int>(languageButtons.size()); ++i) {
        if (languageButtons[i] != nullptr) {
            // i is captured by value, so each button keeps its own index after the loop ends.
            languageButtons[i]->onClick.AddListener([this, i] { OnLanguageButton(i); });
        }
    }
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    // A mismatch is only logged: the buttons that exist still work, and OnLanguageButton ignores
    // an index past the last language.
    if (languageButtons.size() != static_cast<size_t>(kLanguageCount)) {
        engine::Debug::LogWarning(
            "LanguageSelectUIController: " + std::to_string(languageButtons.size()) +
            " language buttons for " + std::to_string(kLanguageCount) + " languages");
    }
    ClosePanel();  // silently: the panel starts closed
}

void LanguageSelectUIController::OnDestroy() {
    // Uses ExistingInstance with a null check, so teardown also works when there is no manager.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
}

void LanguageSelectUIController::SetOnUI() {
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    PopupSound();
}

void LanguageSelectUIController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
    PopupSound();
}

void LanguageSelectUIController::BackButtonEvent() {
    CloseUI();
}

engine::Text* LanguageSelectUIController::ButtonText(int index) const {
    if (index < 0 || index >= static_cast<int>(languageButtons.size())) {
        return nullptr;
    }
    return PopupUIController::ButtonLabel(languageButtons[index]);
}

namespace {
int CurrentIndex() {
    const LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    // Without a manager the first button stands for the current language.
    return l10n != nullptr ? static_cast<int>(l10n->GetCurrentSystemLanguage()) : 0;
}
}  // namespace

std::string LanguageSelectUIController::CurrentLocalizationText() const {
    const engine::Text* label = ButtonText(CurrentIndex());
    return label != nullptr ? label->text : std::string();
}

engine::Font* LanguageSelectUIController::CurrentLocalizationFont() const {
    const engine::Text* label = ButtonText(CurrentIndex());
    return label != nullptr ? label->font : nullptr;
}

std::string LanguageSelectUIController::CurrentLocalizationLanguage() const {
    const engine::Text* label = ButtonText(CurrentIndex());
    return label != nullptr ? label->language : std::string();
}

void LanguageSelectUIController::OnLanguageButton(int index) {
    LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    const engine::Text* label = ButtonText(index);
    // A negative index already gives a null label, so only the upper bound is tested before the
    // cast.
    if (l10n == nullptr || label == nullptr || index >= kLanguageCount) {
        return;
    }
    l10n->ChangeLanguage(static_cast<LanguageType>(index));
    if (SettingUIController* settings = SettingUIController::Instance()) {
        // The settings line takes font, text and language from the pressed label together, so the
        // name is drawn in the font that suits it.
        settings->ChangeLocalization(label->font, label->text, label->language);
    }
}
