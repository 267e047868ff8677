/*
 * Links web requests to the main loop. Start copies a request into a job under a fresh id and
 * keeps the request in a pending map; the job goes to the worker, or to a refused list when the
 * address is not a web address. PollEvents collects both kinds of finished job and HandBack
 * matches each to its request by id, completes it and runs its callback.
 */
#include "engine/web/WebSubsystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Trace.h"
#include "engine/web/CurlLibrary.h"

namespace engine {
namespace {

WebSubsystem* current = nullptr;

// after the window (0) and before rendering and sound; the order only matters
// against other input-phase subsystems
const bool registered = [] {
    Application::RegisterSubsystem(5, [](const LaunchOptions&) -> std::unique_ptr<Subsystem> {
        return std::make_unique<WebSubsystem>();
    });
    return true;
}();

}  // namespace

WebSubsystem::WebSubsystem() {
    (void)registered;
    current = this;
}

WebWorker& WebSubsystem::Worker() {
    // A worker that failed to start is kept as well, so the error is logged once; its Submit then
    // finishes each job with an error.
    if (!worker_) {
        worker_ = std::make_unique<WebWorker>();
        if (!worker_->isRunning()) {
            const std::string& why = CurlLibrary::loadError();
            Debug::LogError("web: libcurl failed to initialise" +
                            (why.empty() ? "" : " (" + why + ")") +
                            "; every web request will fail");
        }
    }
    return *worker_;
}

WebSubsystem::~WebSubsystem() {
    if (current == this) {
        current = nullptr;
    }
    for (auto& [id, request] : pending_) {
        request->Complete(WebRequest::Result::ConnectionError, 0, {}, "the web service stopped");
    }
}

WebSubsystem* WebSubsystem::Instance() {
    return current;
}

void WebSubsystem::Start(const std::shared_ptr<WebRequest>& request) {
    auto job = std::make_unique<WebWorker::Job>();
    job->id = nextId_++;
    job->method = request->method();
    job->url = request->url();
    job->body = request->body();
    job->limits = request->limits;
    request->id_ = job->id;
    pending_[job->id] = request;
    Trace::Emit("web_request",
                {{"method", request->method() == WebRequest::Method::Get ? "GET" : "POST"},
                 {"url", request->url()}});
    if (!Url::IsWebAddress(request->url())) {
        job->result = WebRequest::Result::ConnectionError;
        job->error = "only http and https addresses are allowed: '" + request->url() + "'";
        // Queued rather than completed here, so the caller sees the failure from PollEvents and
        // not from inside its own Send.
        refused_.push_back(std::move(job));
        return;
    }
    Worker().Submit(std::move(job));
}

void WebSubsystem::Abort(WebRequest& request) {
    if (pending_.contains(request.id())) {
        Worker().Cancel(request.id());
    }
}

void WebSubsystem::PollEvents() {
    // Takes the whole list first: a callback below may send another refused request, which then
    // waits for the next call instead of growing the list being walked.
    std::vector<std::unique_ptr<WebWorker::Job>> done = std::exchange(refused_, {});
    if (worker_) {
        for (auto& job : worker_->TakeFinished()) {
            done.push_back(std::move(job));
        }
    }
    for (auto& job : done) {
        HandBack(*job);
    }
}

void WebSubsystem::HandBack(WebWorker::Job& job) {
    const auto it = pending_.find(job.id);
    if (it == pending_.end()) {
        return;
    }
    // keep the request alive through its callback even if the caller dropped it
    const std::shared_ptr<WebRequest> request = std::move(it->second);
    // Erased before the callback runs, so a callback that sends a new request can change the map
    // freely.
    pending_.erase(it);
    request->Complete(job.result, job.responseCode, std::move(job.data), std::move(job.error));
    if (request->onComplete) {
        // moved out first: a callback that captures its own request would otherwise keep it alive
        auto callback = std::move(request->onComplete);
        callback(*request);
    }
}

}  // namespace engine
