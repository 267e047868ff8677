#pragma once
// The standard questions of the game, each filling the scene's shared dialog:
// quit, no advert, not enough cash, rate the game, cloud save and load, a new
// theme opened. Also the quit question as the menu's base back handler, the
// store page and the way to the shop. Static operations only.

#include <functional>
#include <string>

class PopupFunctionController {
public:
    /// The store pages of the game (configuration).
    static constexpr const char* androidStorePrefix = "market://details?id=";
    static constexpr const char* appStorePrefix = "itms-apps://itunes.apple.com/app/id";
    static constexpr const char* appStoreId = "1460218875";

    static void ExitGameUI();
    static void NotAdsUI();
    static void OpenCashLackUI();
    static void OpenReviewUI();
    /// time: the time of the stored cloud save, as text.
    static void DataSaveUI(const std::string& time, std::function<void()> onSave);
    static void DataLoadUI(const std::string& time, std::function<void()> onLoad);
    /// stageName and difficultyName are already localised.
    static void StageUnlockUI(const std::string& stageName, const std::string& difficultyName,
                              std::function<void()> onStage);

    /// Empties the back-key stack and puts the quit question at its bottom.
    static void Initialize();
    /// Opens the game's page in the platform's store.
    static void GetReview();
    /// Opens the shop unless it is open, and scrolls it to the cash packs.
    static void GoShop();

    /// The address GetReview opens on a platform.
    static std::string ReviewAddress(const std::string& platform);
    /// text with every "*" replaced by star and every "@" by at, in one pass.
    static std::string ReplacePlaceholders(const std::string& text, const std::string& star,
                                           const std::string& at);
    /// The body of the cloud save or load question.
    static std::string SaveLoadBody(const std::string& text1Key, const std::string& text2Key,
                                    const std::string& time);
};
