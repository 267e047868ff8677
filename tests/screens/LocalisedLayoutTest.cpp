// Every localised label of every screen, laid out in all 16 languages at a
// portrait phone's canvas and at a landscape desktop's: each fits its
// rectangle at or above the readable size, breaks no word, and draws no
// missing glyph. Templates under assets/Prefab and scenes under assets/Scenes
// that hold a LocalizationTextSetting are found by themselves, so a new screen
// is checked as soon as it exists. The labels whose text a screen swaps at run
// time (the dialog's questions, the result title) are laid out with every text
// they can show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LocalizationTextSetting.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "menu/SettingUIController.h"
#include "menu/UserSupportPopupUIController.h"
#include "screens/PopupFunctionController.h"
#include "screens/PopupUIController.h"
#include "services/RewardDoor.h"
#include "support/ScreenInput.h"
#include "support/ScreensFixture.h"

namespace {

namespace fs = std::filesystem;
using screens_test::RunSeconds;

// Finds the screens that hold localised labels by scanning the JSON resources, loads each as a
// template or a scene and passes it to CheckEveryLanguage. That method goes through two window
// sizes and all languages and calls the helpers, which put questions, swapped keys and filled-in
// values on the live labels. Every helper measures through CheckLabels, the one place that reports
// a fault and counts in checked. The helpers change shared labels, so each must restore them
// before the next check.
constexpr int kLanguageCount = 16;

// template and scene resources (without ".json") that hold a localised label
std::vector<std::string> ScreensWithLabels(const std::string& folder) {
    std::vector<std::string> found;
    const fs::path root = engine::Resources::Root();
    // Walks subfolders too, so a screen may sit at any depth under the folder.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream body;
        body << in.rdbuf();
        // A plain text search for the quoted name is enough here; neither the structure of the
        // file nor the place of the component in it matters.
        if (body.str().find("\"LocalizationTextSetting\"") != std::string::npos) {
            // The result is the name the loaders expect: a file Prefab/Screens/PopupUI.json under
            // the root becomes "Prefab/Screens/PopupUI".
            found.push_back(fs::relative(entry.path(), root).replace_extension().string());
        }
    }
    // Directory iteration has no defined order; sorting makes each run check the screens in the
    // same sequence.
    std::sort(found.begin(), found.end());
    return found;
}

// Collects afresh on each call, from every root in the world and with inactive objects included,
// so that labels under hidden panels are laid out too.
std::vector<LocalizationTextSetting*> AllSettings() {
    std::vector<LocalizationTextSetting*> all;
    for (engine::Transform* root : engine::World::Get().roots()) {
        for (LocalizationTextSetting* s :
             root->gameObject()->GetComponentsInChildren<LocalizationTextSetting>(true)) {
            all.push_back(s);
        }
    }
    return all;
}

class LocalisedLayoutTest : public screens_test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Quiet is static state that outlives the test, which is why TearDown switches it off
        // again.
        engine::Debug::SetQuiet(true);
        manager = LocalizationParsingManager::Instance();
        // The scene test loads one scene after another, and the manager pointer has to stay valid
        // through all of them.
        engine::GameObject::DontDestroyOnLoad(manager->gameObject());
    }
    void TearDown() override {
        engine::Debug::SetQuiet(false);
        ScreensFixture::TearDown();
    }

    // every label now on screen, in the language in use, at the window's size
    void CheckLabels(const std::string& where) {
        const std::string language =
            manager->LanguageToLocalCode(manager->GetCurrentSystemLanguage());
        for (LocalizationTextSetting* setting : AllSettings()) {
            engine::Text* text = setting->text;
            // A label without text has nothing to lay out and does not raise checked, so a screen
            // of empty labels fails the count in the tests.
            if (text == nullptr || text->text.empty()) {
                continue;
            }
            ++checked;
            const engine::TextLayoutResult& r = text->Layout();
            const int floor = LocalizationTextSetting::ReadableSize(*text);
            // The slack absorbs rounding in the fitted size: with a floor of 20, a size of 19.995
            // passes and 19.9 fails.
            const bool tooSmall = r.fontSize + 0.01f < static_cast<float>(floor);
            // The failure is not fatal, so one run lists every faulty label in every language
            // instead of stopping at the first.
            if (r.overflowed || r.brokeWord || r.missingGlyphs > 0 || tooSmall) {
                const glm::vec2 size = engine::RectTransform::FrameOf(text->gameObject()).rect.size;
                ADD_FAILURE() << where << " [" << language << "] "
                              << setting->gameObject()->transform()->path() << " \"" << text->text
                              << "\" in " << size.x << " x " << size.y << " at " << r.fontSize
                              << (r.overflowed ? ": does not fit" : "")
                              << (r.brokeWord ? ": breaks a word" : "")
                              << (tooSmall ? ": below the readable size" : "")
                              << (r.missingGlyphs > 0 ? ": missing glyphs" : "");
            }
        }
    }

    // the standard questions of the shared dialog, each laid out
    void CheckDialogQuestions(const std::string& where) {
        using P = PopupFunctionController;
        // The names serve only the failure messages. The callbacks are null because the questions
        // are laid out here and never answered.
        const std::vector<std::pair<const char*, std::function<void()>>> questions = {
            {"quit", &P::ExitGameUI},
            {"no advert", &P::NotAdsUI},
            {"cash lack", &P::OpenCashLackUI},
            {"review", &P::OpenReviewUI},
            {"save", [] { P::DataSaveUI("2026-12-31 23:59", nullptr); }},
            {"load", [] { P::DataLoadUI("2026-12-31 23:59", nullptr); }},
            {"unlock", [] { P::StageUnlockUI("Snow", "Normal", nullptr); }},
            {"support failed",
             [] {
                 using U = UserSupportPopupUIController;
                 PopupUIController::Instance()->SetOnUI(U::failTitle, U::failBody, U::failButton,
                                                        nullptr);
             }},
            {"support nothing",
             [this] {
                 PopupUIController::Instance()->SetOnUI(
                     Text("Popup_HelpNo"), Text("Popup_HelpNo_text"), Text("Button_Ok"), nullptr);
             }},
            {"support granted", [this] {
                 // The grant body is built with the largest grant, maxGrant, to measure the number
                 // at its upper limit.
                 PopupUIController::Instance()->SetOnUI(
                     Text("Popup_HelpYes"),
                     UserSupportPopupUIController::GrantBody(RewardDoor::maxGrant),
                     Text("Button_Ok"), nullptr);
             }}};
        for (const auto& [name, open] : questions) {
            // All questions share one dialog and each replaces the texts of the one before, so the
            // check must come before the next is opened.
            open();
            CheckLabels(where + " (" + name + " question)");
        }
        // Without this reset the next language would be measured with the question texts of this
        // one.
        for (LocalizationTextSetting* setting : AllSettings()) {
            setting->ChangeKey(setting->key);  // back to following the language
        }
    }

    std::string Text(const std::string& key) const {
        // A key with no entry falls back to the key itself, so the check goes on with a visible
        // text.
        return manager->LocalizationText(key).value_or(key);
    }

    // the labels a screen writes with a value: the longest value each can show
    void CheckFilledLabels(const std::string& where) {
        for (LocalizationTextSetting* setting : AllSettings()) {
            std::string filled;
            if (setting->key == "Setting_Cloud") {
                filled =
                    SettingUIController::SaveTimeLine(Text("Save_Title"), "2026/12/31 23:59:59");
            } else if (setting->key == "User_ID") {
                filled = Text("User_ID") + "0123456789ab";
            } else {
                continue;
            }
            // The action holds copies of the pointer and the string, so it does not depend on this
            // loop's locals if it runs again later.
            setting->ActionChange([setting, filled] { setting->text->text = filled; });
            CheckLabels(where + " (" + setting->key + " filled)");
            // Restored before the next label is filled, so each filled value is measured with the
            // other labels in their normal state.
            setting->ChangeKey(setting->key);
        }
    }

    // the labels a screen swaps to another key: each key it can show
    void CheckSwappedKeys(const std::string& where) {
        // The first string is the key by which a label is found; the list holds the keys it can
        // show, its own among them.
        const std::vector<std::pair<std::string, std::vector<std::string>>> swaps = {
            {"Result_Title", {"Result_Title", "Result_Failed", "Result_Gameover"}},
            {"Result_Next", {"Result_Next", "Result_Stage"}}};
        for (LocalizationTextSetting* setting : AllSettings()) {
            for (const auto& [key, keys] : swaps) {
                if (setting->key != key) {
                    continue;
                }
                for (const std::string& other : keys) {
                    setting->ChangeKey(other);
                    CheckLabels(where + " (" + other + ")");
                }
                // Goes back to the key from the table, so that the label is found under it again
                // in the next size and language.
                setting->ChangeKey(key);
            }
        }
    }

    void CheckEveryLanguage(const std::string& where) {
        // Two window sizes times 16 languages make 32 passes over every screen.
        for (const glm::ivec2 window : {glm::ivec2(450, 800), glm::ivec2(1920, 1080)}) {
            engine::Screen::SetSize(window.x, window.y);
            for (int i = 0; i < kLanguageCount; ++i) {
                // The cast relies on the languages being numbered from 0 to 15 without gaps.
                manager->ChangeLanguage(static_cast<LanguageType>(i));
                // a label under a hidden panel has not started, so has no refresher yet
                for (LocalizationTextSetting* setting : AllSettings()) {
                    if (!setting->gameObject()->activeInHierarchy()) {
                        setting->OnChange();
                    }
                }
                const std::string at =
                    where + " " + std::to_string(window.x) + "x" + std::to_string(window.y);
                CheckLabels(at);
                CheckSwappedKeys(at);
                CheckFilledLabels(at);
                // The dialog is present only on some screens, and the questions need its instance.
                if (PopupUIController::Instance() != nullptr) {
                    CheckDialogQuestions(at);
                }
            }
        }
        // Later templates are thus created at 750 x 1334 and not at the last size checked.
        engine::Screen::SetSize(750, 1334);
    }

    LocalizationParsingManager* manager = nullptr;
    // Grows over all passes of one screen and is set to 0 before each, so it shows whether that
    // screen had any text at all.
    int checked = 0;
};

TEST_F(LocalisedLayoutTest, EveryTemplateLabelFitsInEveryLanguage) {
    const std::vector<std::string> templates = ScreensWithLabels("Prefab");
    // An empty scan would otherwise skip the loop and let the test pass without checking anything.
    ASSERT_FALSE(templates.empty());
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* screen = engine::InstantiateOrThrow(prefab, canvas->transform());
        // Gives the new screen time to start its components before its labels are measured.
        RunSeconds(0.1f);
        checked = 0;
        CheckEveryLanguage(path);
        EXPECT_GT(checked, 0) << path << ": no label was laid out";
        engine::GameObject::Destroy(screen);
        // AllSettings looks through the whole world, so the destroyed screen needs time to go; its
        // labels would otherwise be counted for the next template.
        RunSeconds(0.05f);
    }
}

TEST_F(LocalisedLayoutTest, EverySceneLabelFitsInEveryLanguage) {
    for (const std::string& path : ScreensWithLabels("Scenes")) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(path));
        RunSeconds(0.05f);
        checked = 0;
        CheckEveryLanguage(path);
        // The scene was chosen because its file names a LocalizationTextSetting, so a count of 0
        // means its labels were missing or empty in every pass.
        EXPECT_GT(checked, 0) << path << ": no label was laid out";
    }
}

}  // namespace
