/*
 * Each call exchanges data with the shell through three files in a new temporary folder, and
 * blocks until the command ends.
 */
#pragma once
// Runs a program through the shell with text on its standard input and gives
// back its exit code, standard output and standard error.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline CommandResult RunCommand(const std::string& command, const std::string& input = "") {
    std::string pattern = (std::filesystem::temp_directory_path() / "vondrel-cmd-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so pattern must be a mutable string.
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const auto in = dir / "in";
    const auto out = dir / "out";
    const auto err = dir / "err";
    // The unnamed stream closes at the end of this statement, so the input is flushed before the
    // shell opens it.
    std::ofstream(in, std::ios::binary) << input;
    const std::string line =
        command + " < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(line.c_str());
    const auto slurp = [](const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    };
    CommandResult result;
    // system returns a wait status: "exit 3" yields 3 here, a shell killed by a signal -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out);
    result.err = slurp(err);
    // With ec, a failed removal doesn't throw and the result still returns.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

}  // namespace testing_support
