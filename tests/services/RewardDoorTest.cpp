// What the reward door's answer pays: only a whole number of cash up to the
// bound; nothing for 0 or less; a failure for no answer, a server error, text,
// a number that does not fit or one above the bound.

#include <gtest/gtest.h>

#include <string>

#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"
#include "services/RewardDoor.h"

namespace {

using Outcome = RewardDoor::Outcome;

// Read takes whether the transport worked and the raw body, and each row states the outcome and
// amount expected. In these rows the amount is 0 unless the outcome is Granted, so a refused
// number never reaches the caller.
TEST(RewardDoorTest, AnswersPayOnlyASanePositiveWholeNumber) {
    struct Case {
        const char* name;
        bool transportOk;
        std::string body;
        Outcome outcome;
        int amount;
    };
    // One past the bound still fits an int here, so this row tests the bound itself and not number
    // overflow.
    const std::string justTooMuch = std::to_string(RewardDoor::maxGrant + 1);
    // Blanks around the number are accepted, but anything else beside it fails the whole answer.
    // The "too long" row is kMaxAnswerBytes spaces plus "7", one byte over the limit, so length
    // alone must sink it. The last row carries a good "300" that must not count without a working
    // transport.
    const Case cases[] = {
        {"a grant", true, "300", Outcome::Granted, 300},
        {"with a line end", true, " 300\r\n", Outcome::Granted, 300},
        {"the bound itself", true, std::to_string(RewardDoor::maxGrant), Outcome::Granted,
         RewardDoor::maxGrant},
        {"a plus sign", true, "+5", Outcome::Granted, 5},
        {"zero", true, "0", Outcome::Nothing, 0},
        {"negative", true, "-5", Outcome::Nothing, 0},
        {"above the bound", true, justTooMuch, Outcome::Failed, 0},
        {"beyond an int", true, "99999999999", Outcome::Failed, 0},
        {"far below an int", true, "-99999999999", Outcome::Failed, 0},
        {"text", true, "abc", Outcome::Failed, 0},
        {"a number then text", true, "300 cash", Outcome::Failed, 0},
        {"a decimal", true, "3.5", Outcome::Failed, 0},
        {"hex", true, "0x10", Outcome::Failed, 0},
        {"two signs", true, "+-5", Outcome::Failed, 0},
        {"empty", true, "", Outcome::Failed, 0},
        {"only spaces", true, "  ", Outcome::Failed, 0},
        {"an HTML page", true, "<html>300</html>", Outcome::Failed, 0},
        {"too long", true, std::string(RewardDoor::kMaxAnswerBytes, ' ') + "7", Outcome::Failed, 0},
        {"no answer", false, "300", Outcome::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RewardDoor::Answer answer = RewardDoor::Read(c.transportOk, c.body);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(answer.amount, c.amount);
    }
}

// A 32-character device id gives its last 12 characters, and one shorter than that is used whole.
// The form must send idx before gameid, since the encoded text is compared exactly.
TEST(RewardDoorTest, TheUserIdIsTheDeviceIdsEndAndIsWhatTheFormSends) {
    EXPECT_EQ(RewardDoor::UserId("0123456789abcdef0123456789abcdef"), "456789abcdef");
    EXPECT_EQ(RewardDoor::UserId("short"), "short");
    const std::string id = RewardDoor::UserId("ffffffffffffffffffff00000000a1b2");
    EXPECT_EQ(engine::Url::EncodeForm(RewardDoor::Form(id, "4127")),
              "idx=00000000a1b2&gameid=4127");
}

// An empty server address yields a null request, which callers must check for. Otherwise the url
// is the server followed directly by kPath.
TEST(RewardDoorTest, NoServerNoRequest) {
    EXPECT_EQ(RewardDoor::Request("", "456789abcdef", "4127"), nullptr);
    const auto request = RewardDoor::Request("http://127.0.0.1:9", "456789abcdef", "4127");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->url(), std::string("http://127.0.0.1:9") + RewardDoor::kPath);
    EXPECT_EQ(request->body(), "idx=456789abcdef&gameid=4127");
}

}  // namespace
