/*
 * Fills the shared popup with localized texts and actions for each question the game asks, and
 * supplies some of those actions itself. Each opener looks up the popup, sets title, body and main
 * button, then chains the optional buttons on the result. Where the popup does not exist the
 * opener does nothing, and a callback passed to it is dropped without being run. Initialize puts
 * the quit question on the back-key stack.
 */
#include "screens/PopupFunctionController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/LocalizationParsingManager.h"
#include "app/VondrelManager.h"
#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "menu/ShopUIController.h"
#include "screens/PopupUIController.h"

namespace {

// a key's text in the current language ("" when the table lacks it)
std::string L(const std::string& key) {
    const LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
    // A missing manager and a missing key both give an empty string, so a popup still opens, with
    // that text blank.
    return manager != nullptr ? manager->LocalizationText(key).value_or("") : "";
}

// the owner the quit handler is known by on the back-key stack
const char kExitHandlerOwner = 0;

}  // namespace

std::string PopupFunctionController::ReplacePlaceholders(const std::string& text,
                                                         const std::string& star,
                                                         const std::string& at) {
    std::string out;
    // Room for one of each mark; a text that repeats a mark can still grow past it.
    out.reserve(text.size() + star.size() + at.size());
    // One pass over the original text, so inserted text is not searched again: "* (@)" with "A@"
    // and "9" gives "A@ (9)". Two replacements in a row would also change the inserted mark.
    for (const char c : text) {  // both marks are ASCII: never part of a UTF-8 sequence
        if (c == '*') {
            out += star;
        } else if (c == '@') {
            out += at;
        } else {
            out += c;
        }
    }
    return out;
}

std::string PopupFunctionController::SaveLoadBody(const std::string& text1Key,
                                                  const std::string& text2Key,
                                                  const std::string& time) {
    // Removes each '*' from the title and keeps each '@' by replacing it with itself. A title
    // "*Save" becomes "Save", and a first text "* at @" with time "9:00" then becomes "Save at
    // 9:00". The second text is appended without any replacement.
    const std::string saveName = ReplacePlaceholders(L("Save_Title"), "", "@");
    return ReplacePlaceholders(L(text1Key), saveName, time) + L(text2Key);
}

void PopupFunctionController::ExitGameUI() {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        // Nothing quits at this point; the quit call is handed over as the action of the yes
        // button.
        popup
            ->SetOnUI(L("Popup_Quit"), L("Popup_Quit_Text"), L("Button_Yes"),
                      [] { VondrelManager::ApplicationQuit(); })
            ->SetNegativeButton(L("Button_No"), nullptr)
            ->SetIsCloseButtuon(true)
            ->SetIsMoreGamesButton(true);
    }
}

void PopupFunctionController::NotAdsUI() {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        popup->SetOnUI(L("Popup_Noad"), L("Popup_Noad_Text"), L("Button_Ok"), nullptr)
            ->SetIsCloseButtuon(true);
    }
}

void PopupFunctionController::OpenCashLackUI() {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        // The shop is opened by the yes button's action, so the shop is looked up at the press and
        // not when the question appears.
        popup->SetOnUI(L("Popup_Cash_Title"), L("Popup_Cash_Info"), L("Button_Yes"), &GoShop)
            ->SetNegativeButton(L("Button_No"), nullptr)
            ->SetIsCloseButtuon(false);
    }
}

void PopupFunctionController::OpenReviewUI() {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        popup->SetOnUI(L("Popup_Rating"), L("Popup_Rating_Text"), L("Button_Ok"), &GetReview)
            ->SetNegativeButton(L("Button_No"), nullptr)
            ->SetIsCloseButtuon(true);
    }
}

void PopupFunctionController::DataSaveUI(const std::string& time, std::function<void()> onSave) {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        // The callback is moved into the popup, so this function no longer holds a usable copy
        // after the call.
        popup
            ->SetOnUI(L("Popup_Save"), SaveLoadBody("Popup_Save_Text1", "Popup_Save_Text2", time),
                      L("Button_Save"), std::move(onSave))
            ->SetNegativeButton(L("Button_No"), nullptr)
            ->SetIsCloseButtuon(false);
    }
}

void PopupFunctionController::DataLoadUI(const std::string& time, std::function<void()> onLoad) {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        popup
            ->SetOnUI(L("Popup_Load"), SaveLoadBody("Popup_Load_Text1", "Popup_Load_Text2", time),
                      L("Button_Load"), std::move(onLoad))
            ->SetNegativeButton(L("Button_No"), nullptr)
            ->SetIsCloseButtuon(false);
    }
}

void PopupFunctionController::StageUnlockUI(const std::string& stageName,
                                            const std::string& difficultyName,
                                            std::function<void()> onStage) {
    if (PopupUIController* popup = PopupUIController::Instance()) {
        // The stage name replaces '*' and the difficulty name '@', so a translation may place them
        // in either order. No negative button is set here.
        popup
            ->SetOnUI(L("Level_Unlock_Title"),
                      ReplacePlaceholders(L("Level_Unlock_Text"), stageName, difficultyName),
                      L("Button_Get"), std::move(onStage))
            ->SetIsCloseButtuon(true);
    }
}

void PopupFunctionController::Initialize() {
    AndroidBackButtonManager* stack = AndroidBackButtonManager::GetSharedInstance();
    // Empties the stack first, so the quit question becomes its first entry and a repeated call
    // does not add it twice. Handlers registered earlier are lost, so screens must add theirs
    // after this call.
    stack->ClearBackButtonEvent();
    // The function is static and has no object to be known by, so the address of a constant stands
    // in as the owner.
    stack->SetBackButtonEvent(VoidCallback::Named(&kExitHandlerOwner, "ExitGameUI", &ExitGameUI));
}

std::string PopupFunctionController::ReviewAddress(const std::string& platform) {
    // The match is exact and case-sensitive; every other platform name gets the App Store form.
    if (platform == "android") {
        return androidStorePrefix + engine::Device::identifier();
    }
    return std::string(appStorePrefix) + appStoreId;
}

void PopupFunctionController::GetReview() {
    engine::Device::OpenURL(ReviewAddress(engine::Application::platform()));
}

void PopupFunctionController::GoShop() {
    ShopUIController* shop = ShopUIController::Instance();
    if (shop == nullptr) {
        return;
    }
    // A shop already on screen is not opened again, but it still turns to the cash section below.
    if (!shop->gameObject()->activeInHierarchy()) {
        shop->SetOnPopUI();
    }
    shop->PivotToCash();
}
