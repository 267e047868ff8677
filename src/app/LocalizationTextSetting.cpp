/*
 * Keeps one label in step with the current language through a single refresher held in
 * onChangeEvent. Start, ChangeKey, SetReplacedText and ActionChange each hand a closure to
 * Register, which swaps it in at the manager and runs it at once; the manager runs it again after
 * a language change. The closures set the text and finish with ApplyFont.
 */
#include "app/LocalizationTextSetting.h"

#include <algorithm>

#include "app/LocalizationParsingManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace {

// a label's text with every occurrence of from replaced by to
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) {
        return s;
    }
    // The search resumes after the inserted text, so a replacement may contain the pattern: "*" to
    // "5*" turns "x*" into "x5*" and goes on from index 3.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

}  // namespace

VONDREL_REGISTER(LocalizationTextSetting) {
    cls.Field("key", &LocalizationTextSetting::key);
}

void LocalizationTextSetting::Awake() {
    text = GetComponent<engine::Text>();
}

void LocalizationTextSetting::Start() {
    // A refresher registered before Start is kept; the default one would overwrite its text.
    if (!onChangeEvent) {
        Register("OnChange", [this] { OnChange(); });
    }
}

void LocalizationTextSetting::OnDestroy() {
    // The closure captures this, so it must leave the manager's list before the label is gone.
    if (auto* manager = LocalizationParsingManager::Instance();
        manager != nullptr && onChangeEvent) {
        manager->DeleteOnChange(onChangeEvent);
    }
}

void LocalizationTextSetting::Register(std::string name, std::function<void()> refresh) {
    if (text == nullptr) {
        // a component of a parent object may change the key before this one is created
        text = GetComponent<engine::Text>();
    }
    LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
    // The old callback is found by owner and name, so it has to be removed before onChangeEvent is
    // overwritten.
    if (manager != nullptr && onChangeEvent) {
        manager->DeleteOnChange(onChangeEvent);
    }
    onChangeEvent = VoidCallback::Named(this, std::move(name), std::move(refresh));
    if (manager != nullptr) {
        manager->AddOnChange(onChangeEvent);
    }
    onChangeEvent();
}

// A fixed font size of 40 gives 24; a best-fit label whose maximum is 18 gives 18.
int LocalizationTextSetting::ReadableSize(const engine::Text& label) {
    const int largest = label.resizeTextForBestFit ? label.resizeTextMaxSize : label.fontSize;
    return std::min(readableSize, largest);
}

void LocalizationTextSetting::ApplyFont() {
    LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
    if (text == nullptr || manager == nullptr) {
        return;
    }
    // a long translation wraps to a second line before it shrinks, and stops shrinking here
    text->resizeTextMinSize = std::max(text->resizeTextMinSize, ReadableSize(*text));
    text->font = manager->GetCurrentFont();
    text->language = manager->LanguageToLocalCode(manager->GetCurrentSystemLanguage());
}

void LocalizationTextSetting::OnChange() {
    LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
    const auto found = manager != nullptr ? manager->LocalizationText(key) : std::nullopt;
    // An absent key leaves the label's text and font as they are, whereas the ChangeKey refresher
    // empties the text.
    if (!found) {
        engine::Debug::LogDebug("LocalizationTextSetting " + gameObject()->transform()->path() +
                                ": no text for key '" + key + "'");
        return;
    }
    if (text != nullptr) {
        text->text = *found;
    }
    ApplyFont();
}

void LocalizationTextSetting::ChangeKey(const std::string& newKey) {
    key = newKey;
    Register("ChangeKey", [this] {
        LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
        if (text != nullptr) {
            text->text = manager != nullptr ? manager->LocalizationText(key).value_or("") : "";
        }
        ApplyFont();
    });
}

void LocalizationTextSetting::SetReplacedText(const std::string& oldText,
                                              const std::string& newText) {
    // Both strings are copied because the closure outlives this call. Each run starts from the
    // table's text, where the placeholder is still present.
    Register("SetReplacedText", [this, oldText, newText] {
        LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
        // an absent key shows an empty text
        const std::string base =
            manager != nullptr ? manager->LocalizationText(key).value_or("") : "";
        if (text != nullptr) {
            text->text = ReplaceAll(base, oldText, newText);
        }
        ApplyFont();
    });
}

void LocalizationTextSetting::ActionChange(std::function<void()> _onAction) {
    Register("ActionChange", [this, action = std::move(_onAction)] {
        if (action) {
            action();
        }
        ApplyFont();
    });
}
