#pragma once
// One line in every language of the game, with the font the game draws it in
// (LocalizationParsingManager::FontFor).

#include <string>
#include <vector>

namespace testing_support {

struct LanguageSample {
    std::string language;  // the tag the text is shaped in
    std::string font;      // resource path, or "Arial.ttf" for the built-in font
    std::string text;
};

inline const std::vector<LanguageSample>& LanguageSamples() {
    static const std::vector<LanguageSample> samples = {
        {"en", "Font/Russo_One", "Stage Clear! Settings 0123456789 %"},
        {"ko", "Font/BMDOHYEON_ttf", "스테이지 클리어! 설정을 저장할까요?"},
        {"ja", "Font/NotoSansDisplay-Bold", "ステージクリア！設定を保存しますか？"},
        {"zh-Hans", "Font/NotoSansDisplay-Bold", "关卡完成！要保存设置吗？"},
        {"zh-Hant", "Font/NotoSansDisplay-Bold", "關卡完成！要儲存設定嗎？"},
        {"de", "Font/Russo_One", "Einstellungen: Größe übernehmen, Straße"},
        {"it", "Font/NotoSansDisplay-Bold", "Impostazioni: livello completato, più così"},
        {"es", "Font/Russo_One", "¡Nivel superado! ¿Configuración? Año"},
        {"fr", "Font/Russo_One", "Paramètres : étape réussie, à bientôt, garçon"},
        {"id", "Font/NotoSansDisplay-Bold", "Pengaturan: tahap selesai, emas"},
        {"pt", "Font/Russo_One", "Configurações: fase concluída, ação"},
        {"vi", "Font/NotoSansDisplay-Bold", "Cài đặt: hoàn thành màn chơi, Tiếng Việt"},
        {"tr", "Font/Russo_One", "Ayarlar: aşama tamamlandı, İyi şanslar, ğüşçö"},
        {"th", "Font/NotoSansThai-Bold", "ผ่านด่านแล้ว ตั้งค่า ที่นี่ น้ำ"},
        {"ru", "Font/Russo_One", "Этап пройден! Настройки, ёжик"},
        {"hi", "Font/NotoSansDevanagari-Bold", "स्टेज पूरा हुआ! सेटिंग्स हिन्दी"},
    };
    return samples;
}

}  // namespace testing_support
