/*
 * Runs the settings panel: sound switches, language line, links to other panels, and saving to and
 * loading from the cloud. Start prepares the widgets, hooks the panel up to PlatformCloudSave and
 * closes it; SetOnPopupUI opens it and asks for the cloud state, whose answer returns through
 * SaveLoadSlot. DataSave and DataLoad both pass through WhenSignedIn and may ask the player before
 * they start. Their answers can arrive late, so the callbacks capture no panel and look up what
 * they need through Instance. The back key handler is set on opening and removed on closing and on
 * destruction.
 */
#include "menu/SettingUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationParsingManager.h"
#include "app/LocalizationTextSetting.h"
#include "app/SceneLoader.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/LanguageSelectUIController.h"
#include "menu/MainTopUIController.h"
#include "menu/UserSupportPopupUIController.h"
#include "screens/PopupFunctionController.h"
#include "screens/PopupUIController.h"
#include "screens/TutorialUIController.h"
#include "screens/consent/GDPRManager.h"
#include "screens/consent/SettingGDPRPolicyController.h"
#include "services/GPGSAchievement.h"
#include "services/GPGSManager.h"
#include "services/PlatformCloudSave.h"
#include "services/SupportPages.h"

VONDREL_REGISTER(SettingUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &SettingUIController::closeButton)
        .Field("languageButton", &SettingUIController::languageButton)
        .Field("helpButton", &SettingUIController::helpButton)
        .Field("socialButton", &SettingUIController::socialButton)
        .Field("supportButton", &SettingUIController::supportButton)
        .Field("GDPRButton", &SettingUIController::GDPRButton)
        .Field("bgmMuteButton", &SettingUIController::bgmMuteButton)
        .Field("sfxMuteButton", &SettingUIController::sfxMuteButton)
        .Field("dataSaveButton", &SettingUIController::dataSaveButton)
        .Field("dataLoadButton", &SettingUIController::dataLoadButton)
        .Field("bgmOn", &SettingUIController::bgmOn)
        .Field("bgmOff", &SettingUIController::bgmOff)
        .Field("sfxOn", &SettingUIController::sfxOn)
        .Field("sfxOff", &SettingUIController::sfxOff)
        .Field("versionText", &SettingUIController::versionText)
        .Field("langTypeText", &SettingUIController::langTypeText)
        .Field("lastSaveTimeText", &SettingUIController::lastSaveTimeText)
        .Field("saveLoadSlot", &SettingUIController::saveLoadSlot)
        .Field("saveTime", &SettingUIController::saveTime);
}

namespace {

// One place builds the handler, so that setting and removing it name the same panel and method.
VoidCallback BackHandler(SettingUIController* panel) {
    return VoidCallback::Of(panel, &SettingUIController::BackButtonEvent);
}

AudioManager* Audio() {
    return AudioManager::GetSharedInstance();
}

void ButtonSound() {
    Audio()->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
}

void PopupSound() {
    Audio()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void Overlay(bool on) {
    if (LoadingUIController* loading = LoadingUIController::Instance()) {
        loading->SetOnOffUI(on);
    }
}

bool IsIos() {
    return engine::Application::platform() == "ios";
}

// the cloud flows start by covering the screen: on and off around the exchange, or for a
// moment on ios, whose key-value store answers at once
void CloudStart() {
    if (!IsIos()) {
        Overlay(true);
    } else if (LoadingUIController* loading = LoadingUIController::Instance()) {
        // On ios the overlay is asked for with a duration of its own, which is why OnSaveSuccess
        // does not switch it off there.
        loading->SetOnUI(0.5f);
    }
}

// Both cloud buttons: a flow runs signed in, at once or after the sign-in succeeded (which
// also reports the achievements of the bikes already owned); a refused sign-in does nothing.
void WhenSignedIn(std::function<void()> flow) {
    if (GPGSManager::IsSignedIn()) {
        flow();
        return;
    }
    // The flow is moved into the callback because the sign-in may answer after this function has
    // returned.
    GPGSManager::SignIn([flow = std::move(flow)](bool success) {
        if (!success) {
            return;
        }
        GPGSAchievement::GetOrCreate()->LateLogin();
        flow();
    });
}

// The answers may come after the panel was closed or its scene left: they find it again.
void OnSaveSuccess() {
    // The new time is shown first, then the dialog that may have asked about overwriting is
    // closed. Each step is skipped when its target is gone.
    if (SettingUIController* settings = SettingUIController::Instance()) {
        settings->LastSaveTimeText(PlatformCloudSave::lastSaveTime());
    }
    if (PopupUIController* dialog = PopupUIController::Instance()) {
        dialog->CloseUI();
    }
    if (!IsIos()) {
        Overlay(false);
    }
}

void OnLoadSuccess() {
    // The overlay is taken down even when there is no loader to change the scene.
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->ChangeMainMenuScene(true);
    }
    Overlay(false);
}

}  // namespace

std::string SettingUIController::VersionLabel(const std::string& version) {
    // Version "1.2.0" becomes "v 1.2.0".
    return "v " + version;
}

std::string SettingUIController::SaveTimeLine(const std::string& titleText,
                                              const std::string& time) {
    // The "@" in the translated title marks the place of the time, so each language can put it
    // where its grammar wants it.
    return PopupFunctionController::ReplacePlaceholders(titleText, time, "@");
}

// Start, not the first enable: the tutorial and the language panel draw over the settings, so
// their templates come after it and wake later
void SettingUIController::Start() {
    // the tutorial overlay of the menu starts hidden
    if (TutorialUIController* tutorial = TutorialUIController::Instance()) {
        tutorial->CloseUI();
    }
    if (versionText != nullptr) {
        versionText->text = VersionLabel(engine::Application::version());
    }
    // Takes over the language already selected, so the line is right before the player first
    // changes it.
    if (const LanguageSelectUIController* languages = LanguageSelectUIController::Instance()) {
        ChangeLocalization(languages->CurrentLocalizationFont(),
                           languages->CurrentLocalizationText(),
                           languages->CurrentLocalizationLanguage());
    }
    if (!GDPRManager::IsEUCountry()) {
        // The privacy button is hidden outside the EU; the conditional covers a scene where the
        // button is not assigned.
        SetShown(GDPRButton != nullptr ? GDPRButton->gameObject() : nullptr, false);
    }
    ShowSwitches();
    BindButtons();
    // the cloud query hides and shows the save and load row while this panel exists
    PlatformCloudSave::SetSettingsPanel([](bool isActive) {
        // The callback is kept by PlatformCloudSave, so it looks the panel up at each call and
        // holds no pointer to it.
        if (SettingUIController* settings = SettingUIController::Instance()) {
            settings->SaveLoadSlot(isActive);
        }
    });
    // Last, so the panel is fully set up before it is closed.
    CloseUI();
}

void SettingUIController::OnDestroy() {
    // Asks for the manager only if one exists, as it may already be gone during teardown. Without
    // the removal, the back key could call into a destroyed panel.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
    // Only the panel that is the current instance unhooks the cloud callback; another copy being
    // destroyed must not cut off the live one.
    if (isInstance()) {
        PlatformCloudSave::SetSettingsPanel({});
    }
}

// Reads both switches back from the audio service and keeps no copy here. Of each picture pair
// exactly one is on: with music muted, bgmOff shows and bgmOn is hidden.
void SettingUIController::ShowSwitches() {
    const bool bgmMuted = Audio()->IsBgmMute();
    SetShown(bgmOn, !bgmMuted);
    SetShown(bgmOff, bgmMuted);
    const bool sfxMuted = Audio()->IsSfxMute();
    SetShown(sfxOn, !sfxMuted);
    SetShown(sfxOff, sfxMuted);
    engine::Debug::Log(std::string("SettingUIController: switches music ") +
                       (bgmMuted ? "off" : "on") + ", effects " + (sfxMuted ? "off" : "on"));
}

void SettingUIController::BindButtons() {
    const auto bind = [](engine::Button* button, std::function<void()> action) {
        if (button != nullptr) {
            button->onClick.AddListener(std::move(action));
        }
    };
    // Brings back the sparkle on the top bar, which its settings button hid when it opened this
    // panel.
    bind(closeButton, [this] {
        CloseUI();
        if (MainTopUIController* top = MainTopUIController::Instance()) {
            top->PlayRewardParticle(true);
        }
    });
    bind(bgmMuteButton, [this] {
        OnBgmMute();
        ButtonSound();
    });
    // the sound plays after the change: silent when effects were just muted
    bind(sfxMuteButton, [this] {
        OnSfxMute();
        ButtonSound();
    });
    bind(languageButton, [] {
        if (LanguageSelectUIController* languages = LanguageSelectUIController::Instance()) {
            languages->SetOnUI();
        }
        ButtonSound();
    });
    bind(helpButton, [] {
        if (TutorialUIController* tutorial = TutorialUIController::Instance()) {
            tutorial->SetOnUI(true, nullptr);
        }
        ButtonSound();
    });
    bind(socialButton, [] {
        SupportPages::OpenSocialPage();
        ButtonSound();
    });
    bind(supportButton, [] {
        if (UserSupportPopupUIController* support = UserSupportPopupUIController::Instance()) {
            support->SetOnUI();
        }
        ButtonSound();
    });
    bind(GDPRButton, [] {
        if (SettingGDPRPolicyController* policy = SettingGDPRPolicyController::Instance()) {
            policy->SetOnPopUI();
        }
        ButtonSound();
    });
    // The cloud buttons play no click sound of their own, unlike the others bound here.
    bind(dataSaveButton, [this] { DataSave(); });
    bind(dataLoadButton, [this] { DataLoad(); });
}

// the sound service stores the switch at once; the pictures show what it stored
void SettingUIController::OnBgmMute() {
    // Flips the stored state: muted becomes audible and the reverse. ShowSwitches has to come
    // after it, or the pictures would show the old state.
    Audio()->SetMute(!Audio()->IsBgmMute());
    ShowSwitches();
}

void SettingUIController::OnSfxMute() {
    Audio()->SetSfxMute(!Audio()->IsSfxMute());
    ShowSwitches();
}

void SettingUIController::SetOnPopupUI() {
    SetOnPanel(true);
    // A time already known is shown at once, without waiting for the query below. When none is
    // known, the line keeps its present text.
    if (!PlatformCloudSave::lastSaveTime().empty()) {
        LastSaveTimeText(PlatformCloudSave::lastSaveTime());
    }
    // Asks anew on each opening; the answer can show or hide the save and load row through
    // SaveLoadSlot.
    PlatformCloudSave::GetIsGameData();
    PopupSound();
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

// Also the path of the back key, through BackButtonEvent. It may run when no handler is set, as it
// does from Start.
void SettingUIController::CloseUI() {
    ClosePanel();
    PopupSound();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void SettingUIController::BackButtonEvent() {
    CloseUI();
}

void SettingUIController::ChangeLocalization(engine::Font* font, const std::string& lang,
                                             const std::string& language) {
    if (langTypeText == nullptr) {
        return;
    }
    // Font, text and language are set together, because the name of a language may need glyphs
    // that the previous font lacks.
    langTypeText->font = font;
    langTypeText->text = lang;
    langTypeText->language = language;
    engine::Debug::Log("SettingUIController: language line " + lang);
}

void SettingUIController::LastSaveTimeText(const std::string& time) {
    // Stored before the label check and kept in a field, because the function given to
    // ActionChange below reads it when it runs.
    saveTime = time;
    engine::Debug::Log("SettingUIController: last save " + time);
    if (lastSaveTimeText == nullptr) {
        return;
    }
    // Looks up the title and reads saveTime at the time it runs, so a later call gives the title
    // in the language then active with the newest time. A missing manager or key gives an empty
    // title.
    lastSaveTimeText->ActionChange([this] {
        const LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
        const std::string title =
            l10n != nullptr ? l10n->LocalizationText("Save_Title").value_or("") : "";
        if (lastSaveTimeText->text != nullptr) {
            lastSaveTimeText->text->text = SaveTimeLine(title, saveTime);
        }
    });
}

void SettingUIController::SaveLoadSlot(bool isActive) {
    // Shows or hides the whole row with the save and load buttons.
    SetShown(saveLoadSlot, isActive);
    // the answer of a cloud query: the time line shows what it found
    if (isActive && !PlatformCloudSave::lastSaveTime().empty()) {
        LastSaveTimeText(PlatformCloudSave::lastSaveTime());
    }
}

void SettingUIController::DataSave() {
    WhenSignedIn([] {
        // Captures nothing, so it can be handed to the dialog and run later, even after this panel
        // is gone. CloudStart covers the screen, OnSaveSuccess handles success, and the last
        // function just lifts the overlay on failure.
        const auto save = [] {
            UserData::SaveData(true, true, &CloudStart, &OnSaveSuccess, [] { Overlay(false); });
        };
        // a copy in the cloud is overwritten only when the player says so
        if (PlatformCloudSave::isGameData()) {
            // save is passed on without being called; the dialog gets the time of the existing
            // copy along with it, so the player can see what would be replaced.
            PopupFunctionController::DataSaveUI(PlatformCloudSave::lastSaveTime(), save);
        } else {
            save();
        }
    });
}

void SettingUIController::DataLoad() {
    WhenSignedIn([] {
        // Read before the query is started, since the query may change the flag; this press is
        // decided by what was known when it came.
        const bool known = PlatformCloudSave::isGameData();
        PlatformCloudSave::GetIsGameData();  // a fresh look for the next press
        // Ends the press without a dialog. If the query just started finds a save, the next press
        // gets past this point.
        if (!known) {
            engine::Debug::Log("SettingUIController: no cloud save to load");
            return;
        }
        // Loading goes through a dialog that shows the time of the cloud copy; the load itself
        // sits in the function passed to it. On success OnLoadSuccess moves to the main menu, on
        // failure just the overlay goes.
        PopupFunctionController::DataLoadUI(PlatformCloudSave::lastSaveTime(), [] {
            UserData::CloudLoad(true, &CloudStart, &OnLoadSuccess, [] { Overlay(false); });
        });
    });
}
