// The profile support tool, run as a program.

#include <gtest/gtest.h>

#include "data/ProfileJson.h"
#include "data/UserData.h"
#include "support/ProfileSamples.h"
#include "support/RunCommand.h"

namespace {

using testing_support::RunCommand;

// The path is quoted so that a space in it does not split it; the command is appended as it is, so
// an empty one leaves just the path and a trailing space.
std::string Tool(const std::string& command) {
    return std::string("'") + VONDREL_PROFILE_TOOL + "' " + command;
}

TEST(ProfileToolTest, NewDecodeEncodeAndCheckAgree) {
    const auto created = RunCommand(Tool("new"));
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.out, UserData::ToStoredText(UserData::NewPlayer()) + "\n");

    const std::string played = UserData::ToStoredText(profile_samples::Played(4));
    const auto decoded = RunCommand(Tool("decode"), played);
    // Has to stop the test here, because the output is parsed next and nlohmann's parse throws on
    // text that is not JSON.
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(ProfileJson::FromJson(nlohmann::json::parse(decoded.out)),
              profile_samples::Played(4));

    // Feeds decode's own output back in, so the comparison below shows that the round trip
    // restores the stored text character for character, plus the final newline.
    const auto encoded = RunCommand(Tool("encode"), decoded.out);
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(encoded.out, played + "\n");

    // stored text with line breaks, as it may be pasted
    std::string wrapped;
    // substr stops at the end of the text, so the last piece may be shorter: 200 characters would
    // give 76, 76 and 48, each followed by a line break.
    for (size_t i = 0; i < played.size(); i += 76) {
        wrapped += played.substr(i, 76) + "\r\n";
    }
    const auto checked = RunCommand(Tool("check"), wrapped);
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
}

TEST(ProfileToolTest, BadInputEndsWithAReason) {
    const std::string played = UserData::ToStoredText(profile_samples::Played(4));
    nlohmann::json json = ProfileJson::ToJson(profile_samples::Played(4));
    // Each copy is independent and gets one change, so a case's message can only come from that
    // change.
    nlohmann::json level = json;
    level["bikeBoostLevel"][2] = 6;
    nlohmann::json missing = json;
    missing.erase("cash");
    nlohmann::json unknown = json;
    unknown["diamonds"] = 5;
    nlohmann::json stage = json;
    stage["stageUnlockInfo"][2][1]["stageUnlock"][7] = 3;
    struct Case {
        const char* command;
        std::string input;
        const char* message;
    };
    // The cut at 4000 needs a longer stored text; a shorter one would pass through whole and be
    // valid.
    const Case cases[] = {
        {"check", played.substr(0, 4000), "does not decode"},
        {"check", "@@@@", "not in the alphabet"},
        {"decode", "", "does not decode"},
        {"decode", "AAEAAAD/////AQAAAAAAAAAL", "root object 1 is not in the stream"},
        {"encode", "{\"gold\": ", "not valid JSON"},
        {"encode", level.dump(), "bikeBoostLevel[2]: 6 is not between 0 and 5"},
        {"encode", missing.dump(), "cash: is missing"},
        {"encode", unknown.dump(), "diamonds: is not a profile field"},
        {"encode", stage.dump(), "stageUnlockInfo[2][1].stageUnlock[7]: 3 is not between 0 and 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.message);
        const auto run = RunCommand(Tool(c.command), c.input);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // Wrong usage, an unknown command or none, exits with 2, which keeps it apart from the 1 for
    // bad input.
    EXPECT_EQ(RunCommand(Tool("frobnicate")).exitCode, 2);
    EXPECT_EQ(RunCommand(Tool("")).exitCode, 2);
}

}  // namespace
