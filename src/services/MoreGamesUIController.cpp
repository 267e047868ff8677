/*
 * Runs the more-games page, from fetching its list to opening a store page. Awake keeps one
 * instance and starts RequestMoreGamesJson, which checks the list and starts one coroutine per
 * picture; the page can open once imageRequestCompleteCount equals imageRequestCount.
 * SetOnMoreGames makes the remaining tests, shows the canvas and lets ShowGames deal games to
 * buttons. dataIndex then links a button to its entry in PACKAGE and gameButtonTexture, which
 * share one index. The images hold plain pointers, so gameButtonTexture and pagePictures_ must
 * keep the textures as long as they are shown.
 */
#include "services/MoreGamesUIController.h"

#include <unistd.h>

#include <filesystem>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/SimplePlugIn.h"
#include "app/VondrelManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/device/Device.h"
#include "engine/image/Png.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebRequest.h"
#include "services/MoreGamesRules.h"
#include "services/ServerSettings.h"

VONDREL_REGISTER(MoreGamesUIController) {
    cls.Field("canvas", &MoreGamesUIController::canvas)
        .Field("bgImage", &MoreGamesUIController::bgImage)
        .Field("closeButtonImage", &MoreGamesUIController::closeButtonImage)
        .Field("moreButtonImage", &MoreGamesUIController::moreButtonImage)
        .Field("startButtonImage", &MoreGamesUIController::startButtonImage)
        .Field("moreButtonAnchor", &MoreGamesUIController::moreButtonAnchor)
        .Field("startButtonAnchor", &MoreGamesUIController::startButtonAnchor)
        .Field("closeButton", &MoreGamesUIController::closeButton)
        .Field("moreButton", &MoreGamesUIController::moreButton)
        .Field("startButton", &MoreGamesUIController::startButton)
        .Field("gameButtons", &MoreGamesUIController::gameButtons)
        .Field("dataIndex", &MoreGamesUIController::dataIndex)
        .Field("imageRequestCount", &MoreGamesUIController::imageRequestCount)
        .Field("imageRequestCompleteCount", &MoreGamesUIController::imageRequestCompleteCount)
        .Field("startButtonAniScale", &MoreGamesUIController::startButtonAniScale)
        .Field("iosUrl", &MoreGamesUIController::iosUrl)
        .Field("developerPageUrl", &MoreGamesUIController::developerPageUrl)
        .Field("webSiteUrl", &MoreGamesUIController::webSiteUrl)
        .Field("isDenyApp", &MoreGamesUIController::isDenyApp)
        .Field("rate", &MoreGamesUIController::rate)
        .Field("requestTimeout", &MoreGamesUIController::requestTimeout);
}

namespace {

// a list is a few kilobytes; pictures are phone-screen sized
constexpr std::size_t kMaxListBytes = 256 * 1024;
constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;
constexpr int kMaxPageSide = 2048;
constexpr int kMaxIconSide = 512;

// One side length bounds both width and height, 2048 for page pictures and 512 for icons; the byte
// limit is the same one Download sets on its request.
engine::Png::Limits PictureLimits(int maxSide) {
    engine::Png::Limits limits;
    limits.maxWidth = maxSide;
    limits.maxHeight = maxSide;
    limits.maxBytes = kMaxPictureBytes;
    return limits;
}

engine::RawImage* ChildImage(engine::Button* button, std::string_view path) {
    if (button == nullptr) {
        return nullptr;
    }
    engine::Transform* child = button->transform()->Find(path);
    return child != nullptr ? child->gameObject()->GetComponent<engine::RawImage>() : nullptr;
}

/// Writes the picture next to its final name and renames it over, so a crash
/// never leaves half an icon in the cache.
bool WriteCacheFile(const std::filesystem::path& file, const engine::Texture& picture,
                    std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    engine::Png::Image image{picture.width(), picture.height(), picture.pixels()};
    // The temporary file sits in the same folder because a rename cannot move a file between file
    // systems. The process id keeps two running processes apart, as in "bike_1.png.tmp4711".
    const std::filesystem::path temp =
        file.parent_path() / (file.filename().string() + ".tmp" + std::to_string(::getpid()));
    if (!engine::Png::WriteFile(temp, image, error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is taken first because the remove below overwrites ec.
        error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

MoreGamesUIController::~MoreGamesUIController() {
    // A duplicate that Awake turned away must not clear the pointer to the live page.
    if (instance == this) {
        instance = nullptr;
    }
}

void MoreGamesUIController::Awake() {
    if (instance != nullptr && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // -1 marks a button without a game, so OpenStorePage opens nothing before the first ShowGames.
    dataIndex.assign(gameButtons.size(), -1);
    if (canvas != nullptr) {
        canvas->SetEnabled(false);
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (!listLoaded_ && moreGameData.PACKAGE.empty()) {
        StartCoroutine(RequestMoreGamesJson());
    }
}

void MoreGamesUIController::Start() {
    // A turned-away duplicate must not bind the buttons, and bound_ keeps a second Start from
    // adding every listener twice, which would open a store page twice per click.
    if (instance != this || bound_) {
        return;
    }
    bound_ = true;
    for (std::size_t j = 0; j < gameButtons.size(); ++j) {
        if (gameButtons[j] != nullptr) {
            gameButtons[j]->onClick.AddListener([this, j] { OpenStorePage(static_cast<int>(j)); });
        }
    }
    if (moreButton != nullptr) {
        moreButton->onClick.AddListener([this] {
            PlayButtonSound();
            const bool android = engine::Application::platform() == "android";
            const std::string& page = android ? developerPageUrl : webSiteUrl;
            if (page.empty()) {
                engine::Debug::Log("the studio's page is not set; nothing to open");
                return;
            }
            engine::Device::OpenURL(page);
        });
    }
    for (engine::Button* button : {closeButton, startButton}) {
        if (button != nullptr) {
            button->onClick.AddListener([this] {
                PlayButtonSound();
                CloseUI();
            });
        }
    }
}

void MoreGamesUIController::OnDestroy() {
    if (instance != this) {
        return;
    }
    // The back handler is tied to this object and must not outlive it. ExistingInstance may give
    // null, and then there is nothing to remove.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(
            VoidCallback::Of(this, &MoreGamesUIController::BackButtonEvent));
    }
    instance = nullptr;
}

bool MoreGamesUIController::IsReady() const {
    // A failed picture counts as complete too, so this means that loading has ended, not that
    // every picture is there. listLoaded_ is needed because equal counters alone do not show that
    // a list arrived.
    return listLoaded_ && imageRequestCount == imageRequestCompleteCount;
}

bool MoreGamesUIController::IsShowing() const {
    return canvas != nullptr && canvas->enabled();
}

bool MoreGamesUIController::CheckAllowedApp(const packageData& package) const {
    bool mine = false;
    const bool allowed = MoreGamesRules::IsAllowed(package, SimplePlugIn::GetCountryCode(),
                                                   engine::Application::platform(),
                                                   engine::Application::identifier(), mine);
    if (mine) {
        engine::Debug::Log("This App is Mine : " + package.AOS_PACKAGE);
    }
    return allowed;
}

// Each early co_return leaves listLoaded_ as it was, so after a failure SetOnMoreGames refuses to
// open. Only Awake starts this request.
engine::Routine MoreGamesUIController::RequestMoreGamesJson() {
    const std::string server = ServerSettings::Current().contentServer;
    if (server.empty()) {
        engine::Debug::Log(
            "the more-games page is unavailable: no content server is set (contentServer in "
            "servers.json or --content-server)");
        co_return;
    }
    auto request = engine::WebRequest::Get(server + kListPath);
    request->limits.timeout = requestTimeout;
    request->limits.maxBytes = kMaxListBytes;
    request->Send();
    co_await request->Wait();
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::Log("Error : " + request->error());
        co_return;
    }
    MoreGameData list;
    std::string error;
    if (!MoreGameData::Parse(request->text(), list, error)) {
        engine::Debug::Log("the more-games page is unavailable: " + error);
        co_return;
    }
    moreGameData = std::move(list);
    isDenyApp = MoreGamesRules::ListHas(moreGameData.DENY_APPID, engine::Application::identifier());
    // The result can be ignored, as Parse has already refused a RATE this would reject.
    MoreGameData::ParseRate(moreGameData.RATE, rate);
    const std::size_t games = moreGameData.PACKAGE.size();
    gameButtonTexture.clear();
    // All slots exist before a coroutine starts, since icons finish in any order and each writes
    // to its own index. A slot left null means the game has no icon.
    gameButtonTexture.resize(games);
    pagePictures_.clear();
    // The 6 counts the page pictures started below: background, close, more, start, icon frame and
    // badge; 10 games make 16. Both counters are set before the first coroutine starts because a
    // cached icon finishes without waiting for a request. A new LoadImage call has to raise the 6,
    // or the counters will not agree at the end.
    imageRequestCount = static_cast<int>(games) + 6;
    imageRequestCompleteCount = 0;
    for (std::size_t i = 0; i < games; ++i) {
        packageData& game = moreGameData.PACKAGE[i];
        StartCoroutine(LoadButtonImage(game.IMG_URL, static_cast<int>(i)));
        game.isDeny = !CheckAllowedApp(game);
    }
    engine::Button* first = gameButtons.empty() ? nullptr : gameButtons[0];
    StartCoroutine(LoadImage(moreGameData.BG_IMG_URL_COL, bgImage));
    StartCoroutine(LoadImage(moreGameData.X_IMG_URL, closeButtonImage));
    StartCoroutine(LoadImage(moreGameData.MORE_IMG_URL, moreButtonImage));
    StartCoroutine(LoadImage(moreGameData.START_IMG_URL, startButtonImage));
    // Frame and badge are loaded into the first button alone; ShowGames copies them to the others.
    StartCoroutine(LoadImage(moreGameData.ICONBACK_IMG_URL,
                             first != nullptr ? first->GetComponent<engine::RawImage>() : nullptr));
    StartCoroutine(
        LoadImage(moreGameData.GOTIT_IMG_URL, ChildImage(first, "GameImage/GotItImage")));
    listLoaded_ = true;
}

// out refers to a variable in the awaiting coroutine, which stays suspended until this one ends.
// Callers pass it empty, and finding it still null is how they learn of a failed request or
// decode.
engine::Routine MoreGamesUIController::Download(std::string url, int maxSide,
                                                std::unique_ptr<engine::Texture>& out) {
    auto request = engine::WebRequest::Get(url + ".png");
    request->limits.timeout = requestTimeout;
    request->limits.maxBytes = kMaxPictureBytes;
    request->Send();
    co_await request->Wait();
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::Log("Error : " + request->error() + " (" + url + ".png)");
        co_return;
    }
    std::string error;
    out = engine::Texture::FromPng(request->bytes(), error, PictureLimits(maxSide));
    if (out == nullptr) {
        engine::Debug::Log("the picture " + url + ".png does not decode: " + error);
    }
}

// One missing page picture sets pagePictureMissing_ and keeps the whole page shut, whereas a
// missing icon only drops its game. url is a copy because the coroutine may go on after its caller
// has ended.
engine::Routine MoreGamesUIController::LoadImage(std::string url, engine::RawImage* image) {
    std::unique_ptr<engine::Texture> picture;
    co_await Download(url, kMaxPageSide, picture);
    if (picture == nullptr) {
        pagePictureMissing_ = true;
    } else {
        if (image != nullptr) {
            // The image gets the bare pointer; moving the owner into pagePictures_ below does not
            // change the texture's address.
            image->texture = picture.get();
        }
        pagePictures_.push_back(std::move(picture));
    }
    ++imageRequestCompleteCount;
}

// Takes the icon from the cache when it is there and loads, else downloads it and caches it for
// the next run. A cached file is used without asking the server, so a new picture is fetched only
// under another cache name.
engine::Routine MoreGamesUIController::LoadButtonImage(std::string url, int index) {
    const std::string name = MoreGamesRules::CacheFileName(url);
    const std::filesystem::path dir = engine::Application::persistentDataPath();
    // An empty path switches the cache off for this icon: neither the read nor the write below is
    // tried.
    const std::filesystem::path file =
        dir.empty() || name.empty() ? std::filesystem::path() : dir / kCacheFolder / name;
    std::unique_ptr<engine::Texture> picture;
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
        engine::Png::Image image;
        std::string error;
        if (engine::Png::ReadFile(file, image, error, PictureLimits(kMaxIconSide))) {
            picture =
                std::make_unique<engine::Texture>(image.width, image.height, std::move(image.rgba));
        } else {
            // a damaged cache file is fetched again and replaced
            engine::Debug::Log("the cached icon " + name + " does not load (" + error +
                               "); downloading it again");
        }
    }
    if (picture == nullptr) {
        engine::Debug::Log("No Texture File");
        co_await Download(url, kMaxIconSide, picture);
        if (picture != nullptr && !file.empty()) {
            std::string error;
            if (!WriteCacheFile(file, *picture, error)) {
                engine::Debug::Log("the icon " + name + " is not cached: " + error);
            }
        }
    }
    if (picture == nullptr) {
        engine::Debug::Log("the game " +
                           moreGameData.PACKAGE[static_cast<std::size_t>(index)].AOS_PACKAGE +
                           " has no icon and is left out");
    }
    gameButtonTexture[static_cast<std::size_t>(index)] = std::move(picture);
    ++imageRequestCompleteCount;
}

void MoreGamesUIController::SetOnMoreGames() {
    if (isDenyApp) {
        engine::Debug::Log("Deny app");
        return;
    }
    if (imageRequestCount != imageRequestCompleteCount) {
        engine::Debug::Log("Image Load not Complete");
        return;
    }
    if (!listLoaded_) {
        engine::Debug::Log("the more-games page is unavailable for this run");
        return;
    }
    if (pagePictureMissing_) {
        engine::Debug::Log("the more-games page is unavailable: a page picture did not load");
        return;
    }
    if (IsShowing()) {
        return;
    }
    const int draw = engine::Random::Range(0, 100);
    // Equality passes: with rate 50 a draw of 50 opens the page and 51 does not. The draw comes
    // after the other tests, so a page that cannot open uses up no random number.
    if (rate < draw) {
        engine::Debug::Log("Random Cut");
        return;
    }
    canvas->SetEnabled(true);
    engine::Debug::Log("MoreGamesUIController open");
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_popup", 1.0f, false);
    ShowGames();
    // Each way of closing has to take this entry off again: CloseUI, BackButtonEvent and OnDestroy
    // do.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &MoreGamesUIController::BackButtonEvent));
}

// Deals the games anew at each opening. With five games, game 1 denied and game 3 without an icon,
// the candidates are 0, 2 and 4; on four buttons the last one gets -1 and is hidden. Buttons are
// reused, so what was set for one game has to be set again for the next.
void MoreGamesUIController::ShowGames() {
    std::vector<int> candidates;
    for (std::size_t i = 0; i < moreGameData.PACKAGE.size(); ++i) {
        // a game whose icon did not load would show an empty button
        if (!moreGameData.PACKAGE[i].isDeny && gameButtonTexture[i] != nullptr) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    dataIndex = MoreGamesRules::Deal(std::move(candidates), gameButtons.size(),
                                     [](int n) { return engine::Random::Range(0, n); });
    engine::Button* first = gameButtons.empty() ? nullptr : gameButtons[0];
    engine::RawImage* firstFrame =
        first != nullptr ? first->GetComponent<engine::RawImage>() : nullptr;
    engine::RawImage* firstBadge = ChildImage(first, "GameImage/GotItImage");
    for (std::size_t j = 0; j < gameButtons.size(); ++j) {
        engine::Button* button = gameButtons[j];
        if (button == nullptr) {
            continue;
        }
        if (dataIndex[j] < 0) {
            button->gameObject()->SetActive(false);
            continue;
        }
        button->gameObject()->SetActive(true);
        const packageData& game = moreGameData.PACKAGE[static_cast<std::size_t>(dataIndex[j])];
        engine::RawImage* icon = ChildImage(button, "GameImage");
        engine::RawImage* badge = ChildImage(button, "GameImage/GotItImage");
        if (icon != nullptr) {
            icon->texture = gameButtonTexture[static_cast<std::size_t>(dataIndex[j])].get();
        }
        if (engine::RawImage* frame = button->GetComponent<engine::RawImage>();
            frame != nullptr && firstFrame != nullptr) {
            frame->texture = firstFrame->texture;
        }
        if (badge != nullptr && firstBadge != nullptr) {
            badge->texture = firstBadge->texture;
        }
        const bool installed = SimplePlugIn::GetIsInstalled(game.AOS_PACKAGE);
        if (icon != nullptr) {
            // Full opacity is written for a game that is not installed as well, because the button
            // may still be dimmed from an earlier opening.
            icon->color = engine::Color{1.0f, 1.0f, 1.0f, installed ? 0.7f : 1.0f};
        }
        if (badge != nullptr) {
            badge->gameObject()->SetActive(installed);
        }
    }
    for (engine::RawImage* picture : {moreButtonImage, startButtonImage}) {
        if (picture != nullptr && picture->texture != nullptr) {
            if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
                rect->sizeDelta = glm::vec2(static_cast<float>(picture->texture->width()),
                                            static_cast<float>(picture->texture->height()));
            }
        }
    }
    if (startButton != nullptr) {
        engine::Transform* pulse = startButton->transform();
        // Stops the pulse of an earlier opening and returns to size 1; otherwise a second tween
        // would join it and start from a half-grown button.
        engine::Tweens::Kill(pulse);
        pulse->localScale = glm::vec3(1.0f);
        engine::Tweens::Scale(pulse, glm::vec3(startButtonAniScale), 0.35f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    }
    const float g =
        MoreGamesRules::NarrowScreenScale(engine::Screen::width(), engine::Screen::height());
    for (engine::GameObject* anchor : {moreButtonAnchor, startButtonAnchor}) {
        if (anchor != nullptr) {
            anchor->transform()->localScale = glm::vec3(g);
        }
    }
}

void MoreGamesUIController::OpenStorePage(int button) {
    PlayButtonSound();
    // Covers a button number outside the dealt range and a button that holds -1; the click sound
    // has been played by then.
    if (button < 0 || static_cast<std::size_t>(button) >= dataIndex.size() ||
        dataIndex[button] < 0) {
        return;
    }
    const packageData& game = moreGameData.PACKAGE[static_cast<std::size_t>(dataIndex[button])];
    const std::string address =
        MoreGamesRules::StoreAddress(game, engine::Application::platform(), iosUrl);
    if (address.empty()) {
        engine::Debug::Log("the store id of " + game.AOS_PACKAGE + " is not valid; nothing opened");
        return;
    }
    engine::Device::OpenURL(address);
}

// Hides the page and removes the back handler but plays no sound, since its button listeners do
// that first. dataIndex and the textures stay as they are.
void MoreGamesUIController::CloseUI() {
    if (canvas != nullptr) {
        canvas->SetEnabled(false);
    }
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &MoreGamesUIController::BackButtonEvent));
}

void MoreGamesUIController::BackButtonEvent() {
    PlayButtonSound();
    if (canvas != nullptr) {
        canvas->SetEnabled(false);
    }
    // the stack pops its top entry only above the scene's base handler; an entry
    // left behind would answer the next back key for a page that is not open
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &MoreGamesUIController::BackButtonEvent));
}

void MoreGamesUIController::PlayButtonSound() const {
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
}

// Makes one attempt for each time isMoreGameShow is raised: the flag is cleared even when
// SetOnMoreGames refuses, for example while pictures load or after a losing draw. The very first
// call only stores the key and leaves the flag alone, so a later call can still use it.
void MoreGamesUIController::OpenOnMenuShow() {
    if (engine::PlayerPrefs::GetInt(kIsMoreGameKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(kIsMoreGameKey, 1);
        engine::PlayerPrefs::Save();
        return;  // the very first menu after installation stays calm
    }
    VondrelManager* root = VondrelManager::Instance();
    if (root != nullptr && root->isMoreGameShow) {
        if (MoreGamesUIController* page = Instance()) {
            page->SetOnMoreGames();
        }
        root->isMoreGameShow = false;
    }
}
