// Server addresses from servers.json and the flags: a flag wins, a bad address
// counts as none and says why, a trailing "/" is dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ServerSettings.h"

namespace {

// Each row gives the file text and two flags, then the addresses expected and how many problems
// are reported. A refused address comes back as an empty string, the same as one never set.
TEST(ServerSettingsTest, AddressesComeFromTheFileOrTheFlags) {
    struct Case {
        const char* name;
        // Kept apart from an empty text, because a missing file is no problem while unreadable
        // JSON is one.
        const char* file;  // nullptr: no file
        std::string contentFlag, consentFlag;
        std::string content, consent;
        size_t problems;
    };
    // The number 5 under a winning flag reports nothing, whereas 8765 with no flag reports one
    // problem. A file that is not an object also costs one problem, yet the consent flag beside it
    // still counts. Empty text means unset and is not reported.
    const Case cases[] = {
        {"nothing set", nullptr, "", "", "", "", 0},
        {"file only",
         R"({"contentServer": "http://127.0.0.1:8765/", "consentServer": "https://c.example"})", "",
         "", "http://127.0.0.1:8765", "https://c.example", 0},
        {"flag wins", R"({"contentServer": "http://a.example"})", "http://b.example:81", "",
         "http://b.example:81", "", 0},
        {"flag mends a bad file entry", R"({"contentServer": 5})", "http://b.example", "",
         "http://b.example", "", 0},
        {"not JSON", "{contentServer", "", "", "", "", 1},
        {"not an object", "[1, 2]", "", "http://c.example", "", "http://c.example", 1},
        {"wrong type", R"({"contentServer": 8765})", "", "", "", "", 1},
        {"file scheme", R"({"contentServer": "file:///etc"})", "", "", "", "", 1},
        {"no host", R"({"consentServer": "http://"})", "", "", "", "", 1},
        {"query", nullptr, "http://a.example/?x=1", "", "", "", 1},
        {"spaces", nullptr, "", "http://a b.example", "", "", 1},
        {"empty text is none", R"({"contentServer": ""})", "", "", "", "", 0},
        {"unknown keys are left alone", R"({"rewardDoor": "x"})", "", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row, so the count below belongs to this row alone.
        std::vector<std::string> problems;
        const std::string text = c.file != nullptr ? c.file : "";
        // A null pointer tells Resolve there is no file. The flags go in the order content,
        // consent, reward, and the reward flag stays empty here.
        const auto found = ServerSettings::Resolve(c.file != nullptr ? &text : nullptr,
                                                   {c.contentFlag, c.consentFlag, ""}, problems);
        EXPECT_EQ(found.contentServer, c.content);
        EXPECT_EQ(found.consentServer, c.consent);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

// the reward server follows the servers' rule; the pages are whole addresses kept as written
TEST(ServerSettingsTest, RewardServerAndPages) {
    // There is no page flag in these rows: both page addresses come from the file only.
    struct Case {
        const char* name;
        const char* file;
        std::string rewardFlag;
        std::string reward, helpKorean, social;
        size_t problems;
    };
    const Case cases[] = {
        {"reward server from the file", R"({"rewardServer": "http://127.0.0.1:9/"})", "",
         "http://127.0.0.1:9", "", "", 0},
        {"reward flag wins", R"({"rewardServer": "http://a.example"})", "https://r.example",
         "https://r.example", "", "", 0},
        {"reward server with a query", R"({"rewardServer": "http://a.example/?k=1"})", "", "", "",
         "", 1},
        {"pages keep their query",
         R"({"helpPageKorean": "https://h.example/hc/ko?x=1/", "socialPage": "https://s.example/vondrel"})",
         "", "", "https://h.example/hc/ko?x=1/", "https://s.example/vondrel", 0},
        {"a page must be a web address", R"({"socialPage": "javascript:void"})", "", "", "", "", 1},
        {"a page of the wrong type", R"({"helpPageKorean": ["x"]})", "", "", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        // Every row here must supply file text, since a string cannot be built from a null
        // pointer.
        const std::string text = c.file;
        const auto found = ServerSettings::Resolve(&text, {"", "", c.rewardFlag}, problems);
        EXPECT_EQ(found.rewardServer, c.reward);
        EXPECT_EQ(found.helpPageKorean, c.helpKorean);
        EXPECT_EQ(found.socialPage, c.social);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

}  // namespace
