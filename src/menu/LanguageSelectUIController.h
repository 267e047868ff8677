#pragma once
// The language panel of the settings: one button per language, in LanguageType
// order, each showing the language's own name in a font that can draw it (its
// child label "Text"). A press switches the game's language at once (every
// localised label follows) and writes the new name on the settings' language
// line; the panel stays open until closed.

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class Font;
class Text;
}  // namespace engine

class LanguageSelectUIController
    : public engine::SceneSingleton<LanguageSelectUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(LanguageSelectUIController)

    /// Indexed by the LanguageType value.
    std::vector<engine::Button*> languageButtons;
    engine::Button* closeButton = nullptr;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    /// The label of the current language's button ("" without one).
    std::string CurrentLocalizationText() const;
    engine::Font* CurrentLocalizationFont() const;
    /// What the current language's name is shaped as ("th"), "" without a button.
    std::string CurrentLocalizationLanguage() const;
    /// Button index's press: the game's language becomes index.
    void OnLanguageButton(int index);

    void OnEnable() override;
    void OnDestroy() override;

private:
    /// The child "Text" of button index, or nullptr.
    engine::Text* ButtonText(int index) const;
    bool bound_ = false;
};
