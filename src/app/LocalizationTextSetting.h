#pragma once
// A localised label: shows its key's text in the current language and font,
// and refreshes after every language change. Other components may change the
// key, substitute a placeholder ("*" → an amount) or run their own refresh;
// each replaces the label's one registered refresher. A label that fits its
// text by shrinking never goes below the readable size.

#include <functional>
#include <string>

#include "app/VoidCallback.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class LocalizationTextSetting : public engine::Component {
    VONDREL_CLASS(LocalizationTextSetting)

    std::string key;
    engine::Text* text = nullptr;

    /// The default refresher: the key's text in the current font.
    void OnChange();
    void ChangeKey(const std::string& newKey);
    void SetReplacedText(const std::string& oldText, const std::string& newText);
    void ActionChange(std::function<void()> _onAction);

    /// Canvas units (about 14 pixels on a 450 × 800 phone).
    static constexpr int readableSize = 24;
    /// The smallest size a label may shrink to: the readable size, or its own
    /// largest size when that is smaller.
    static int ReadableSize(const engine::Text& label);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Register(std::string name, std::function<void()> refresh);
    void ApplyFont();

    VoidCallback onChangeEvent;
};
