/*
 * Keeps one language's texts in a map and the path of its font beside it. Awake settles the
 * language from the stored index or the device, then loads the table; ChangeLanguage stores a new
 * choice, reloads and runs the registered refreshers. Lookups read only what the last load left,
 * so the load has to come before any label refresh.
 */
#include "app/LocalizationParsingManager.h"

#include <pugixml.hpp>

#include <algorithm>

#include "app/SimplePlugIn.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

using engine::PlayerPrefs;

VONDREL_REGISTER(LocalizationParsingManager) {
    cls.Field("languageCode", &LocalizationParsingManager::languageCode)
        .Field("_localCode", &LocalizationParsingManager::_localCode);
}

void LocalizationParsingManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());

    int stored = PlayerPrefs::GetInt("LocalizationIndex", -1);
    // -1 means nothing is stored yet; values such as -2 or 16 lie outside the enum and are treated
    // the same way.
    if (stored < -1 || stored >= kLanguageCount) {
        engine::Debug::LogWarning("LocalizationIndex " + std::to_string(stored) +
                                  " is not a language; choosing from the device again");
        stored = -1;
    }
    if (stored == -1) {
        _currentLanguage = LanguageType::English;
        const std::string device = SimplePlugIn::GetISOLanguageCode();
        // The position in languageCode is the enum value: "de" is entry 5, German. The match is
        // exact, and a device language that is not listed leaves English. The result is saved
        // below, so the next start takes the stored branch.
        for (size_t i = 0; i < languageCode.size() && i < kLanguageCount; ++i) {
            if (languageCode[i] == device) {
                _currentLanguage = static_cast<LanguageType>(i);
                break;
            }
        }
        PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(_currentLanguage));
        PlayerPrefs::Save();
    } else {
        _currentLanguage = static_cast<LanguageType>(stored);
    }
    ParsingXmlLocalizationFile();
}

std::optional<std::string> LocalizationParsingManager::LocalizationText(
    const std::string& key) const {
    const auto it = _localXmlDic.find(key);
    if (it == _localXmlDic.end()) {
        return std::nullopt;
    }
    return it->second;
}

// The order matters: refreshers read the table and the font back through this object, so both must
// already belong to the new language when they run.
void LocalizationParsingManager::ChangeLanguage(LanguageType language) {
    _localXmlDic.clear();
    _currentLanguage = language;
    PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(language));
    PlayerPrefs::Save();
    ParsingXmlLocalizationFile();
    // a copy: a refresher may register or unregister labels
    const std::vector<VoidCallback> refreshers = onChange;
    for (const VoidCallback& refresh : refreshers) {
        refresh();
    }
}

std::string LocalizationParsingManager::LanguageToLocalCode(LanguageType language) const {
    const auto i = static_cast<size_t>(language);
    return i < _localCode.size() ? _localCode[i] : std::string();
}

void LocalizationParsingManager::AddOnChange(VoidCallback action) {
    onChange.push_back(std::move(action));
}

void LocalizationParsingManager::DeleteOnChange(const VoidCallback& action) {
    const auto it = std::find(onChange.rbegin(), onChange.rend(), action);
    if (it != onChange.rend()) {
        // A reverse iterator's base is one element further on, so the step comes first: for a
        // match at index 1, it.base() is index 2 and next(it).base() is index 1, the one to erase.
        onChange.erase(std::next(it).base());
    }
}

void LocalizationParsingManager::ParsingXmlLocalizationFile() {
    const std::string path = "Localization/Bike_" + LanguageToLocalCode(_currentLanguage);
    const auto* table = engine::Resources::Load<engine::TextAsset>(path);
    _localXmlDic.clear();
    if (table == nullptr) {
        engine::Debug::LogError("localisation table " + path + " is missing");
    } else {
        pugi::xml_document doc;
        // pugixml drops the XML declaration by default; without parse_declaration the root would
        // be the first node and next_sibling would miss it.
        const pugi::xml_parse_result parsed =
            doc.load_string(table->text.c_str(), pugi::parse_default | pugi::parse_declaration);
        // the root is the document's second top-level node (the first is the declaration)
        const pugi::xml_node root = parsed ? doc.first_child().next_sibling() : pugi::xml_node();
        const pugi::xml_node texts = root.first_child();
        if (!parsed || !texts) {
            engine::Debug::LogError("localisation table " + path + " is malformed: " +
                                    (parsed ? "no texts" : parsed.description()));
        }
        // After a failed parse texts is a null node, so the loop does not run and the map stays
        // empty.
        for (pugi::xml_node entry = texts.first_child(); entry; entry = entry.next_sibling()) {
            if (entry.type() != pugi::node_element) {
                continue;
            }
            // emplace refuses a key that is already there. One repeated key empties the whole
            // table, so every lookup then gives nullopt.
            if (!_localXmlDic.emplace(entry.name(), entry.child_value()).second) {
                engine::Debug::LogError("localisation table " + path + " repeats the key " +
                                        entry.name());
                _localXmlDic.clear();
                break;
            }
        }
    }
    // Runs even when the table is missing or malformed, so the font follows the language
    // regardless.
    LoadLocalFont(_currentLanguage);
}

std::string LocalizationParsingManager::FontFor(LanguageType lang) {
    // one heavy face for every script, so titles and buttons weigh the same in each
    using L = LanguageType;
    switch (lang) {
        case L::English:
        case L::German:
        case L::Spanish:
        case L::French:
        case L::Portuguese:
        case L::Turkish:
        case L::Russian:
            return "Font/Russo_One";
        case L::Korean:
            return "Font/BMDOHYEON_ttf";
        case L::Thai:
            return "Font/NotoSansThai-Bold";
        case L::Hindi:
            return "Font/NotoSansDevanagari-Bold";
        default:
            return "Font/NotoSansDisplay-Bold";
    }
}

// Tries the path as a built-in font, then as a resource, and falls back to the default font when
// neither is found.
engine::Font* LocalizationParsingManager::GetCurrentFont() const {
    if (engine::Font* builtin = engine::Font::GetBuiltin(_currLightFont)) {
        return builtin;
    }
    engine::Font* font = engine::Resources::Load<engine::Font>(_currLightFont);
    return font != nullptr ? font : engine::Font::Default();
}

void LocalizationParsingManager::LoadLocalFont(LanguageType lang) {
    _currLightFont = FontFor(lang);
}
