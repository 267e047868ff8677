// Web requests against a local server: answers, form fields, failures and limits,
// and the rule that answers are handed back on the main loop, never the worker.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebSubsystem.h"
#include "support/LocalHttpServer.h"
#include "support/WorldFixture.h"

using engine::WebRequest;
using Result = engine::WebRequest::Result;

namespace {

// The explicit length keeps the embedded zero bytes; built from the pointer alone, the string
// would end at the first one.
const std::string kBytes("\x89PNG\r\n\x1a\n\0\xff\0\x01", 12);

/// A port nothing listens on: bound once by us, then released.
int ClosedPort() {
    // The address leaves the port at zero, so the system picks a free one and getsockname tells
    // which. As the socket never listens and is closed again, a connection to that port should be
    // refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// A server on the loopback that answers every connection with a line that is not HTTP.
class GarbageServer {
public:
    // Listens before the thread starts, so a client can connect as soon as the constructor
    // returns, even if accept has not been reached yet.
    GarbageServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            // Serves one client at a time: one read, one answer, close. The loop ends when accept
            // fails, which the destructor brings about.
            for (int client; (client = ::accept(fd_, nullptr, nullptr)) >= 0;) {
                char request[1024];
                (void)!::read(client, request, sizeof request);
                // The write sends sizeof answer - 1 bytes to leave out the terminating zero.
                const char answer[] = "SSH-2.0-OpenSSH_9.2\r\n\r\n";
                (void)!::write(client, answer, sizeof answer - 1);
                ::close(client);
            }
        });
    }
    GarbageServer(const GarbageServer&) = delete;
    GarbageServer& operator=(const GarbageServer&) = delete;
    // Shutting the socket down wakes the thread blocked in accept, so join can return. The
    // descriptor is closed only after that, or the thread might call accept on a number already
    // reused.
    ~GarbageServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Gives every test a local HTTP server with fixed routes and a running set of engine subsystems.
// Three sides work at once: the server's handlers, the web subsystem's worker, and the test
// thread, whose frames deliver the answers.
class WebRequestTest : public testing_support::WorldFixture {
protected:
    // The routes are in place before the server starts. Their handlers run on the server's
    // threads, so what they share with a test needs the mutex.
    void SetUp() override {
        WorldFixture::SetUp();
        auto& s = http.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, rider", "text/plain");
        });
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBytes, "application/octet-stream");
        });
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            contentType = req.get_header_value("Content-Type");
            // The server library has already split and decoded the form body into params, so plain
            // names and values are stored here.
            for (const auto& [key, value] : req.params) {
                received[key] = value;
            }
            res.set_content("300", "text/plain");
        });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("down", "text/plain");
        });
        // Answers late on purpose, so that timeouts, aborts and shutdown meet a request still in
        // flight.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            http.Wait(5.0);
            res.set_content("late", "text/plain");
        });
        // 200000 bytes are over the 65536 byte cap used by the failure test, and exactly at the
        // cap in its one successful case.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "application/octet-stream");
        });
        s.Get("/big-text", [](const httplib::Request&, httplib::Response& res) {
            // compressed on the wire when the client accepts gzip: the cap must hold
            // for the decoded size
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        // A chunked answer carries no length header, so the client cannot refuse it in advance and
        // has to count bytes as they come. Twenty blocks of 10000 make up the 200000.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 const std::string block(10000, 'y');
                                                 if (offset >= 200000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        // Redirects to a scheme a request may not use, so the address check has to cover redirect
        // targets as well as the first address.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        ASSERT_TRUE(http.Start());
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
        ASSERT_NE(engine::WebSubsystem::Instance(), nullptr);
    }

    // One test stops the subsystems itself, so StopSubsystems must bear being called a second time
    // here.
    void TearDown() override {
        http.Stop();
        engine::Application::StopSubsystems();
        WorldFixture::TearDown();
    }

    /// Runs frames until the request is done (or 10 s of wall time pass).
    static void RunUntilDone(const WebRequest& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    engine_test::LocalHttpServer http;
    // Guards received and contentType, which the /form handler writes on a server thread and the
    // test reads.
    std::mutex mutex;
    std::map<std::string, std::string> received;
    std::string contentType;
};

TEST_F(WebRequestTest, AnswersAreHandedBackOnlyWhenTheMainLoopRuns) {
    auto request = WebRequest::Get(http.Url("/text"));
    std::thread::id calledOn;
    // Runs inside RunFrames. calledOn starts as an id that belongs to no thread, so the later
    // comparison also proves that the callback ran at all.
    request->onComplete = [&](WebRequest& r) {
        calledOn = std::this_thread::get_id();
        EXPECT_TRUE(r.isDone());
    };
    request->Send();
    // Waits for the worker without running a frame, which separates the end of the transfer from
    // the delivery of the answer.
    ASSERT_TRUE(engine::WebSubsystem::Instance()->WaitForWorker(1, 10.0));
    // the transfer has finished on the worker, but nothing the caller sees has changed
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    EXPECT_TRUE(request->bytes().empty());
    RunFrames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello, rider");
    EXPECT_EQ(request->error(), "");

    auto bytes = WebRequest::Get(http.Url("/bytes"));
    bytes->Send();
    RunUntilDone(*bytes);
    EXPECT_EQ(bytes->result(), Result::Success);
    EXPECT_EQ(bytes->bytes(), std::vector<std::uint8_t>(kBytes.begin(), kBytes.end()));
}

TEST_F(WebRequestTest, PostedFieldsArriveDecodedOnTheServer) {
    // The note holds the separators of the form format, a percent sign, a plus and a letter
    // outside ASCII; one missed escape would split the field or change its value.
    const engine::Url::Fields fields = {
        {"idx", "a1b2c3d4e5f6"}, {"gameid", "17"}, {"note", "a b&c=d/é+%;?"}, {"empty", ""}};
    auto request = WebRequest::PostForm(http.Url("/form"), fields);
    request->Send();
    RunUntilDone(*request);
    ASSERT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), "300");
    std::lock_guard lock(mutex);
    // Compared as maps, so the order in which the fields arrive does not matter.
    EXPECT_EQ(received, (std::map<std::string, std::string>(fields.begin(), fields.end())));
    // rfind with position 0 tests for a prefix, so a charset after the type would be accepted.
    EXPECT_EQ(contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << contentType;
}

TEST_F(WebRequestTest, FailuresEndInTheRightResultWithAReason) {
    // One request and its expected end. code is 0 where no valid HTTP answer came, and otherwise
    // the status received, even if the request failed later: 200 for a body over the cap, 302 for
    // a refused redirect.
    struct Case {
        std::string url;
        float timeout;
        std::size_t maxBytes;
        Result result;
        long code;
        std::string errorPart;
    };
    const std::size_t cap = 64 * 1024;
    // Has to stay alive until its request is done, so it is declared outside the loops.
    const GarbageServer garbage;
    // The checks after the loop pick rows 0 and 6 by position, so new rows belong at the end.
    const std::vector<Case> cases = {
        {http.Url("/error"), 30, cap, Result::ProtocolError, 500, "HTTP 500"},
        {http.Url("/missing"), 30, cap, Result::ProtocolError, 404, "HTTP 404"},
        {http.Url("/slow"), 0.3f, cap, Result::ConnectionError, 0, "timed out"},
        {http.Url("/big"), 30, cap, Result::ConnectionError, 200, "larger than the limit of 65536"},
        {http.Url("/big-text"), 30, cap, Result::ConnectionError, 200, "larger than the limit"},
        {http.Url("/big-chunked"), 30, cap, Result::ConnectionError, 200, "larger than the limit"},
        {http.Url("/big"), 30, 200000, Result::Success, 200, ""},  // exactly at the cap
        {http.Url("/to-file"), 30, cap, Result::ConnectionError, 302, "only http and https"},
        {http.Url("/loop"), 30, cap, Result::ConnectionError, 302, "redirects"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 30, cap, Result::ConnectionError,
         0, "onnect"},
        {"file:///etc/passwd", 30, cap, Result::ConnectionError, 0, "only http and https"},
        {"ftp://127.0.0.1:" + std::to_string(http.port()) + "/", 30, cap, Result::ConnectionError,
         0, "only http and https"},
        {"javascript:alert(1)", 30, cap, Result::ConnectionError, 0, "only http and https"},
        {garbage.Url(), 30, cap, Result::ConnectionError, 0,
         "the server's answer is not valid HTTP"},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Limits are set before Send. All requests are sent before the first is waited for, so they
    // overlap, and the kept pointers let the results be read afterwards.
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->limits.timeout = c.timeout;
        request->limits.maxBytes = c.maxBytes;
        request->Send();
        requests.push_back(request);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        WebRequest& r = *requests[i];
        RunUntilDone(r);
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(r.isDone());
        EXPECT_EQ(r.result(), c.result) << r.error();
        EXPECT_EQ(r.responseCode(), c.code);
        if (c.errorPart.empty()) {
            EXPECT_EQ(r.error(), "");
        } else {
            // Only a part of the message is compared; "onnect" fits whether the word starts with a
            // capital or not.
            EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << r.error();
        }
        if (c.result == Result::ConnectionError) {
            EXPECT_TRUE(r.bytes().empty());  // never half an answer
        }
    }
    EXPECT_EQ(requests[0]->text(), "down");  // a server error keeps its body
    EXPECT_EQ(requests[6]->bytes().size(), 200000u);
}

TEST_F(WebRequestTest, ARefusedAddressCompletesOnTheNextFrameNotInSend) {
    auto request = WebRequest::Get("file:///etc/passwd");
    request->Send();
    // The refusal needs no network, yet it takes the same path as an answer: nothing changes until
    // a frame runs, so a caller sees one order of events for good and bad addresses.
    EXPECT_FALSE(request->isDone());
    RunFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
}

// Component whose routines fetch url, which must be set before they start. The request is a local
// of the routine and lives across its waits; if the object dies, the routine no longer gets to
// store an answer.
struct Fetcher : engine::Component {
    std::string url;
    std::string answer;
    std::vector<std::string> answers;
    engine::Routine Fetch() {
        auto request = WebRequest::Get(url);
        request->Send();
        co_await request->Wait();
        answer = request->text();
    }
    engine::Routine FetchTwice() {
        auto first = WebRequest::Get(url);
        first->Send();
        // Waits by polling isDone, while the second request uses Wait, so both ways are covered.
        // Capturing first by reference works because it stays in the suspended routine's frame.
        co_await engine::WaitUntil{[&] { return first->isDone(); }};
        answers.push_back(first->text());
        auto second = WebRequest::Get(url);
        second->Send();
        co_await second->Wait();
        answers.push_back(second->text());
    }
};

TEST_F(WebRequestTest, ARoutineWaitsForTheAnswer) {
    auto* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = http.Url("/text");
    fetcher->StartCoroutine(fetcher->FetchTwice());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The frames both deliver the answers and resume the routine. The time limit turns a lost
    // answer into a failed comparison instead of an endless loop.
    while (fetcher->answers.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->answers, (std::vector<std::string>{"hello, rider", "hello, rider"}));
}

TEST_F(WebRequestTest, RequestsOutliveTheirCallers) {
    // the caller drops its pointer at once; the answer still arrives
    std::string answer;
    {
        auto request = WebRequest::Get(http.Url("/text"));
        // Captures only answer, which is declared outside the block and outlives the request;
        // capturing request itself would keep it alive and defeat the check.
        request->onComplete = [&answer](WebRequest& r) { answer = r.text(); };
        request->Send();
    }
    // an object whose routine waits on a request dies before the answer
    auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<Fetcher>();
    doomed->url = http.Url("/slow");
    doomed->StartCoroutine(doomed->Fetch());
    // Destroyed while the routine waits on /slow, so that answer has nobody left to take it.
    engine::GameObject::Destroy(doomed->gameObject());
    RunFrames(1);
    auto* web = engine::WebSubsystem::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answer.empty() && std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answer, "hello, rider");
    // Holds because /slow answers much later than /text: one request is finished and the other is
    // still counted by the subsystem, not by its caller.
    EXPECT_EQ(web->pendingCount(), 1u);  // the dead routine's request is still in flight
}

TEST_F(WebRequestTest, AbortAndShutdownEndRequestsInFlight) {
    auto aborted = WebRequest::Get(http.Url("/slow"));
    aborted->Send();
    RunFrames(1);
    aborted->Abort();
    // Abort is followed by frames until the request reports its end, well before /slow would have
    // answered.
    RunUntilDone(*aborted);
    EXPECT_EQ(aborted->result(), Result::ConnectionError);
    EXPECT_EQ(aborted->error(), "aborted");

    auto cut = WebRequest::Get(http.Url("/slow"));
    bool called = false;
    // Shutdown marks the request done with an error but must not call back, so code that is itself
    // being torn down is not entered.
    cut->onComplete = [&called](WebRequest&) { called = true; };
    cut->Send();
    RunFrames(1);
    engine::Application::StopSubsystems();
    EXPECT_TRUE(cut->isDone());
    EXPECT_EQ(cut->result(), Result::ConnectionError);
    EXPECT_EQ(cut->error(), "the web service stopped");
    EXPECT_FALSE(called);

    // with no web subsystem a request fails at once instead of waiting for ever
    auto orphan = WebRequest::Get(http.Url("/text"));
    orphan->Send();
    // Checked without running a frame, unlike the refused address above: with the subsystem gone,
    // no later frame would complete the request.
    EXPECT_TRUE(orphan->isDone());
    EXPECT_EQ(orphan->result(), Result::ConnectionError);
}

}  // namespace
