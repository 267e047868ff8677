/*
 * Wires the popup's buttons, keeps its back-button handler registered only while it is open, and
 * runs the reward check. OnStartTolvaneDoorCheck builds the request and starts WaitForRequest on a
 * host object; that routine sends it and passes the finished request to HandleAnswer, which opens
 * a dialog and, for a grant, adds the cash and saves. The static flag checking spans this path, so
 * it holds even when the popup object is replaced. The loading overlay goes up before the wait and
 * comes down when the answer is handled.
 */
#include "menu/UserSupportPopupUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationParsingManager.h"
#include "data/Constants.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/MainTopUIController.h"
#include "screens/PopupUIController.h"
#include "services/RewardDoor.h"
#include "services/ServerSettings.h"
#include "services/SupportPages.h"

VONDREL_REGISTER(UserSupportPopupUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &UserSupportPopupUIController::closeButton)
        .Field("processButton", &UserSupportPopupUIController::processButton)
        .Field("supportButton", &UserSupportPopupUIController::supportButton)
        .Field("userIdText", &UserSupportPopupUIController::userIdText)
        .Field("supportRewardRequest", &UserSupportPopupUIController::supportRewardRequest);
}

namespace {

// Registering and removing each build their own callback, so removal relies on two callbacks with
// the same popup and method counting as equal.
VoidCallback BackHandler(UserSupportPopupUIController* popup) {
    return VoidCallback::Of(popup, &UserSupportPopupUIController::BackButtonEvent);
}

// Falls back to the key itself when there is no manager or no text for it, so a label is never
// left without a value.
std::string Localised(const std::string& key) {
    const LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    return l10n != nullptr ? l10n->LocalizationText(key).value_or(key) : key;
}

void Overlay(bool on) {
    if (LoadingUIController* loading = LoadingUIController::Instance()) {
        loading->SetOnOffUI(on);
    }
}

}  // namespace

void UserSupportPopupUIController::OnEnable() {
    if (bound_) {
        return;
    }
    // Set once and never cleared: a second pass would add every listener again, so one press would
    // act twice, and would close the popup again.
    bound_ = true;
    CloseUI();
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (supportButton != nullptr) {
        supportButton->onClick.AddListener([] {
            const LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
            SupportPages::OpenHelpCentre(l10n != nullptr &&
                                         l10n->GetCurrentSystemLanguage() == LanguageType::Korean);
        });
    }
    if (processButton != nullptr) {
        // The popup closes whether or not a check was started; the outcome is shown in a separate
        // dialog.
        processButton->onClick.AddListener([this] {
            OnStartTolvaneDoorCheck();
            CloseUI();
        });
    }
}

void UserSupportPopupUIController::OnDestroy() {
    // The manager can already be gone at teardown, hence the null check. The handler points at
    // this popup and must not stay registered after it is destroyed.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
}

void UserSupportPopupUIController::SetOnUI() {
    SetOnPanel(true);
    if (userIdText != nullptr) {
        PopupUIController::SetLabel(userIdText, Localised("User_ID") + RewardDoor::CurrentUserId());
    }
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void UserSupportPopupUIController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void UserSupportPopupUIController::BackButtonEvent() {
    CloseUI();
}

void UserSupportPopupUIController::OnStartTolvaneDoorCheck() {
    if (checking) {
        engine::Debug::Log("UserSupportPopupUIController: a reward check is already waiting");
        return;
    }
    // Reset only after the guard, so a press refused during a running check leaves the field
    // alone.
    supportRewardRequest = 0;
    const std::string server = ServerSettings::Current().rewardServer;
    const std::string userId = RewardDoor::CurrentUserId();
    std::shared_ptr<engine::WebRequest> request =
        RewardDoor::Request(server, userId, Constants::gameId);
    // Leaves before the overlay is raised and the flag is set, so there is nothing to undo here.
    if (request == nullptr) {
        engine::Debug::Log(
            "the reward door is unavailable: no reward server is set (rewardServer in "
            "servers.json or --reward-server)");
        return;
    }
    Overlay(true);
    engine::Debug::Log("UserSupportPopupUIController: reward door asked for idx " + userId);
    // Set before the routine starts: if it finished within StartCoroutine, setting the flag
    // afterwards would leave it stuck at true and block later checks.
    checking = true;
    // the overlay survives scene loads: the answer is handled even after the menu went; the
    // popup itself is about to close, and a hidden object runs no routines
    engine::Component* host = LoadingUIController::Instance();
    if (host == nullptr) {
        host = MainTopUIController::Instance();
    }
    // The last fallback is this popup, so host is never null at the call below.
    if (host == nullptr) {
        host = this;
    }
    // The routine is static and takes over the shared pointer, so its frame keeps the request
    // alive for the whole wait without needing the popup.
    host->StartCoroutine(WaitForRequest(std::move(request)));
}

engine::Routine UserSupportPopupUIController::WaitForRequest(
    std::shared_ptr<engine::WebRequest> request) {
    // a routine stopped with its host never answers: the next check may run
    struct ClearChecking {
        // Locals of a coroutine are destroyed with its frame, so this also runs when the routine
        // is dropped while suspended and the lines after the co_await are never reached.
        ~ClearChecking() { checking = false; }
    } clearChecking;
    // made outside the co_await: GCC 12 would release a temporary copy of request twice
    engine::Routine sending = RewardDoor::Send(request);
    co_await sending;
    // Cleared ahead of the handling, as the destructor would do it only afterwards; whatever the
    // handling triggers already sees no check waiting.
    checking = false;
    HandleAnswer(*request);
}

void UserSupportPopupUIController::HandleAnswer(const engine::WebRequest& request) {
    const RewardDoor::Answer answer = RewardDoor::Read(request);
    Overlay(false);
    // Looked up anew because the popup that started the check may be gone or replaced; without one
    // only the field update is skipped.
    UserSupportPopupUIController* popup = Instance();
    if (popup != nullptr) {
        popup->supportRewardRequest = answer.amount;
    }
    switch (answer.outcome) {
        case RewardDoor::Outcome::Failed:
            engine::Debug::Log("UserSupportPopupUIController: answer failed");
            engine::Debug::Log("the reward door's answer: " + RewardDoor::Describe(request));
            ShowDialog(failTitle, failBody, failButton);
            return;
        case RewardDoor::Outcome::Nothing:
            engine::Debug::Log("UserSupportPopupUIController: answer nothing");
            ShowDialog(Localised("Popup_HelpNo"), Localised("Popup_HelpNo_text"),
                       Localised("Button_Ok"));
            return;
        case RewardDoor::Outcome::Granted:
            break;
    }
    ShowDialog(Localised("Popup_HelpYes"), GrantBody(answer.amount), Localised("Button_Ok"));
    UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    // The sum comes before the save so that the saved profile includes it: cash 100 and an answer
    // of 30 give 130, then SaveData runs, then the counter is refreshed.
    profile->cash += answer.amount;
    engine::Debug::Log("UserSupportPopupUIController: answer granted " +
                       std::to_string(answer.amount));
    UserData::SaveData(true, false);
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainCashText();
    }
}

void UserSupportPopupUIController::ShowDialog(const std::string& title, const std::string& body,
                                              const std::string& button) {
    // Logged before the lookup, so the outcome leaves a trace even when there is no dialog to show
    // it.
    engine::Debug::Log("UserSupportPopupUIController: dialog " + title);
    if (PopupUIController* dialog = PopupUIController::Instance()) {
        dialog->SetOnUI(title, body, button, nullptr);
    }
}

std::string UserSupportPopupUIController::GrantBody(int amount) {
    // An amount of 30 gives "캐쉬 30개를 보상으로 획득했습니다."
    return grantBodyPrefix + std::to_string(amount) + grantBodySuffix;
}
