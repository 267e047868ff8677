/*
 * Builds the form POST that asks for a grant, sends it from a coroutine and turns the reply into
 * an Answer. Request only prepares the call, and Send starts it and waits. The Read that takes a
 * request comes after that, because it judges the final result and text. Nothing is kept between
 * calls.
 */
#include "services/RewardDoor.h"

#include <charconv>

#include "engine/device/Device.h"
#include "engine/web/WebRequest.h"

std::string RewardDoor::UserId(std::string_view deviceId) {
    // Also guards the subtraction below: size() is unsigned, so for a 5-character id 5 - 12 would
    // wrap round to a huge offset.
    if (deviceId.size() <= kUserIdLength) {
        return std::string(deviceId);
    }
    return std::string(deviceId.substr(deviceId.size() - kUserIdLength));
}

std::string RewardDoor::CurrentUserId() {
    return UserId(engine::Device::uniqueIdentifier());
}

engine::Url::Fields RewardDoor::Form(const std::string& userId, const std::string& gameId) {
    return {{"idx", userId}, {"gameid", gameId}};
}

RewardDoor::Answer RewardDoor::Read(bool transportOk, std::string_view body) {
    if (!transportOk || body.size() > kMaxAnswerBytes) {
        return {};
    }
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!body.empty() && isSpace(body.front())) {
        body.remove_prefix(1);
    }
    while (!body.empty() && isSpace(body.back())) {
        body.remove_suffix(1);
    }
    if (!body.empty() && body.front() == '+') {
        body.remove_prefix(1);
        // from_chars accepts a minus itself, so without this check "+-5" would read as -5 and
        // count as Nothing instead of Failed.
        if (!body.empty() && body.front() == '-') {
            return {};
        }
    }
    // from_chars takes a leading '-' and digits only, and refuses what does not fit an int
    int amount = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), amount);
    // The number must use up the whole text: "12abc" parses as 12 but stops at the 'a', and "1.5"
    // stops at the dot, so both fail.
    if (body.empty() || error != std::errc() || end != body.data() + body.size()) {
        return {};
    }
    if (amount <= 0) {
        return {Outcome::Nothing, 0};
    }
    if (amount > maxGrant) {
        return {};
    }
    return {Outcome::Granted, amount};
}

RewardDoor::Answer RewardDoor::Read(const engine::WebRequest& request) {
    return Read(request.result() == engine::WebRequest::Result::Success, request.text());
}

std::shared_ptr<engine::WebRequest> RewardDoor::Request(const std::string& server,
                                                        const std::string& userId,
                                                        const std::string& gameId) {
    if (server.empty()) {
        return nullptr;
    }
    auto request = engine::WebRequest::PostForm(server + kPath, Form(userId, gameId));
    request->limits.timeout = requestTimeout;
    // One byte above what Read accepts, so a 65-byte body is still within this limit and is
    // refused there by its size.
    request->limits.maxBytes = kMaxAnswerBytes + 1;
    return request;
}

engine::Routine RewardDoor::Send(std::shared_ptr<engine::WebRequest> request) {
    request->Send();
    co_await request->Wait();
}

std::string RewardDoor::Describe(const engine::WebRequest& request) {
    return std::string(engine::ToString(request.result())) + ", status " +
           std::to_string(request.responseCode()) + ", " + std::to_string(request.bytes().size()) +
           " bytes";
}
