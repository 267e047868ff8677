#pragma once
// Runs a command under a fresh Xvfb server. Several test programs may start
// servers at the same moment; xvfb-run -a can then pick the same display twice,
// so each try starts its search at a different number and a server that does
// not start is tried again.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline bool HaveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

/// Runs env + command under xvfb-run with its output in log; the exit status.
inline int RunUnderXvfb(const std::string& env, const std::string& command,
                        const std::filesystem::path& log, std::string* output = nullptr) {
    int status = -1;
    std::string text;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int first = 100 + static_cast<int>((::getpid() * 13 + attempt * 211) % 3000);
        const std::string line = env + " xvfb-run -a -n " + std::to_string(first) +
                                 " -s '-screen 0 1280x1024x24' " + command + " > '" + log.string() +
                                 "' 2>&1";
        status = std::system(line.c_str());
        std::ifstream in(log);
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
        if (status == 0 || text.find("xvfb-run: error") == std::string::npos) {
            break;
        }
    }
    if (output != nullptr) {
        *output = text;
    }
    return status;
}

}  // namespace testing_support
