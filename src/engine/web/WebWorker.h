#pragma once
// The thread that runs every HTTP transfer (one libcurl multi handle, many
// transfers at once). It sees only plain Job records, never a WebRequest or any
// game object: jobs go in with Submit, come back finished through TakeFinished,
// and the main thread matches them to their requests by id.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/web/WebRequest.h"

namespace engine {

class CurlLibrary;

class WebWorker {
public:
    struct Job {
        std::uint64_t id = 0;
        WebRequest::Method method = WebRequest::Method::Get;
        std::string url;
        std::string body;
        WebRequest::Limits limits;
        // filled in on the worker
        WebRequest::Result result = WebRequest::Result::InProgress;
        long responseCode = 0;
        std::vector<std::uint8_t> data;
        std::string error;
        bool tooLarge = false;
    };

    WebWorker();
    /// Stops the thread; transfers still running are dropped unfinished.
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    /// False when libcurl could not be loaded or set up; Submit then fails every job at once.
    bool isRunning() const { return multi_ != nullptr; }
    /// Queues a transfer (any thread).
    void Submit(std::unique_ptr<Job> job);
    /// Ends a queued or running transfer with ConnectionError "aborted".
    void Cancel(std::uint64_t id);
    /// The jobs finished since the last call, in the order they finished.
    std::vector<std::unique_ptr<Job>> TakeFinished();
    /// Finished jobs waiting for TakeFinished.
    std::size_t finishedCount() const;
    /// Blocks until at least count finished jobs wait or the time runs out (tests, tools).
    bool WaitForFinished(std::size_t count, double seconds) const;

private:
    struct Transfer;
    void Run();
    void StartTransfer(std::unique_ptr<Job> job, std::vector<std::unique_ptr<Transfer>>& active);
    void Finish(std::unique_ptr<Job> job);

    const CurlLibrary* curl_ = nullptr;  // loaded by the first worker
    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;
    mutable std::condition_variable finishedChanged_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::uint64_t> cancels_;
    std::vector<std::unique_ptr<Job>> finished_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
