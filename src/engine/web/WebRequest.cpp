/*
 * Keeps the caller's side of a transfer: a factory builds the request, Send passes it to the
 * WebSubsystem, and Complete stores the outcome that the accessors and Wait report. The flags
 * sent_ and done_ only ever go from false to true, so a request is good for one transfer and a
 * retry needs a new one.
 */
#include "engine/web/WebRequest.h"

#include "engine/core/Debug.h"
#include "engine/web/WebSubsystem.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Token{}, Method::Get, std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Url::Fields& fields) {
    return std::make_shared<WebRequest>(Token{}, Method::Post, std::move(url),
                                        Url::EncodeForm(fields));
}

WebRequest::WebRequest(Token, Method method, std::string url, std::string body)
    : method_(method), url_(std::move(url)), body_(std::move(body)) {}

void WebRequest::Send() {
    if (sent_) {
        return;
    }
    // Set before the subsystem is looked up, so a request that fails for want of one cannot be
    // sent again either.
    sent_ = true;
    WebSubsystem* web = WebSubsystem::Instance();
    if (web == nullptr) {
        Debug::LogError("web: request to " + url_ + " sent with no web subsystem running");
        Complete(Result::ConnectionError, 0, {}, "web requests are not running");
        return;
    }
    // the subsystem keeps a reference until the answer is handed back
    web->Start(std::shared_ptr<WebRequest>(shared_from_this()));
}

void WebRequest::Abort() {
    // An unsent request has no transfer to stop, and Send still works after such a call.
    if (!sent_ || done_) {
        return;
    }
    if (WebSubsystem* web = WebSubsystem::Instance()) {
        web->Abort(*this);
    }
}

// Only stores the outcome; running onComplete is left to WebSubsystem::HandBack, so paths that
// call this directly do not trigger it.
void WebRequest::Complete(Result result, long responseCode, std::vector<std::uint8_t> data,
                          std::string error) {
    result_ = result;
    responseCode_ = responseCode;
    data_ = std::move(data);
    error_ = std::move(error);
    done_ = true;
}

// Reached only when await_ready found the request unfinished. The predicate holds the plain
// pointer and so does not keep the request alive.
void WebRequest::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    // a plain function, not a coroutine: this temporary is destroyed once
    WaitUntil{[r = request] { return r->isDone(); }}.await_suspend(h);
}

const char* ToString(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress:
            return "InProgress";
        case WebRequest::Result::Success:
            return "Success";
        case WebRequest::Result::ConnectionError:
            return "ConnectionError";
        case WebRequest::Result::ProtocolError:
            return "ProtocolError";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

}  // namespace engine
