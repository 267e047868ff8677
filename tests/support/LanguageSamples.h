#pragma once
// One line in every language of the game, with the font the game draws it in.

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
        {"ja", "Arial.ttf", "ステージクリア！設定を保存しますか？"},
        {"zh-Hans", "Arial.ttf", "关卡完成！要保存设置吗？"},
        {"zh-Hant", "Arial.ttf", "關卡完成！要儲存設定嗎？"},
        {"de", "Font/Russo_One", "Einstellungen: Größe übernehmen, Straße"},
        {"it", "Arial.ttf", "Impostazioni: livello completato, più così"},
        {"es", "Font/Russo_One", "¡Nivel superado! ¿Configuración? Año"},
        {"fr", "Font/Russo_One", "Paramètres : étape réussie, à bientôt, garçon"},
        {"id", "Arial.ttf", "Pengaturan: tahap selesai, emas"},
        {"pt", "Font/Russo_One", "Configurações: fase concluída, ação"},
        {"vi", "Arial.ttf", "Cài đặt: hoàn thành màn chơi, Tiếng Việt"},
        {"tr", "Font/Russo_One", "Ayarlar: aşama tamamlandı, İyi şanslar, ğüşçö"},
        {"th", "Font/NotoSansThai-Regular", "ผ่านด่านแล้ว ตั้งค่า ที่นี่ น้ำ"},
        {"ru", "Font/Russo_One", "Этап пройден! Настройки, ёжик"},
        {"hi", "Arial.ttf", "स्टेज पूरा हुआ! सेटिंग्स हिन्दी"},
    };
    return samples;
}

}  // namespace testing_support
