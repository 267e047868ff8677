#pragma once
// The user-support popup, opened from the settings: shows the player's user id
// (quoted when writing to the support team), opens the help-centre page, and
// checks the reward door: asks the reward server whether the team granted cash
// to this id and pays what the answer says (RewardDoor reads it). The check's
// answer is handled on the loading overlay, which outlives the popup and the
// menu, so a grant the server has handed out is paid even when the player has
// left the menu meanwhile. One check at a time.

#include <memory>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class Text;
class WebRequest;
}  // namespace engine

class UserSupportPopupUIController
    : public engine::SceneSingleton<UserSupportPopupUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(UserSupportPopupUIController)

    /// The failure dialog's fixed texts (processing failed; there was no inquiry, or it is
    /// not processed yet; OK).
    static constexpr const char* failTitle = "처리실패";
    static constexpr const char* failBody =
        "문의하신 적이 없거나 문의 사항이 아직 처리되지 않았습니다.";
    static constexpr const char* failButton = "확인";
    /// The grant's body: prefix, the amount, suffix (N cash received as a reward).
    static constexpr const char* grantBodyPrefix = "캐쉬 ";
    static constexpr const char* grantBodySuffix = "개를 보상으로 획득했습니다.";

    engine::Button* closeButton = nullptr;
    engine::Button* processButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Text* userIdText = nullptr;
    /// Cash granted by the last answer (0 while a check runs or when nothing was paid).
    int supportRewardRequest = 0;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    /// Sends the reward door's request and starts waiting for its answer.
    void OnStartTolvaneDoorCheck();
    /// Waits for the answer and handles it: pays a grant, or opens the dialog that says why not.
    static engine::Routine WaitForRequest(std::shared_ptr<engine::WebRequest> request);

    /// The grant dialog's body for amount.
    static std::string GrantBody(int amount);
    /// A check is waiting for its answer.
    static bool isChecking() { return checking; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    /// What an answer pays and shows; runs from statics (the popup may be gone).
    static void HandleAnswer(const engine::WebRequest& request);
    static void ShowDialog(const std::string& title, const std::string& body,
                           const std::string& button);

    static inline bool checking = false;
    bool bound_ = false;
};
