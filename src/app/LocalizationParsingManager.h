#pragma once
// Texts by key in the current language. The language comes from the device on
// the first start and from the player's choice afterwards ("LocalizationIndex");
// its table is the resource "Localization/Bike_" + the language's suffix, and it
// picks the font that suits the language. Labels register refreshers that run
// after every language change. Lives in the intro scene and survives scene loads.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/LanguageType.h"
#include "app/VoidCallback.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Font;
}

class LocalizationParsingManager
    : public engine::SceneSingleton<LocalizationParsingManager, engine::OnDuplicate::DestroySelf> {
    VONDREL_CLASS(LocalizationParsingManager)

    /// The text of key in the current table; nullopt when the key is absent.
    std::optional<std::string> LocalizationText(const std::string& key) const;
    void ChangeLanguage(LanguageType language);
    LanguageType GetCurrentSystemLanguage() const { return _currentLanguage; }
    /// The font of the language in use.
    engine::Font* GetCurrentFont() const;
    /// Its resource ("Font/Russo_One", or "Arial.ttf" for the built-in font).
    const std::string& currentFontPath() const { return _currLightFont; }
    std::string LanguageToLocalCode(LanguageType language) const;
    void AddOnChange(VoidCallback action);
    /// Removes the last registration equal to action.
    void DeleteOnChange(const VoidCallback& action);
    void ParsingXmlLocalizationFile();
    void LoadLocalFont(LanguageType lang);

    /// The font a language uses.
    static std::string FontFor(LanguageType lang);

    std::vector<std::string> languageCode = {"en", "ko", "ja", "zh-Hans", "zh-Hant", "de",
                                             "it", "es", "fr", "id",      "pt",      "vi",
                                             "tr", "th", "ru", "hi"};
    std::vector<std::string> _localCode = languageCode;

    void Awake() override;

private:
    std::map<std::string, std::string> _localXmlDic;
    LanguageType _currentLanguage = LanguageType::English;
    std::vector<VoidCallback> onChange;
    std::string _currLightFont;
};
