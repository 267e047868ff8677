#pragma once
// The one shared dialog of a scene: a title, a body, a positive button alone
// (at the single-button position) or with a negative one, a close cross and,
// on the quit dialog only, a more-games button. Callers hand it texts that are
// already localised; each label keeps the language's font through its
// LocalizationTextSetting. Opening it while it is open (a callback opening the
// next question) replaces its content.
//
//   PopupUIController::Instance()
//       ->SetOnUI(title, body, yes, [] { VondrelManager::ApplicationQuit(); })
//       ->SetNegativeButton(no, nullptr)
//       ->SetIsCloseButtuon(true);

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class PopupUIController
    : public engine::SceneSingleton<PopupUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(PopupUIController)

    engine::Text* titleText = nullptr;
    engine::Text* scriptText = nullptr;
    /// Positive button; its child "Text" holds its label.
    engine::Button* okButton = nullptr;
    /// Negative button; its child "Text" holds its label.
    engine::Button* cancelButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* moreGamesButton = nullptr;
    /// Where the positive button stands when it is alone.
    engine::RectTransform* singleButtonAnchor = nullptr;

    /// Captured from the layout when the dialog is created.
    glm::vec2 okButtonPos{0.0f};
    glm::vec2 singleButtonPos{0.0f};
    /// Run after the positive, respectively negative, button has closed the dialog.
    std::function<void()> okButtonEvent;
    std::function<void()> cancelButtonEvent;

    /// Opens the dialog with one button.
    PopupUIController* SetOnUI(const std::string& title, const std::string& script,
                               const std::string& okButtonStr,
                               std::function<void()> okButtonAction);
    /// Adds the negative button (the two-button form).
    PopupUIController* SetNegativeButton(const std::string& buttonText,
                                         std::function<void()> buttonAction);
    PopupUIController* SetIsCloseButtuon(bool isCloseButtonOn);
    PopupUIController* SetIsMoreGamesButton(bool isMoreGameButton);
    /// Closes without running a callback.
    void CloseUI();
    void BackButtonEvent();

    /// The label of a button (its child "Text"), or nullptr.
    static engine::Text* ButtonLabel(const engine::Button* button);
    /// Shows text on a label in the current language's font.
    static void SetLabel(engine::Text* label, const std::string& text);

    void Awake() override;
    void OnEnable() override;

private:
    void OnOkButton();
    void OnCancelButton();
    bool bound_ = false;
};
