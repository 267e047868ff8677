#pragma once
// The support team's reward door: the game asks the reward server whether cash
// was granted to this installation's user id, and pays what the answer says.
// The answer is outside input: only a whole number in decimal digits is read,
// and a grant above maxGrant is refused as a bad answer, so a broken or hostile
// server can neither pay a fortune nor pay by accident.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/web/Url.h"

namespace engine {
class WebRequest;
}

class RewardDoor {
public:
    /// The door's path on the reward server.
    static constexpr const char* kPath = "/TolvaneGameData/GameReward.aspx";
    /// Characters of the device's unique id that make the user id (its end).
    static constexpr std::size_t kUserIdLength = 12;
    /// The most cash one answer may grant; a larger amount is a bad answer.
    static constexpr int maxGrant = 100000;
    /// Bytes of answer read at most (a number needs a handful).
    static constexpr std::size_t kMaxAnswerBytes = 64;
    /// Seconds the request may take, connection included.
    static constexpr float requestTimeout = 20.0f;

    enum class Outcome {
        Failed,   // no answer, a server error or an answer that is not a sane number
        Nothing,  // nothing is waiting (0 or less)
        Granted,  // amount cash to pay
    };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        int amount = 0;
    };

    /// The last kUserIdLength characters of deviceId (all of it when shorter).
    static std::string UserId(std::string_view deviceId);
    /// This installation's user id (the device's unique id).
    static std::string CurrentUserId();
    /// The request's form: "idx" the user id, "gameid" the game's number.
    static engine::Url::Fields Form(const std::string& userId, const std::string& gameId);
    /// What an answer means: transportOk is false for no answer or a status of 400 and above;
    /// body is the answer's text. Surrounding whitespace is allowed, a sign only before digits.
    static Answer Read(bool transportOk, std::string_view body);
    /// The finished request's answer.
    static Answer Read(const engine::WebRequest& request);

    /// The POST of Form to server's door, not sent yet; nullptr when server is empty.
    static std::shared_ptr<engine::WebRequest> Request(const std::string& server,
                                                       const std::string& userId,
                                                       const std::string& gameId);
    /// Sends the request and ends on the first frame its answer is there (co_await it).
    static engine::Routine Send(std::shared_ptr<engine::WebRequest> request);
    /// The finished request's result, status and size, for the log.
    static std::string Describe(const engine::WebRequest& request);
};
