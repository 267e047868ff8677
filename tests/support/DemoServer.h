#pragma once
// The studio's demo server (tools/moregames/demo_server.py) run as a process on
// a free port for one test, stopped when the object goes. What it prints (the
// reward door's answers) is kept in a file the test can read.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class DemoServer {
public:
    /// Starts the server with these extra arguments and waits (up to 10 s) for its port.
    DemoServer(const std::filesystem::path& folder, const std::vector<std::string>& arguments)
        : output_(folder / "demo-server.out") {
        const std::string script =
            std::string(VONDREL_TEST_DATA_DIR) + "/../../tools/moregames/demo_server.py";
        std::vector<std::string> argv = {"/usr/bin/python3", script, "--port", "0"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        pid_ = fork();
        if (pid_ == 0) {
            std::freopen(output_.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> args;
            for (std::string& a : argv) {
                args.push_back(a.data());
            }
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        const std::regex address(R"(on (http://127\.0\.0\.1:\d+))");
        for (int i = 0; i < 200 && url_.empty(); ++i) {
            std::smatch match;
            const std::string text = Output();
            if (std::regex_search(text, match, address)) {
                url_ = match[1];
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    ~DemoServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    /// "http://127.0.0.1:PORT", or "" when the server did not come up.
    const std::string& url() const { return url_; }
    /// Everything the server printed so far.
    std::string Output() const {
        std::ifstream in(output_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace testing_support
