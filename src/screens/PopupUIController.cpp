/*
 * Fills and runs one reusable dialog on top of PanelController's open and close animations.
 * SetOnUI resets it to the one-button form, and the chained setters then adjust that form, so they
 * have to come after it. The positive and negative buttons close the dialog first and then run the
 * action stored for them; the cross and the back key just close it.
 */
#include "screens/PopupUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationTextSetting.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/MoreGamesUIController.h"

VONDREL_REGISTER(PopupUIController) {
    cls.Base<PanelController>()
        .Field("titleText", &PopupUIController::titleText)
        .Field("scriptText", &PopupUIController::scriptText)
        .Field("okButton", &PopupUIController::okButton)
        .Field("cancelButton", &PopupUIController::cancelButton)
        .Field("closeButton", &PopupUIController::closeButton)
        .Field("moreGamesButton", &PopupUIController::moreGamesButton)
        .Field("singleButtonAnchor", &PopupUIController::singleButtonAnchor);
}

namespace {

// Passes a missing button on as nullptr, so callers need a single check for both button and
// rectangle.
engine::RectTransform* RectOf(const engine::Button* button) {
    return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

void Show(engine::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject()->SetActive(shown);
    }
}

}  // namespace

engine::Text* PopupUIController::ButtonLabel(const engine::Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    engine::Transform* label = button->transform()->Find("Text");
    return label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void PopupUIController::SetLabel(engine::Text* label, const std::string& text) {
    if (label == nullptr) {
        return;
    }
    if (auto* setting = label->GetComponent<LocalizationTextSetting>()) {
        // the label's refresher now shows this text, in the font of the language in use
        setting->ActionChange([label, text] { label->text = text; });
    } else {
        label->text = text;
    }
}

void PopupUIController::Awake() {
    // SetOnUI moves the positive button, so its place in the layout has to be read before the
    // first opening. Without an anchor, the single-button position stays at (0, 0).
    if (engine::RectTransform* ok = RectOf(okButton)) {
        okButtonPos = ok->anchoredPosition;
    }
    if (singleButtonAnchor != nullptr) {
        singleButtonPos = singleButtonAnchor->anchoredPosition;
    }
}

void PopupUIController::OnEnable() {
    // The object is switched off and on with each close and opening, so this method runs many
    // times. Without the flag, each opening would add another set of listeners, one press would
    // run an action several times, and the ClosePanel below would shut the dialog as it opens.
    if (bound_) {
        return;
    }
    bound_ = true;
    if (okButton != nullptr) {
        okButton->onClick.AddListener([this] { OnOkButton(); });
    }
    if (cancelButton != nullptr) {
        cancelButton->onClick.AddListener([this] { OnCancelButton(); });
    }
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (moreGamesButton != nullptr) {
        moreGamesButton->onClick.AddListener([] {
            if (MoreGamesUIController* moreGames = MoreGamesUIController::Instance()) {
                moreGames->SetOnMoreGames();
            }
        });
    }
    ClosePanel();  // every scene starts with its dialog hidden
}

PopupUIController* PopupUIController::SetOnUI(const std::string& title, const std::string& script,
                                              const std::string& okButtonStr,
                                              std::function<void()> okButtonAction) {
    SetOnPanel(true);
    SetLabel(titleText, title);
    SetLabel(scriptText, script);
    // An earlier question may have left the button in its two-button place, so it is moved back
    // each time.
    if (engine::RectTransform* ok = RectOf(okButton)) {
        ok->anchoredPosition = singleButtonPos;
    }
    SetLabel(ButtonLabel(okButton), okButtonStr);
    okButtonEvent = std::move(okButtonAction);
    // cancelButtonEvent keeps its old action here, but with the button hidden it can't be pressed
    // until SetNegativeButton stores a new one.
    Show(cancelButton, false);
    Show(closeButton, true);
    Show(moreGamesButton, false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &PopupUIController::BackButtonEvent));
    return this;
}

PopupUIController* PopupUIController::SetNegativeButton(const std::string& buttonText,
                                                        std::function<void()> buttonAction) {
    // Undoes the move made by SetOnUI, to make room for the second button.
    if (engine::RectTransform* ok = RectOf(okButton)) {
        ok->anchoredPosition = okButtonPos;
    }
    Show(cancelButton, true);
    SetLabel(ButtonLabel(cancelButton), buttonText);
    // A nullptr action is stored as an empty function, which makes the button simply close the
    // dialog.
    cancelButtonEvent = std::move(buttonAction);
    return this;
}

PopupUIController* PopupUIController::SetIsCloseButtuon(bool isCloseButtonOn) {
    Show(closeButton, isCloseButtonOn);
    return this;
}

PopupUIController* PopupUIController::SetIsMoreGamesButton(bool isMoreGameButton) {
    Show(moreGamesButton, isMoreGameButton);
    return this;
}

void PopupUIController::CloseUI() {
    ClosePanel();
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    // Names the same object and method that SetOnUI registered, so the back key no longer leads to
    // this dialog.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &PopupUIController::BackButtonEvent));
}

void PopupUIController::BackButtonEvent() {
    CloseUI();
}

void PopupUIController::OnOkButton() {
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
    // a copy: the callback may open the dialog again and store its next action
    const std::function<void()> action = okButtonEvent;
    // Closing comes before the action. The other way round, an action that opens the next question
    // would have it closed again straight away.
    CloseUI();
    if (action) {
        action();
    }
}

void PopupUIController::OnCancelButton() {
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
    const std::function<void()> action = cancelButtonEvent;
    CloseUI();
    // Calling an empty std::function throws, so a button without an action stops here.
    if (action) {
        action();
    }
}
