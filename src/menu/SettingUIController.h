#pragma once
// The settings panel, opened from the top bar: the music and effects switches
// (stored at once), the language line and panel, how to play, the studio's
// social page, user support, the data-protection page (EU players only),
// saving the profile to the cloud or loading it back, the application's
// version and the time of the last cloud save.

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class Font;
class GameObject;
class Text;
}  // namespace engine

class LocalizationTextSetting;

class SettingUIController
    : public engine::SceneSingleton<SettingUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(SettingUIController)

    engine::Button* closeButton = nullptr;
    engine::Button* languageButton = nullptr;
    engine::Button* helpButton = nullptr;
    engine::Button* socialButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Button* GDPRButton = nullptr;
    engine::Button* bgmMuteButton = nullptr;
    engine::Button* sfxMuteButton = nullptr;
    engine::Button* dataSaveButton = nullptr;
    engine::Button* dataLoadButton = nullptr;
    /// The switches' pictures: exactly one of each pair is shown.
    engine::GameObject* bgmOn = nullptr;
    engine::GameObject* bgmOff = nullptr;
    engine::GameObject* sfxOn = nullptr;
    engine::GameObject* sfxOff = nullptr;
    /// "v " and the application's version.
    engine::Text* versionText = nullptr;
    /// The current language's own name, in a font that can draw it.
    engine::Text* langTypeText = nullptr;
    /// "Save_Title" with the last cloud save's time for "*".
    LocalizationTextSetting* lastSaveTimeText = nullptr;
    /// The save and load buttons; hidden while the cloud state is being asked.
    engine::GameObject* saveLoadSlot = nullptr;
    /// The last cloud save's time shown ("yyyy/MM/dd HH:mm:ss").
    std::string saveTime;

    void SetOnPopupUI();
    void CloseUI();
    void BackButtonEvent();
    /// The language line: lang in font, shaped as language ("th"; "" for the game's language).
    void ChangeLocalization(engine::Font* font, const std::string& lang,
                            const std::string& language = "");
    /// Shows time on the last-save line, now and after every language change.
    void LastSaveTimeText(const std::string& time);
    void SaveLoadSlot(bool isActive);
    /// The cloud flows behind the save and load buttons (signed in first).
    void DataSave();
    void DataLoad();

    /// "v " followed by version.
    static std::string VersionLabel(const std::string& version);
    /// "Save_Title"'s text with every "*" replaced by time.
    static std::string SaveTimeLine(const std::string& titleText, const std::string& time);

    void Start() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void ShowSwitches();
    void OnBgmMute();
    void OnSfxMute();
};
