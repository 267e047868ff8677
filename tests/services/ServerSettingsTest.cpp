// Server addresses from servers.json and the flags: a flag wins, a bad address
// counts as none and says why, a trailing "/" is dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ServerSettings.h"

namespace {

TEST(ServerSettingsTest, AddressesComeFromTheFileOrTheFlags) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::string contentFlag, consentFlag;
        std::string content, consent;
        size_t problems;
    };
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
        std::vector<std::string> problems;
        const std::string text = c.file != nullptr ? c.file : "";
        const auto found = ServerSettings::Resolve(c.file != nullptr ? &text : nullptr,
                                                   c.contentFlag, c.consentFlag, problems);
        EXPECT_EQ(found.contentServer, c.content);
        EXPECT_EQ(found.consentServer, c.consent);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

}  // namespace
