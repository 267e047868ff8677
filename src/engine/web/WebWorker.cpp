/*
 * Runs HTTP transfers on one background thread through libcurl's multi interface. Submit and
 * Cancel queue work under the mutex and wake the thread; Run takes both queues, starts or aborts
 * transfers, drives libcurl and moves each ended job to the finished list, from which TakeFinished
 * empties it. The mutex guards the incoming, cancel and finished lists, while the active transfers
 * are local to Run and need no lock.
 */
#include "engine/web/WebWorker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/web/CurlLibrary.h"

namespace engine {

// One transfer in flight: the libcurl handle with the memory it points into. libcurl holds the
// addresses of errorText, the header list and the job, so the object lives on the heap and stays
// put while its owning pointer moves. The handle is cleaned up before the headers it refers to are
// freed.
struct WebWorker::Transfer {
    const CurlLibrary& curl;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::unique_ptr<Job> job;
    char errorText[CURL_ERROR_SIZE] = {};

    explicit Transfer(const CurlLibrary& library) : curl(library) {}
    ~Transfer() {
        if (easy != nullptr) {
            curl.easyCleanup(easy);
        }
        curl.slistFreeAll(headers);
    }
};

namespace {

// libcurl's write callback, called for each piece of the body. With a limit of 100 bytes and 90
// stored, a piece of 10 is kept and a piece of 11 sets tooLarge and ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<WebWorker::Job*>(user);
    const size_t n = size * count;
    if (job->data.size() + n > job->limits.maxBytes) {
        job->tooLarge = true;
        return 0;  // any short count makes libcurl abort the transfer
    }
    job->data.insert(job->data.end(), data, data + n);
    return n;
}

// Rounds to the nearest millisecond: 0.7 gives 700, while 0.0004 rounds to 0 and is raised to 1.
long Milliseconds(float seconds) {
    // 0 would mean "no limit" to libcurl; keep at least 1 ms
    return std::max(1L, static_cast<long>(std::lround(static_cast<double>(seconds) * 1000.0)));
}

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
    return text;
}

// Turns libcurl's code and the HTTP status into the job's result and error text. responseCode must
// be filled in before the call, since a transfer that libcurl calls OK is still a ProtocolError
// from status 400 up; its body is kept, whereas connection errors drop whatever arrived.
void Classify(const CurlLibrary& curl, WebWorker::Job& job, CURLcode code, const char* detail) {
    const std::string more = detail != nullptr && *detail != '\0' ? std::string(": ") + detail : "";
    // Tested first because a body cut off by WriteBody reaches here as a plain write error; only
    // the flag tells the real cause.
    if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        job.result = WebRequest::Result::ConnectionError;
        job.error = "the answer is larger than the limit of " +
                    std::to_string(job.limits.maxBytes) + " bytes";
        job.data.clear();
        return;
    }
    if (code == CURLE_OK) {
        if (job.responseCode >= 400) {
            job.result = WebRequest::Result::ProtocolError;
            job.error = "HTTP " + std::to_string(job.responseCode);
        } else {
            job.result = WebRequest::Result::Success;
        }
        return;
    }
    job.result = WebRequest::Result::ConnectionError;
    job.data.clear();
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            // With limits of 10 and 30 seconds this reads "timed out (connect limit 10 s, whole
            // limit 30 s)", followed by libcurl's detail if there is one.
            job.error = "timed out (connect limit " + Seconds(job.limits.connectTimeout) +
                        ", whole limit " + Seconds(job.limits.timeout) + ")" + more;
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            // libcurl gives this code both to a refused scheme ("Protocol \"ftp\" ...")
            // and to an answer that is not HTTP at all
            if (more.find("Protocol \"") != std::string::npos || more.empty()) {
                job.error = "only http and https addresses are allowed" + more;
            } else {
                job.error = "the server's answer is not valid HTTP" + more;
            }
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            job.error =
                "more than " + std::to_string(job.limits.maxRedirects) + " redirects" + more;
            break;
        default:
            job.error = std::string(curl.easyStrerror(code)) + more;
            break;
    }
}

// Sets the redirect list as well as the first address's, so a redirect cannot lead to another
// scheme.
void SetAllowedProtocols(const CurlLibrary& curl, CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: the string forms
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl.easySetopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
}

}  // namespace

// Loads libcurl on the constructing thread, before the worker thread exists. The thread starts
// only once there is a multi handle for Run to use.
WebWorker::WebWorker() : curl_(CurlLibrary::Get()) {
    if (curl_ == nullptr) {
        return;
    }
    multi_ = curl_->multiInit();
    if (multi_ != nullptr) {
        thread_ = std::thread([this] { Run(); });
    }
}

WebWorker::~WebWorker() {
    // Set before the wake-up, so the woken loop sees it and ends instead of going back to sleep.
    // The join must come before multiCleanup, because Run uses the multi handle until it returns.
    stopping_ = true;
    if (multi_ != nullptr) {
        curl_->multiWakeup(multi_);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (multi_ != nullptr) {
        curl_->multiCleanup(multi_);
    }
}

// Takes ownership of the job. Without a multi handle there is no thread, so the job goes straight
// to the finished list and fails by the usual route.
void WebWorker::Submit(std::unique_ptr<Job> job) {
    if (multi_ == nullptr) {
        job->result = WebRequest::Result::ConnectionError;
        job->error = "the web worker could not start (libcurl failed to initialise)";
        Finish(std::move(job));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a job
    // queued just before the sleep is not left waiting.
    curl_->multiWakeup(multi_);
}

void WebWorker::Cancel(std::uint64_t id) {
    if (multi_ == nullptr) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    curl_->multiWakeup(multi_);
}

std::vector<std::unique_ptr<WebWorker::Job>> WebWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

std::size_t WebWorker::finishedCount() const {
    std::lock_guard lock(mutex_);
    return finished_.size();
}

// Returns true as soon as count jobs are waiting, at once if they already are, and false if the
// time runs out first. It takes nothing from the list.
bool WebWorker::WaitForFinished(std::size_t count, double seconds) const {
    std::unique_lock lock(mutex_);
    return finishedChanged_.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return finished_.size() >= count; });
}

void WebWorker::Finish(std::unique_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
    }
    finishedChanged_.notify_all();
}

// Sets up a libcurl handle for the job and adds it to the multi handle. On success the transfer
// joins active; on failure the job is finished with an error and the Transfer's destructor
// releases the rest.
void WebWorker::StartTransfer(std::unique_ptr<Job> job,
                              std::vector<std::unique_ptr<Transfer>>& active) {
    const CurlLibrary& curl = *curl_;
    auto t = std::make_unique<Transfer>(curl);
    t->job = std::move(job);
    t->easy = curl.easyInit();
    Job& j = *t->job;
    if (t->easy == nullptr) {
        j.result = WebRequest::Result::ConnectionError;
        j.error = "libcurl could not create a transfer";
        Finish(std::move(t->job));
        return;
    }
    CURL* e = t->easy;
    curl.easySetopt(e, CURLOPT_URL, j.url.c_str());
    SetAllowedProtocols(curl, e);
    // Keeps libcurl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // Negative values become 0, meaning no redirects; libcurl would read -1 as no limit.
    curl.easySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, j.limits.maxRedirects)));
    curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(j.limits.connectTimeout));
    curl.easySetopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(j.limits.timeout));
    // a declared length over the cap stops the transfer before the body arrives
    curl.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(j.limits.maxBytes));
    curl.easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded body
    curl.easySetopt(e, CURLOPT_USERAGENT,
                    ("vondrel/" + Application::version()).c_str());  // libcurl copies it
    curl.easySetopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easySetopt(e, CURLOPT_WRITEDATA, &j);
    curl.easySetopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets Run get from a finished handle back to its Transfer.
    curl.easySetopt(e, CURLOPT_PRIVATE, t.get());
    if (j.method == WebRequest::Method::Post) {
        // libcurl does not copy the list, so the Transfer keeps it until the handle is gone.
        t->headers = curl.slistAppend(
            nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        curl.easySetopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl.easySetopt(e, CURLOPT_POST, 1L);
        curl.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
        curl.easySetopt(e, CURLOPT_POSTFIELDS, j.body.c_str());  // j outlives the transfer
    }
    if (curl.multiAddHandle(multi_, e) != CURLM_OK) {
        j.result = WebRequest::Result::ConnectionError;
        j.error = "libcurl could not start the transfer";
        Finish(std::move(t->job));
        return;
    }
    active.push_back(std::move(t));
}

void WebWorker::Run() {
    const CurlLibrary& curl = *curl_;
    std::vector<std::unique_ptr<Transfer>> active;
    // Ends one transfer, in a fixed order: the status is read while the handle still exists, the
    // job is moved out, and erasing from active then destroys the Transfer, so t must not be used
    // afterwards. A result that is already set, as for a cancelled job, skips Classify and keeps
    // its message.
    auto finishTransfer = [&](Transfer* t, CURLcode code) {
        curl.multiRemoveHandle(multi_, t->easy);
        curl.easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->job->responseCode);
        if (t->job->result == WebRequest::Result::InProgress) {
            Classify(curl, *t->job, code, t->errorText);
        }
        Finish(std::move(t->job));
        std::erase_if(active, [t](const auto& a) { return a.get() == t; });
    };

    while (!stopping_) {
        std::vector<std::unique_ptr<Job>> arrived;
        std::vector<std::uint64_t> cancels;
        {
            std::lock_guard lock(mutex_);
            arrived = std::exchange(incoming_, {});
            cancels = std::exchange(cancels_, {});
        }
        // Arrivals start before cancels are looked at, so a request sent and aborted between two
        // rounds is found in active. A cancel for a transfer that has already ended matches
        // nothing and is dropped.
        for (auto& job : arrived) {
            StartTransfer(std::move(job), active);
        }
        for (const std::uint64_t id : cancels) {
            const auto it = std::find_if(active.begin(), active.end(),
                                         [id](const auto& a) { return a->job->id == id; });
            if (it != active.end()) {
                (*it)->job->result = WebRequest::Result::ConnectionError;
                (*it)->job->error = "aborted";
                finishTransfer(it->get(), CURLE_ABORTED_BY_CALLBACK);
            }
        }

        int running = 0;
        curl.multiPerform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl.multiInfoRead(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* t = nullptr;
            curl.easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Copied out first, because removing the handle inside finishTransfer makes msg
            // invalid.
            const CURLcode code = msg->data.result;
            finishTransfer(t, code);
        }
        // sleeps until a socket is ready, a time-out is due or Submit/Cancel wakes it
        curl.multiPoll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at the stop are detached before their handles are cleaned up as
    // active goes out of scope. Their jobs are dropped without reaching the finished list.
    for (auto& t : active) {
        curl.multiRemoveHandle(multi_, t->easy);
    }
}

}  // namespace engine
