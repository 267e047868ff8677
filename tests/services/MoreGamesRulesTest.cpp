// The more-games rules on their own: who may see a game, this app's entry,
// the deal onto the buttons, cache names, the narrow-screen scale, store
// addresses, and what the list parser refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/MoreGameData.h"
#include "services/MoreGamesRules.h"

namespace {

// Each test calls the rule functions directly, with no engine, network or files, and compares what
// they return. The country, own-app and store-address tests build a packageData with Game, whose
// defaults leave the lists empty and give both stores an id that is accepted, so a test spells out
// only the field it is about. The parser tests instead paste JSON together from List and kGame and
// read the parsed struct back. Most tests loop over a table of cases, with SCOPED_TRACE or a
// message naming the row that failed.
packageData Game(std::string aosAllow, std::string aosDeny, std::string iosAllow = "",
                 std::string iosDeny = "", std::string package = "com.other.game") {
    packageData g;
    g.AOS_ALLOW_CONTRY_CODE = std::move(aosAllow);
    g.AOS_DENY_CONTRY_CODE = std::move(aosDeny);
    g.IOS_ALLOW_CONTRY_CODE = std::move(iosAllow);
    g.IOS_DENY_CONTRY_CODE = std::move(iosDeny);
    g.AOS_PACKAGE = std::move(package);
    g.iOS_APPID = "123456";
    return g;
}

TEST(MoreGamesRulesTest, CountryListsDecideWhoIsOffered) {
    struct Case {
        const char* name;
        packageData game;
        std::string country, platform;
        bool allowed;
    };
    // A matching allow list settles the question before the deny list is read, so "kr" in both
    // lists is offered. Without an allow list, a country is offered unless it is denied. An
    // unknown (empty) country passes only when both lists are empty: a lone deny list of "us"
    // already refuses it. Every platform other than android in this table reads the IOS_ lists.
    const Case cases[] = {
        {"no country, no lists", Game("", ""), "", "android", true},
        {"no country, an allow list", Game("kr", ""), "", "android", false},
        {"no country, a deny list", Game("", "us"), "", "android", false},
        {"allow kr|jp, in us", Game("kr|jp", ""), "us", "android", false},
        {"allow kr|jp, in jp", Game("kr|jp", ""), "jp", "android", true},
        {"allow wins over deny", Game("kr", "kr"), "kr", "android", true},
        {"deny us, in us", Game("", "us"), "us", "android", false},
        {"deny us, in kr", Game("", "us"), "kr", "android", true},
        {"deny us|ca, in ca", Game("", "us|ca"), "ca", "android", false},
        {"entries match whole", Game("kru", ""), "kr", "android", false},
        {"no lists at all", Game("", ""), "de", "android", true},
        {"ios takes the IOS_ lists", Game("kr", "", "", "de"), "de", "ios", false},
        {"ios ignores the AOS_ lists", Game("kr", "", "", ""), "de", "ios", true},
        {"desktop takes the IOS_ lists too", Game("", "", "us", ""), "us", "desktop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so the check below also proves that
        // IsAllowed writes the flag for another app's package, whether or not the country is
        // allowed.
        bool mine = true;
        EXPECT_EQ(
            MoreGamesRules::IsAllowed(c.game, c.country, c.platform, "com.vondrel.moto", mine),
            c.allowed);
        EXPECT_FALSE(mine);
    }
}

TEST(MoreGamesRulesTest, ThisAppIsNeverOfferedOnAnyPlatform) {
    for (const char* platform : {"android", "ios", "desktop"}) {
        // Starts false here, for the same reason: the flag must be set by the call. The empty
        // lists would otherwise let "us" through, so the refusal can only come from the package
        // name.
        bool mine = false;
        EXPECT_FALSE(MoreGamesRules::IsAllowed(Game("", "", "", "", "com.vondrel.moto"), "us",
                                               platform, "com.vondrel.moto", mine));
        EXPECT_TRUE(mine);
    }
    EXPECT_TRUE(MoreGamesRules::ListHas("com.a|com.vondrel.moto", "com.vondrel.moto"));
    // "com.vondrel.motor" begins with the wanted name, so a plain substring search would find it.
    // Entries count only when the whole text between the bars matches.
    EXPECT_FALSE(MoreGamesRules::ListHas("com.vondrel.motor|com.a", "com.vondrel.moto"));
    // An empty list has no entries, not one empty entry that an empty name could match.
    EXPECT_FALSE(MoreGamesRules::ListHas("", ""));
    EXPECT_EQ(MoreGamesRules::Split("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(MoreGamesRulesTest, TheDealFillsButtonsInOrderWithoutRepeatsAndHidesTheRest) {
    // four buttons, two games: both shown, in the order drawn, two buttons empty
    std::vector<int> draws = {1, 0};
    size_t next = 0;
    const auto pick = [&](int n) {
        // n is how many candidates remain, so it has to shrink from 2 to 1 as games are dealt.
        EXPECT_LT(draws[next], n);
        return draws[next++];
    };
    EXPECT_EQ(MoreGamesRules::Deal({3, 5}, 4, pick), (std::vector<int>{5, 3, -1, -1}));
    // more games than buttons: every button gets a different one
    int calls = 0;
    const auto last = [&](int n) {
        ++calls;
        return n - 1;
    };
    EXPECT_EQ(MoreGamesRules::Deal({0, 1, 2, 3, 4, 5}, 4, last), (std::vector<int>{5, 4, 3, 2}));
    // One draw per button, although six games were on offer: a repeat is avoided by removing the
    // dealt game, not by drawing again.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(MoreGamesRules::Deal({}, 3, last), (std::vector<int>{-1, -1, -1}));
    // a draw out of range is held to the candidates
    EXPECT_EQ(MoreGamesRules::Deal({7, 8}, 1, [](int) { return 99; }), (std::vector<int>{8}));
}

TEST(MoreGamesRulesTest, CacheNamesStayInsideTheCacheFolder) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The name is what follows the last slash, with leading dots dropped, every byte outside
    // letters, digits, dot, dash and underscore turned into an underscore, and ".png" added. So
    // ".." shrinks to nothing and gives no name at all. A query is not cut off first: the slash
    // ending "x=/" leaves an empty name. Percent codes are not decoded, and each two-byte é
    // becomes two underscores.
    const Case cases[] = {
        {"http://cdn.example/icons/pebble_pilots", "pebble_pilots.png"},
        {"http://cdn.example/icons/v2/pebble-pilots.1", "pebble-pilots.1.png"},
        {"http://cdn.example/a/..", ""},
        {"http://cdn.example/a/.hidden", "hidden.png"},
        {"http://cdn.example/a/", ""},
        {"http://cdn.example/a/%2e%2e%2fprefs", "_2e_2e_2fprefs.png"},
        {"http://cdn.example/a\\..\\..\\x", "a_.._.._x.png"},
        {"http://cdn.example/icon?size=big&x=/", ""},
        {"http://cdn.example/icon?size=big", "icon_size_big.png"},
        {"http://cdn.example/\xc3\xa9t\xc3\xa9", "__t__.png"},
        {"noslash", "noslash.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(MoreGamesRules::CacheFileName(c.url), c.name);
    }
    // The part before the extension is cut at 96 characters, so 300 letters give a name of 100
    // with ".png".
    EXPECT_EQ(MoreGamesRules::CacheFileName("http://x/" + std::string(300, 'a')).size(), 96u + 4u);
}

TEST(MoreGamesRulesTest, NarrowScreensShrinkTheButtonAnchors) {
    // The expected value agrees with one minus the distance in width/height from a 750 by 1334
    // screen: 1 - (0.5622 - 0.4615) = 0.8993. Wider shapes are never enlarged, and a zero size
    // must give 1 instead of dividing by zero.
    EXPECT_NEAR(MoreGamesRules::NarrowScreenScale(720, 1560), 0.8993f, 0.0001f);
    EXPECT_FLOAT_EQ(MoreGamesRules::NarrowScreenScale(750, 1334), 1.0f);
    EXPECT_FLOAT_EQ(MoreGamesRules::NarrowScreenScale(1080, 1920), 1.0f) << "0.5625 is not below";
    EXPECT_FLOAT_EQ(MoreGamesRules::NarrowScreenScale(1280, 800), 1.0f);
    EXPECT_FLOAT_EQ(MoreGamesRules::NarrowScreenScale(0, 0), 1.0f);
}

TEST(MoreGamesRulesTest, StoreAddressesAreBuiltOnlyFromValidIds) {
    // The star marks where the app id goes. Android ignores this pattern and builds a market
    // address from the package name, while desktop follows the ios path.
    const std::string ios = "itms-apps://apps.apple.com/app/id*";
    packageData g = Game("", "", "", "", "com.vondrel.orcharddash");
    EXPECT_EQ(MoreGamesRules::StoreAddress(g, "android", ios),
              "market://details?id=com.vondrel.orcharddash");
    EXPECT_EQ(MoreGamesRules::StoreAddress(g, "ios", ios),
              "itms-apps://apps.apple.com/app/id123456");
    EXPECT_EQ(MoreGamesRules::StoreAddress(g, "desktop", ios),
              "itms-apps://apps.apple.com/app/id123456");
    // An "&" would start a second query parameter in the address. A bad id yields an empty
    // address, not one with the odd characters removed.
    g.AOS_PACKAGE = "com.x&referrer=evil";
    EXPECT_EQ(MoreGamesRules::StoreAddress(g, "android", ios), "");
    g.iOS_APPID = "12/../34";
    EXPECT_EQ(MoreGamesRules::StoreAddress(g, "ios", ios), "");
    g.iOS_APPID = "";
    EXPECT_EQ(MoreGamesRules::StoreAddress(g, "ios", ios), "");
}

// Both arguments are pasted in as raw JSON, so the quotes belong to the caller: "\"50\"" makes
// RATE a text, and "50" makes it a number.
std::string List(const std::string& rate = "\"50\"", const std::string& games = "[]") {
    return R"({"DENY_APPID": "", "RATE": )" + rate +
           R"(, "BG_IMG_URL_COL": "http://x/bg", "GOTIT_IMG_URL": "http://x/got",
              "ICONBACK_IMG_URL": "http://x/back", "MORE_IMG_URL": "http://x/more",
              "START_IMG_URL": "http://x/start", "X_IMG_URL": "http://x/x", "PACKAGE": )" +
           games + "}";
}

const char* kGame = R"({"AOS_ALLOW_CONTRY_CODE": "", "AOS_DENY_CONTRY_CODE": "us",
    "IOS_ALLOW_CONTRY_CODE": "", "IOS_DENY_CONTRY_CODE": "", "AOS_PACKAGE": "com.a",
    "iOS_APPID": "1", "IMG_URL": "http://x/a"})";

TEST(MoreGamesRulesTest, TheListParserTakesWellFormedListsOnly) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* error;
    };
    std::string manyGames = "[";
    // 33 games, one more than the parser accepts.
    for (int i = 0; i < 33; ++i) {
        manyGames += std::string(i ? "," : "") + kGame;
    }
    manyGames += "]";
    std::string missingKey = List("\"50\"", std::string("[") + kGame + "]");
    // Both spellings are nine characters with their quotes, so the text stays valid JSON. The
    // search includes the opening quote, so it skips top-level keys such as BG_IMG_URL_COL and
    // lands on the game's own key.
    missingKey.replace(missingKey.find("\"IMG_URL\""), 9, "\"IMG_URI\"");
    // Each error is matched as a fragment, and some rows also fix the order of the checks. The
    // game holding only a null AOS_ALLOW_CONTRY_CODE is reported for that value's type, not for
    // the keys it lacks.
    const Case cases[] = {
        {"a good list", List("\"50\"", std::string("[") + kGame + "]"), true, ""},
        {"not JSON", "{\"RATE\": ", false, "not JSON"},
        {"an array", "[1]", false, "not a JSON object"},
        {"a rate as a number", List("50"), false, "RATE is not a text"},
        {"a rate with a fraction", List("\"5.5\""), false, "not a whole number"},
        {"an empty rate", List("\"\""), false, "not a whole number"},
        {"a rate with a space", List("\" 5\""), false, "not a whole number"},
        {"PACKAGE not an array", List("\"50\"", "{}"), false, "PACKAGE is not an array"},
        {"a game not an object", List("\"50\"", "[3]"), false, "PACKAGE[0] is not an object"},
        {"a game lacks a key", missingKey, false, "PACKAGE[0] has no IMG_URL"},
        {"a game value of the wrong type", List("\"50\"", R"([{"AOS_ALLOW_CONTRY_CODE": null}])"),
         false, "PACKAGE[0] AOS_ALLOW_CONTRY_CODE is not a text"},
        {"too many games", List("\"50\"", manyGames), false, "more than 32"},
        {"a key missing at the top", R"({"RATE": "1"})", false, "has no DENY_APPID"},
        {"a huge value", List("\"" + std::string(3000, '1') + "\""), false, "longer than 2048"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoreGameData list;
        std::string error;
        EXPECT_EQ(MoreGameData::Parse(c.text, list, error), c.ok);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (c.ok) {
            // Fatal on purpose: the next lines index the first game.
            ASSERT_EQ(list.PACKAGE.size(), 1u);
            EXPECT_EQ(list.PACKAGE[0].AOS_DENY_CONTRY_CODE, "us");
            EXPECT_FALSE(list.PACKAGE[0].isDeny);
        }
    }
    int rate = 0;
    EXPECT_TRUE(MoreGameData::ParseRate("-3", rate));
    EXPECT_EQ(rate, -3);
    // Too large for a 32-bit int, so it is refused, not wrapped or clamped.
    EXPECT_FALSE(MoreGameData::ParseRate("99999999999", rate));
}

}  // namespace
