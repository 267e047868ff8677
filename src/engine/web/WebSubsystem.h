#pragma once
// Web requests' link to the main loop. It owns the web worker thread and, in the
// input phase of every frame, hands finished transfers back to their requests
// (WebRequest::isDone turns true there, and onComplete runs), so a routine
// waiting on a request resumes in the same frame's routine phase.
//
// It runs in every kind of run, headless too; the worker (and libcurl's set-up)
// starts with the first request, so a run that asks for nothing pays for none of
// it. Stopping it (end of the run) drops
// transfers still in flight: their requests are marked done with ConnectionError
// "the web service stopped" and their onComplete is not called, since the scene
// that asked may already be gone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebWorker.h"

namespace engine {

class WebSubsystem : public Subsystem {
public:
    WebSubsystem();
    ~WebSubsystem() override;

    const char* name() const override { return "web"; }
    void PollEvents() override;

    /// The running subsystem, or nullptr outside a run.
    static WebSubsystem* Instance();

    /// WebRequest::Send and Abort come here.
    void Start(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest& request);

    /// Sent requests not yet handed back.
    std::size_t pendingCount() const { return pending_.size(); }
    /// Transfers that have finished on the worker and wait for the next frame.
    std::size_t finishedOnWorker() const { return worker_ ? worker_->finishedCount() : 0; }
    /// Blocks until count transfers wait for the next frame, or the time runs out.
    bool WaitForWorker(std::size_t count, double seconds) const {
        return worker_ ? worker_->WaitForFinished(count, seconds) : count == 0;
    }

private:
    void HandBack(WebWorker::Job& job);
    /// The worker, started now when this is the first request.
    WebWorker& Worker();

    std::unique_ptr<WebWorker> worker_;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest>> pending_;
    // refused before they reached the worker; handed back with the next frame's answers
    std::vector<std::unique_ptr<WebWorker::Job>> refused_;
};

}  // namespace engine
