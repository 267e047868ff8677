#pragma once
// The more-games page: a full-screen canvas of its own with the studio's other
// games, their pictures and the more, close and start buttons, all from the
// content server (servers.json or --content-server; without one the page is
// unavailable for the run). At app start it fetches the list and every picture
// once; game icons are cached in the data folder's "MoreGamesCache" folder and
// reused on later runs. Each opening may be cut by the list's rate and deals
// the games offered in this country onto the buttons at random. One page for
// the whole run: it survives scene loads, and a later copy destroys itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "services/MoreGameData.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RawImage;
}  // namespace engine

class MoreGamesUIController : public engine::Component {
    VONDREL_CLASS(MoreGamesUIController)
    static MoreGamesUIController* Instance() { return instance; }

    /// The list's path on the content server.
    static constexpr const char* kListPath = "/new_morelist/arcade/morelist.json";
    /// The icon cache, a folder of the data folder.
    static constexpr const char* kCacheFolder = "MoreGamesCache";
    /// Preference: 1 once the menu has been visited after installation.
    static constexpr const char* kIsMoreGameKey = "IsMoreGame";

    engine::Canvas* canvas = nullptr;
    engine::RawImage* bgImage = nullptr;
    engine::RawImage* closeButtonImage = nullptr;
    engine::RawImage* moreButtonImage = nullptr;
    engine::RawImage* startButtonImage = nullptr;
    engine::GameObject* moreButtonAnchor = nullptr;
    engine::GameObject* startButtonAnchor = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* moreButton = nullptr;
    engine::Button* startButton = nullptr;
    /// Each has a child "GameImage" (the icon) with a child "GotItImage" (the badge).
    std::vector<engine::Button*> gameButtons;
    /// The PACKAGE index of the game on each button; −1 for none.
    std::vector<int> dataIndex;
    int imageRequestCount = 0;
    int imageRequestCompleteCount = 0;
    MoreGameData moreGameData;
    /// The game icons, one slot per PACKAGE entry (nullptr: not loaded).
    std::vector<std::unique_ptr<engine::Texture>> gameButtonTexture;
    float startButtonAniScale = 1.03f;
    /// The app-store address of a game elsewhere than android; "*" is its id.
    std::string iosUrl = "itms-apps://apps.apple.com/app/id*";
    /// The studio's page in the store (android) and its web site (elsewhere).
    std::string developerPageUrl;
    std::string webSiteUrl;
    bool isDenyApp = false;
    int rate = 0;
    /// Seconds allowed for one download (the list or a picture).
    float requestTimeout = 20.0f;

    bool IsDenyApp() const { return isDenyApp; }
    /// The list is in and every picture load has ended (the page can open).
    bool IsReady() const;
    /// Whether the page is on screen.
    bool IsShowing() const;

    /// Tries to open the page; logs why when it does not.
    void SetOnMoreGames();
    void CloseUI();
    /// The back key while the page is open.
    void BackButtonEvent();
    /// The first menu of a launch: the page tries to open once, except on the
    /// very first visit after installation ("IsMoreGame").
    static void OpenOnMenuShow();

    ~MoreGamesUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RequestMoreGamesJson();
    engine::Routine LoadImage(std::string url, engine::RawImage* image);
    engine::Routine LoadButtonImage(std::string url, int index);
    bool CheckAllowedApp(const packageData& package) const;
    /// Downloads url + ".png" and decodes it, at most maxSide pixels a side;
    /// out stays nullptr (logged) when that fails.
    engine::Routine Download(std::string url, int maxSide, std::unique_ptr<engine::Texture>& out);
    void ShowGames();
    void OpenStorePage(int button);
    void PlayButtonSound() const;

    static inline MoreGamesUIController* instance = nullptr;
    bool listLoaded_ = false;
    /// A page picture (background, buttons, frame, badge) failed: the page stays shut.
    bool pagePictureMissing_ = false;
    bool bound_ = false;
    std::vector<std::unique_ptr<engine::Texture>> pagePictures_;
};
