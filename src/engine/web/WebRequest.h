#pragma once
// One HTTP GET or form POST. The transfer runs on the web worker thread (libcurl);
// its answer is handed back to the main loop, which marks the request done in the
// input phase of a later frame, so everything a caller sees changes on the main
// thread only. A routine waits for it with
//
//   auto req = engine::WebRequest::Get("https://example.org/list.json");
//   req->Send();
//   co_await req->Wait();                  // or WaitUntil{[&] { return req->isDone(); }}
//   if (req->result() == engine::WebRequest::Result::Success) { use(req->text()); }
//
// Capture by reference in a co_await expression, not by value: GCC 12 destroys
// the temporaries of a co_await expression twice, so a lambda holding a copy of
// the shared pointer ([req]) releases it twice. Wait() holds a plain pointer.
//
// Requests are shared: the worker side holds its own reference until the answer
// is handed back, so dropping the last caller's pointer mid-transfer is safe.
//
// Every request: only http and https (also across redirects, at most
// Limits::maxRedirects of them), TLS peer and host verified against the
// system's CA bundle, a connect time-out and a whole-transfer time-out, and a
// cap on the answer's size (a larger answer is cut off with an error).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/web/Url.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Method { Get, Post };
    enum class Result {
        InProgress,       // not sent yet, or not handed back yet
        Success,          // an answer with a status below 400
        ConnectionError,  // no answer: refused, unreachable, time-out, TLS, too large, bad address
        ProtocolError,    // the server answered with a status of 400 or above
    };

    struct Limits {
        /// Seconds to establish the connection (TCP and TLS).
        float connectTimeout = 10.0f;
        /// Seconds for the whole transfer, connection included.
        float timeout = 30.0f;
        /// Bytes of answer body (after content decoding) accepted.
        std::size_t maxBytes = 8u * 1024u * 1024u;
        int maxRedirects = 5;
    };

    /// A GET of url; nothing happens until Send.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A POST of the fields as an application/x-www-form-urlencoded body, in order.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const Url::Fields& fields);

    /// Only Get and PostForm can make one, so every request is shared.
    class Token {
        Token() = default;
        friend class WebRequest;
    };
    WebRequest(Token, Method method, std::string url, std::string body);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Set before Send.
    Limits limits;
    /// Called on the main thread when the request is handed back, just after isDone
    /// turns true (not called for requests cut short by the web subsystem stopping).
    std::function<void(WebRequest&)> onComplete;

    /// Starts the transfer; a second call does nothing. A refused address completes
    /// with ConnectionError on the next frame like any other failure. With no web
    /// subsystem running the request fails at once.
    void Send();
    /// Stops a transfer in flight; it completes with ConnectionError "aborted" on a
    /// later frame. Does nothing once the request is done.
    void Abort();

    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    /// The encoded form of a POST; empty for a GET.
    const std::string& body() const { return body_; }
    bool isSent() const { return sent_; }
    bool isDone() const { return done_; }
    Result result() const { return result_; }
    /// The last HTTP status seen (0 when no answer arrived).
    long responseCode() const { return responseCode_; }
    /// Why the request failed, in words; empty on success.
    const std::string& error() const { return error_; }
    /// The answer body as received.
    const std::vector<std::uint8_t>& bytes() const { return data_; }
    std::string text() const { return std::string(data_.begin(), data_.end()); }

    /// What Wait returns: resumes the routine on the first frame the request is done.
    struct Awaiter {
        const WebRequest* request;
        bool await_ready() const noexcept { return request->isDone(); }
        void await_suspend(Routine::Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    /// co_await req->Wait(); the routine must keep its pointer to the request meanwhile.
    Awaiter Wait() const { return Awaiter{this}; }

    /// The id the web subsystem knows the transfer by; 0 before Send.
    std::uint64_t id() const { return id_; }

private:
    friend class WebSubsystem;
    /// The web subsystem hands the answer back with this (main thread).
    void Complete(Result result, long responseCode, std::vector<std::uint8_t> data,
                  std::string error);

    Method method_;
    std::string url_;
    std::string body_;
    bool sent_ = false;
    bool done_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::vector<std::uint8_t> data_;
    std::uint64_t id_ = 0;
};

/// "Success", "ConnectionError", "ProtocolError", "InProgress".
const char* ToString(WebRequest::Result result);

}  // namespace engine
