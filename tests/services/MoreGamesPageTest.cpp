// The more-games page against a real HTTP server in the process: a good list
// is filtered, dealt, badged and cached; a server that answers badly leaves
// the page unavailable (or shown without what was broken), never writes
// outside the cache folder and never holds more than the limits allow.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/image/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebSubsystem.h"
#include "services/MoreGamesUIController.h"
#include "support/LocalHttpServer.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the more-games page against an in-process HTTP server whose answers each test scripts, then
// checks what the page shows, logs, writes to disk and holds in memory. A ServerScript describes
// the answers; StartRun builds a fresh world, starts the server and the engine's subsystems, and
// wakes the page; Settle runs frames until the downloads are over. Only then do the tests open the
// page, since opening depends on the list and pictures having arrived. Server handlers run on
// other threads than the frames, and a TempStore supplies the data folder that can outlive a run.
std::string PngBytes(int w, int h, std::uint8_t shade) {
    engine::Png::Image image{w, h,
                             std::vector<std::uint8_t>(static_cast<size_t>(w * h) * 4, shade)};
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(engine::Png::Encode(image, out, error)) << error;
    return std::string(out.begin(), out.end());
}

// Computes the CRC-32 that PNG chunks carry, bit by bit and without a table. Speed doesn't matter
// here, as the input is 17 bytes.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // Subtracting the low bit from zero gives a mask: a set bit yields 0xFFFFFFFF and the
            // polynomial is mixed in, a clear bit yields 0 and the step is a plain shift.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

/// A valid small PNG whose header claims a picture of w × h (a decompression bomb's shape).
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string png = PngBytes(1, 1, 200);
    auto put = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the high byte first, so 100000 (0x000186A0) is written as 00
            // 01 86 A0.
            png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        }
    };
    // The 8-byte signature, the chunk length and the chunk type take 4 + 4 more bytes, so the
    // width starts at 16 and the height at 20. The 13 header bytes end at 28, which puts the
    // checksum at 29.
    put(16, w);
    put(20, h);
    // Must come after both writes, since it covers them. With a stale checksum a decoder could
    // reject the file as damaged before it ever looked at the size.
    put(29, Crc32(png.substr(12, 17)));  // "IHDR" and its 13 bytes
    return png;
}

// Builds one list entry as JSON text. Nothing is escaped, so the arguments must not contain quotes
// or backslashes. Country codes go in as one string separated by bars, such as kr|jp.
std::string Game(const std::string& package, const std::string& icon, const std::string& aosAllow,
                 const std::string& aosDeny) {
    return R"({"AOS_ALLOW_CONTRY_CODE": ")" + aosAllow + R"(", "AOS_DENY_CONTRY_CODE": ")" +
           aosDeny + R"(", "IOS_ALLOW_CONTRY_CODE": "", "IOS_DENY_CONTRY_CODE": "",
             "AOS_PACKAGE": ")" +
           package + R"(", "iOS_APPID": "42", "IMG_URL": ")" + icon + "\"}";
}

/// What the server answers; base is "http://127.0.0.1:port".
struct ServerScript {
    // Kept as text because the list carries the rate in quotes; a bare number there is one of the
    // bad answers tested below.
    std::string rate = "100";
    // Left empty, the server deals out GoodGames.
    std::function<std::string(const std::string& base)> games;
    /// Overrides of single paths (status and body, or a custom handler).
    std::function<bool(const httplib::Request&, httplib::Response&)> special;
};

// Five entries, each with its own reason to be here: alpha has no restrictions, bravo denies us,
// charlie allows just kr and jp, com.vondrel.moto is the app itself, and echo serves as the
// installed game. The picture addresses have no extension; the requests arrive with .png added.
std::string GoodGames(const std::string& base) {
    const std::string p = base + "/p/";
    return "[" + Game("com.test.alpha", p + "alpha", "", "") + "," +
           Game("com.test.bravo", p + "bravo", "", "us") + "," +
           Game("com.test.charlie", p + "charlie", "kr|jp", "") + "," +
           Game("com.vondrel.moto", p + "alpha", "", "") + "," +
           Game("com.test.echo", p + "echo", "", "") + "]";
}

// Builds the whole list. The games argument is a finished JSON array and goes in without quotes.
// Tests make their variants by replacing exact pieces of this text, so changes to its spacing or
// to com.test.retired have to be carried over to them.
std::string ListText(const std::string& base, const std::string& rate, const std::string& games) {
    const std::string p = base + "/p/";
    return R"({"DENY_APPID": "com.test.retired", "RATE": ")" + rate + R"(",
      "BG_IMG_URL_COL": ")" +
           p + R"(bg", "GOTIT_IMG_URL": ")" + p + R"(gotit",
      "ICONBACK_IMG_URL": ")" +
           p + R"(frame", "MORE_IMG_URL": ")" + p + R"(more",
      "START_IMG_URL": ")" +
           p + R"(start", "X_IMG_URL": ")" + p + R"(x", "PACKAGE": )" + games + "}";
}

class MoreGamesPageTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(750, 1334);
        engine::EventSystem::Reset();
        // A fixed seed gives the same random draws in each run, so the dealing of games to buttons
        // is repeatable.
        engine::Random::InitState(7);
    }
    void TearDown() override {
        // The server goes first, because its handler reads members of this fixture.
        StopRun();
        WorldFixture::TearDown();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(450, 800);
    }

    /// Starts a server playing script and the page in a fresh world on dir.
    void StartRun(const ServerScript& script, const fs::path& dir, float timeout = 5.0f) {
        // Ends an earlier run, which lets one test call StartRun twice on the same folder to see
        // what the cache keeps.
        StopRun();
        ResetAll();
        engine::EventSystem::Reset();
        http = std::make_unique<engine_test::LocalHttpServer>();
        iconRequests = 0;
        auto& s = http->server();
        // One handler takes all GET requests. The script's special answer comes first, and when it
        // returns false the request falls through to the list, the pictures or a 404. The script
        // is captured by value because requests arrive after StartRun has returned.
        s.Get(".*", [this, script](const httplib::Request& req, httplib::Response& res) {
            if (script.special && script.special(req, res)) {
                return;
            }
            const std::string base = http->Url("");
            if (req.path == MoreGamesUIController::kListPath) {
                res.set_content(ListText(base, script.rate,
                                         script.games ? script.games(base) : GoodGames(base)),
                                "application/json");
                return;
            }
            static const std::map<std::string, std::pair<int, int>> sizes = {
                {"bg", {75, 133}},   {"gotit", {24, 24}},  {"frame", {60, 60}},
                {"more", {130, 55}}, {"start", {120, 50}}, {"x", {40, 40}}};
            // Cuts off the leading /p/ and the trailing .png: /p/alpha.png has 12 characters, so
            // 12 - 3 - 4 = 5 are taken from index 3, giving alpha.
            const std::string name = req.path.substr(3, req.path.size() - 3 - 4);
            if (req.path.starts_with("/p/") && req.path.ends_with(".png")) {
                const auto it = sizes.find(name);
                if (it == sizes.end()) {
                    // A name outside the table is a game's icon. Counting these shows later which
                    // icons came from the cache instead of the server.
                    ++iconRequests;
                }
                const auto [w, h] = it != sizes.end() ? it->second : std::pair{50, 50};
                // The shade depends on the length of the name, so alpha gets 5 * 20 = 100.
                res.set_content(PngBytes(w, h, static_cast<std::uint8_t>(name.size() * 20)),
                                "image/png");
                return;
            }
            res.status = 404;
        });
        // The server has to be listening before the page is activated at the end of this method.
        ASSERT_TRUE(http->Start());
        engine::LaunchOptions options{.headless = true};
        options.dataDir = dir;
        // Fixes the country, so the allow and deny lists give the same result on any machine.
        options.country = "us";
        options.countryGiven = true;
        options.contentServer = http->Url("");
        engine::Application::SetOptionsForTest(options);
        engine::Application::StartSubsystems(options);
        // the page wakes under an inactive holder so its time-out can be set first
        holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        engine::GameObject* go = engine::InstantiateOrThrow(
            engine::Resources::Load<engine::Prefab>("Prefab/UI/MoreGamesUI"), holder->transform());
        page = go->GetComponent<MoreGamesUIController>();
        page->requestTimeout = timeout;
        holder->SetActive(true);
    }

    // A set http pointer means that a run is active, so a second call does nothing. The subsystems
    // are stopped under the same condition because StartRun starts both together.
    void StopRun() {
        if (http) {
            http->Stop();
            http.reset();
            engine::Application::StopSubsystems();
        }
    }

    /// Frames until the page has settled: ready, or no transfer left (up to 10 s).
    void Settle() {
        // The limit is in real time, not game time, because the server's threads answer in real
        // time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int idle = 0;
        // Three quiet frames in a row are required, as a single one may fall between the end of
        // one transfer and the start of the next, for example after the list and before its
        // pictures.
        while (std::chrono::steady_clock::now() < deadline && idle < 3) {
            engine::Application::Frame(1.0f / 60.0f);
            // Gives the server and transfer threads time to work; without the pause the loop would
            // spin through frames faster than answers can come.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const bool busy = engine::WebSubsystem::Instance()->pendingCount() > 0;
            // The condition covers both parts of the or, so a pending transfer or an unfinished
            // picture sets the count back to zero.
            idle =
                busy || (page->imageRequestCount != page->imageRequestCompleteCount) ? 0 : idle + 1;
        }
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Application::Frame(1.0f / 60.0f);
        }
    }
    // Presses and releases at the button's centre. The two events go into separate frames, so the
    // press is handled before the release.
    static void Click(const engine::Button* button) {
        const glm::vec2 at = engine::Screen::CanvasToScreen(
            button->GetComponent<engine::RectTransform>()->canvasRect().center());
        engine::Input::InjectPointer(engine::PointerAction::Down, at);
        Frames(1);
        engine::Input::InjectPointer(engine::PointerAction::Up, at);
        Frames(1);
    }

    /// Every file under dir, as paths relative to it.
    static std::set<std::string> Files(const fs::path& dir) {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                files.insert(fs::relative(entry.path(), dir).string());
            }
        }
        return files;
    }
    /// The files the page may leave: the cache's pictures (the store and the trace are the test's).
    static void ExpectOnlyCacheFiles(const fs::path& dir) {
        for (const std::string& file : Files(dir)) {
            const bool ours = file.starts_with("prefs.sqlite") || file.starts_with("trace") ||
                              file == "installed-apps.txt";
            const bool cache =
                file.starts_with(std::string(MoreGamesUIController::kCacheFolder) + "/") &&
                file.ends_with(".png") && file.find('/', 16) == std::string::npos;
            EXPECT_TRUE(ours || cache) << "written outside the cache: " << file;
        }
    }
    // Adds up the pixel data of the game icons and the four page images; a missing texture counts
    // as zero. Comparing the sum with a limit shows whether an oversized picture was kept.
    std::size_t TextureBytes() const {
        std::size_t bytes = 0;
        for (const auto& t : page->gameButtonTexture) {
            bytes += t ? t->pixels().size() : 0;
        }
        for (engine::RawImage* image : {page->bgImage, page->closeButtonImage,
                                        page->moreButtonImage, page->startButtonImage}) {
            bytes += image->texture != nullptr ? image->texture->pixels().size() : 0;
        }
        return bytes;
    }
    /// The packages on the shown buttons.
    std::multiset<std::string> Shown() const {
        // A multiset keeps duplicates, so a game dealt to two buttons makes the comparison fail
        // instead of vanishing in a set.
        std::multiset<std::string> shown;
        for (size_t j = 0; j < page->gameButtons.size(); ++j) {
            if (page->gameButtons[j]->gameObject()->activeSelf()) {
                EXPECT_GE(page->dataIndex[j], 0);
                // EXPECT_GE reports the failure but carries on, so this guard keeps -1 from being
                // cast to a huge index into PACKAGE.
                if (page->dataIndex[j] < 0) {
                    continue;
                }
                shown.insert(page->moreGameData.PACKAGE[static_cast<size_t>(page->dataIndex[j])]
                                 .AOS_PACKAGE);
            }
        }
        return shown;
    }

    std::unique_ptr<engine_test::LocalHttpServer> http;
    // Atomic because the server's threads count up while the test's thread reads.
    std::atomic<int> iconRequests{0};
    engine::GameObject* holder = nullptr;
    // Belongs to the world, not to the fixture; StartRun resets the world and points this at the
    // new page.
    MoreGamesUIController* page = nullptr;
};

TEST_F(MoreGamesPageTest, AGoodListShowsTheGamesOfferedHereWithBadgesAndCachesTheIcons) {
    testing_support::TempStore store;
    // Written before the run starts, so that the page finds echo installed. The temporary stream
    // closes at the end of the statement, which puts the text on disk in time.
    std::ofstream(store.dir() / "installed-apps.txt") << "com.test.echo\n";
    StartRun({}, store.dir());
    Settle();
    ASSERT_TRUE(page->IsReady());
    // Five icons, one for each list entry whether offered or not, and six page pictures:
    // background, badge, frame, more, start and close.
    EXPECT_EQ(page->imageRequestCount, 5 + 6);
    EXPECT_TRUE(store.Logged("This App is Mine : com.vondrel.moto"));
    page->SetOnMoreGames();
    ASSERT_TRUE(page->IsShowing());
    // us: alpha and echo are offered, bravo is denied, charlie is only for kr and jp
    EXPECT_EQ(Shown(), (std::multiset<std::string>{"com.test.alpha", "com.test.echo"}));
    int hidden = 0;
    for (size_t j = 0; j < page->gameButtons.size(); ++j) {
        engine::GameObject* button = page->gameButtons[j]->gameObject();
        if (!button->activeSelf()) {
            ++hidden;
            EXPECT_EQ(page->dataIndex[j], -1);
            continue;
        }
        const std::string& package =
            page->moreGameData.PACKAGE[static_cast<size_t>(page->dataIndex[j])].AOS_PACKAGE;
        auto* icon =
            button->transform()->Find("GameImage")->gameObject()->GetComponent<engine::RawImage>();
        auto* badge = button->transform()->Find("GameImage/GotItImage")->gameObject();
        const bool installed = package == "com.test.echo";
        EXPECT_FLOAT_EQ(icon->color.a, installed ? 0.7f : 1.0f) << package;
        EXPECT_EQ(badge->activeSelf(), installed) << package;
        EXPECT_NE(icon->texture, nullptr);
        EXPECT_EQ(button->GetComponent<engine::RawImage>()->texture,
                  page->gameButtons[0]->GetComponent<engine::RawImage>()->texture)
            << "every button gets the first one's frame";
    }
    // Two games on offer leave two of the four buttons without one; these are switched off and
    // hold index -1.
    EXPECT_EQ(hidden, 2);
    // the more and start buttons take their pictures' size
    EXPECT_EQ(page->moreButtonImage->GetComponent<engine::RectTransform>()->sizeDelta,
              glm::vec2(130, 55));
    EXPECT_EQ(page->startButtonImage->GetComponent<engine::RectTransform>()->sizeDelta,
              glm::vec2(120, 50));
    // Bravo and charlie are cached too, although they aren't offered in this country.
    const std::set<std::string> cached = {"MoreGamesCache/alpha.png", "MoreGamesCache/bravo.png",
                                          "MoreGamesCache/charlie.png", "MoreGamesCache/echo.png"};
    for (const std::string& file : cached) {
        EXPECT_TRUE(Files(store.dir()).contains(file)) << file;
    }
    ExpectOnlyCacheFiles(store.dir());

    // the start button pulses; a game button opens its store page and leaves the page open
    Frames(10);
    EXPECT_GT(page->startButton->transform()->localScale.x, 1.0f);
    // The pulse peaks at 1.03; the small addition allows for float rounding.
    EXPECT_LE(page->startButton->transform()->localScale.x, 1.03f + 1e-4f);
    Click(page->gameButtons[0]);
    // Stops at the common prefix because the deal decides whether alpha or echo sits on the first
    // button.
    EXPECT_TRUE(store.Logged("details?id=com.test."));
    EXPECT_TRUE(page->IsShowing());
    // the back key shuts it; it opens again, freshly dealt, and the close button shuts it
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_FALSE(page->IsShowing());
    page->SetOnMoreGames();
    ASSERT_TRUE(page->IsShowing());
    Click(page->closeButton);
    EXPECT_FALSE(page->IsShowing());
    // Two openings and two closings by different ways must leave no back-key entry behind.
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 0u);

    // the next run takes the icons from the cache and asks only for the page's pictures;
    // a damaged cache file is fetched again
    std::ofstream(store.dir() / "MoreGamesCache/echo.png", std::ios::trunc) << "not a picture";
    // Uses the same folder, so the cache survives while the world, the page and the icon counter
    // start afresh.
    StartRun({}, store.dir());
    Settle();
    ASSERT_TRUE(page->IsReady());
    // Alpha, bravo and charlie are read from disk, and the app's own entry shares alpha's picture.
    // That leaves the damaged echo as the single request.
    EXPECT_EQ(iconRequests.load(), 1) << "echo only";
    std::string error;
    engine::Png::Image image;
    // Decoding the file proves that the new download replaced the damaged one on disk.
    EXPECT_TRUE(engine::Png::ReadFile(store.dir() / "MoreGamesCache/echo.png", image, error));
}

TEST_F(MoreGamesPageTest, TheRateAndTheDenyListDecideWhetherAnOpeningHappens) {
    struct Case {
        const char* name;
        std::string rate;
        std::string denyOwn;  // DENY_APPID
        int opens;            // of 40 tries
        const char* log;
    };
    // The first two rates leave nothing to chance, so the counts must be exactly 40 and 0. In the
    // third the rate would allow each opening, so the deny list alone must stop it.
    const Case cases[] = {{"rate 100 always opens", "100", "", 40, nullptr},
                          {"rate -1 never opens", "-1", "", 0, "Random Cut"},
                          {"this app denied", "100", "com.a|com.vondrel.moto", 0, "Deny app"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempStore store;
        ServerScript script;
        script.rate = c.rate;
        const std::string deny = c.denyOwn;
        script.special = [this, deny, rate = c.rate](const httplib::Request& req,
                                                     httplib::Response& res) {
            // With no deny text the standard answer is used, which already carries the case's rate
            // through script.rate.
            if (req.path != MoreGamesUIController::kListPath || deny.empty()) {
                return false;
            }
            std::string text = ListText(http->Url(""), rate, GoodGames(http->Url("")));
            // com.test.retired is 16 characters long; the case's own deny list takes its place.
            text.replace(text.find("com.test.retired"), 16, deny);
            res.set_content(text, "application/json");
            return true;
        };
        StartRun(script, store.dir());
        Settle();
        int opens = 0;
        // Repeats the opening 40 times, since a page that opened just now and then could pass a
        // single try.
        for (int i = 0; i < 40; ++i) {
            page->SetOnMoreGames();
            opens += page->IsShowing();
            page->CloseUI();
        }
        EXPECT_EQ(opens, c.opens);
        if (c.log != nullptr) {
            EXPECT_TRUE(store.Logged(c.log));
        }
    }
}

TEST_F(MoreGamesPageTest, OnANarrowScreenTheButtonAnchorsShrink) {
    testing_support::TempStore store;
    StartRun({}, store.dir());
    // The size changes after the page has woken but before it opens. Width to height falls from
    // 750/1334, about 0.56, to 720/1560, about 0.46, and the expected scale belongs to the
    // narrower shape.
    engine::Screen::SetSize(720, 1560);
    Settle();
    page->SetOnMoreGames();
    ASSERT_TRUE(page->IsShowing());
    EXPECT_NEAR(page->moreButtonAnchor->transform()->localScale.x, 0.8993f, 1e-4f);
    EXPECT_NEAR(page->startButtonAnchor->transform()->localScale.y, 0.8993f, 1e-4f);
}

TEST_F(MoreGamesPageTest, AServerThatAnswersBadlyNeverBreaksThePage) {
    // Unavailable means the page refuses to open at all; ShownWithout means it opens with exactly
    // the games named in offered.
    enum class Outcome { Unavailable, ShownWithout };
    struct Case {
        const char* name;
        // Returns true when it has answered the request, false to leave it to the standard
        // answers. It receives the server as well, because some answers need its address or its
        // interruptible wait.
        std::function<bool(engine_test::LocalHttpServer&, const httplib::Request&,
                           httplib::Response&)>
            answer;
        Outcome outcome;
        const char* log;
        std::set<std::string> offered = {};  // for ShownWithout
        float timeout = 8.0f;                // seconds a download may take
    };
    const std::string list = MoreGamesUIController::kListPath;
    // Limits an answer to the list's path, so the pictures of the same case are still served
    // normally.
    auto onList = [list](std::function<void(engine_test::LocalHttpServer&, httplib::Response&)> f) {
        return [list, f](engine_test::LocalHttpServer& s, const httplib::Request& req,
                         httplib::Response& res) {
            if (req.path != list) {
                return false;
            }
            f(s, res);
            return true;
        };
    };
    // The counterpart for one picture: the list and the other pictures stay good, so the outcome
    // depends on this picture alone.
    auto onPicture = [](std::string path,
                        std::function<void(engine_test::LocalHttpServer&, httplib::Response&)> f) {
        return [path, f](engine_test::LocalHttpServer& s, const httplib::Request& req,
                         httplib::Response& res) {
            if (req.path != path) {
                return false;
            }
            f(s, res);
            return true;
        };
    };
    // Breaks one detail of an otherwise good list by replacing the first match. The from text must
    // occur in it exactly, because replacing at a position that wasn't found throws.
    auto listWith = [](std::string from, std::string to) {
        return [from, to](engine_test::LocalHttpServer& s, httplib::Response& res) {
            std::string text = ListText(s.Url(""), "100", GoodGames(s.Url("")));
            text.replace(text.find(from), from.size(), to);
            res.set_content(text, "application/json");
        };
    };
    const std::set<std::string> both = {"com.test.alpha", "com.test.echo"};
    const Case cases[] = {
        {"bad JSON",
         onList([](auto&, auto& res) { res.set_content("{\"RATE\": \"1", "text/plain"); }),
         Outcome::Unavailable, "not JSON"},
        {"a rate of the wrong type", onList(listWith("\"RATE\": \"100\"", "\"RATE\": 100")),
         Outcome::Unavailable, "RATE is not a text"},
        {"a rate that is not a number", onList(listWith("\"RATE\": \"100\"", "\"RATE\": \"all\"")),
         Outcome::Unavailable, "not a whole number"},
        {"a missing key", onList(listWith("\"X_IMG_URL\"", "\"Y_IMG_URL\"")), Outcome::Unavailable,
         "has no X_IMG_URL"},
        {"a game of the wrong type", onList(listWith("\"PACKAGE\": [", "\"PACKAGE\": [7, ")),
         Outcome::Unavailable, "PACKAGE[0] is not an object"},
        {"an error status", onList([](auto&, auto& res) { res.status = 500; }),
         Outcome::Unavailable, "Error : HTTP 500"},
        {"not found", onList([](auto&, auto& res) { res.status = 404; }), Outcome::Unavailable,
         "Error : HTTP 404"},
        {"a redirect to a file",
         onList([](auto&, auto& res) { res.set_redirect("file:///etc/passwd"); }),
         Outcome::Unavailable, "Error : "},
        {"a redirect loop", onList([list](auto&, auto& res) { res.set_redirect(list); }),
         Outcome::Unavailable, "Error : "},
        {"a redirect to the list", onList([](auto& s, auto& res) {
             // The target is answered by the handler in the loop below, so this redirect leads to
             // a good list and the page must follow it.
             res.set_redirect("/moved/list");
             (void)s;
         }),
         Outcome::ShownWithout, nullptr, both},
        {"a huge list", onList([](auto&, auto& res) {
             // 300 KB of blanks. The expected log is a transfer error and not a JSON one, so the
             // size has to end the download before parsing.
             res.set_content(std::string(300 * 1024, ' '), "application/json");
         }),
         Outcome::Unavailable, "Error : "},
        {"a slow list",
         onList([](auto& s, auto& res) {
             // Four seconds of silence against this case's limit of one second, so the time-out
             // fires well before the answer.
             s.Wait(4.0);
             res.set_content("{}", "application/json");
         }),
         Outcome::Unavailable,
         "timed out",
         {},
         1.0f},
        {"a dropped connection", onList([](auto&, auto& res) {
             // Announces 10000 bytes but delivers 15 before the connection ends, so the client can
             // tell that the body is incomplete.
             res.set_content_provider(10000, "application/json",
                                      [](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write("{\"DENY_APPID\": ", 15);
                                          return false;  // the server hangs up
                                      });
         }),
         Outcome::Unavailable, "Error : "},
        {"a huge background",
         onPicture("/p/bg.png",
                   [](auto&, auto& res) {
                       // 5 MB of filler; the log names a picture that did not load, unlike the
                       // cut-off badge below, which arrives and then fails to decode.
                       res.set_content(std::string(5 * 1024 * 1024, 'x'), "image/png");
                   }),
         Outcome::Unavailable, "a page picture did not load"},
        {"a broken badge",
         onPicture("/p/gotit.png",
                   [](auto&, auto& res) {
                       // Forty bytes keep the signature and the complete 33-byte header part, then
                       // break off, so the picture looks valid until its data is read.
                       res.set_content(PngBytes(8, 8, 1).substr(0, 40), "image/png");
                   }),
         Outcome::Unavailable, "does not decode"},
        {"a broken icon",
         onPicture("/p/echo.png",
                   [](auto&, auto& res) { res.set_content("GIF89a not a png", "image/png"); }),
         Outcome::ShownWithout,
         "com.test.echo has no icon",
         {"com.test.alpha"}},
        {"an icon claiming 100000 x 100000 pixels",
         onPicture(
             "/p/alpha.png",
             [](auto&, auto& res) { res.set_content(PngClaiming(100000, 100000), "image/png"); }),
         Outcome::ShownWithout,
         "does not decode",
         {"com.test.echo"}},
        {"an icon larger than an icon",
         onPicture("/p/alpha.png",
                   [](auto&, auto& res) { res.set_content(PngBytes(600, 600, 9), "image/png"); }),
         Outcome::ShownWithout,
         "does not decode",
         {"com.test.echo"}},
        {"an icon redirected to a file",
         onPicture("/p/echo.png",
                   [](auto&, auto& res) { res.set_redirect("file:///etc/hostname"); }),
         Outcome::ShownWithout,
         "Error : ",
         {"com.test.alpha"}},
        // served, and cached under a name of the cache folder
        {"icon names that climb out", onList(listWith("/p/echo\"", "/p/..%2F..%2Fecho\"")),
         Outcome::ShownWithout, nullptr, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case; otherwise an icon cached by an earlier case could replace
        // the broken one and hide the result.
        testing_support::TempStore store;
        ServerScript script;
        auto answer = c.answer;
        script.special = [this, answer](const httplib::Request& req, httplib::Response& res) {
            // The target of the redirect case, answered here with a good list for whichever case
            // asks.
            if (req.path == "/moved/list") {
                res.set_content(ListText(http->Url(""), "100", GoodGames(http->Url(""))),
                                "application/json");
                return true;
            }
            return answer(*http, req, res);
        };
        StartRun(script, store.dir(), c.timeout);
        Settle();
        page->SetOnMoreGames();
        if (c.outcome == Outcome::Unavailable) {
            EXPECT_FALSE(page->IsShowing());
        } else {
            EXPECT_TRUE(page->IsShowing());
            // As a multiset with one entry per game, it also demands that no game appears on two
            // buttons.
            std::multiset<std::string> expected(c.offered.begin(), c.offered.end());
            EXPECT_EQ(Shown(), expected);
        }
        if (c.log != nullptr) {
            EXPECT_TRUE(store.Logged(c.log)) << c.log;
        }
        // HasFailure looks at the whole test, so after the first failing case the logs of the
        // later ones are printed as well.
        if (::testing::Test::HasFailure()) {
            for (const std::string& line : store.LogLines()) {
                std::cerr << "  log: " << line << "\n";
            }
        }
        ExpectOnlyCacheFiles(store.dir());
        // At four bytes a pixel a 600 x 600 icon takes 1,440,000 bytes, so keeping even that one
        // would break the limit of 524,288.
        EXPECT_LT(TextureBytes(), 512u * 1024u) << "nothing large is held";
        // Ends the run while this case's store is still in scope.
        StopRun();
    }
}

TEST_F(MoreGamesPageTest, WithoutAContentServerThePageIsUnavailableAndSaysSo) {
    testing_support::TempStore store;
    // Sets the options without contentServer and bypasses StartRun, so http stays null and
    // TearDown has no run to stop.
    engine::LaunchOptions options{.headless = true};
    options.dataDir = store.dir();
    engine::Application::SetOptionsForTest(options);
    auto* go = engine::InstantiateOrThrow(
        engine::Resources::Load<engine::Prefab>("Prefab/UI/MoreGamesUI"), nullptr);
    page = go->GetComponent<MoreGamesUIController>();
    // Lets the page wake and start before it is asked to open.
    Frames(2);
    page->SetOnMoreGames();
    EXPECT_FALSE(page->IsShowing());
    EXPECT_TRUE(store.Logged("the more-games page is unavailable: no content server is set"));
    // a second page (a later scene's) gives way to the first
    auto* second = engine::InstantiateOrThrow(
        engine::Resources::Load<engine::Prefab>("Prefab/UI/MoreGamesUI"), nullptr);
    Frames(1);
    // The shared instance must still be the first page after the second one has had its frame.
    EXPECT_EQ(MoreGamesUIController::Instance(), page);
    (void)second;
}

}  // namespace
