/*
 * Finds, writes and reads the files that stand for cloud storage. Path picks the folder, and the
 * two file methods take full paths, so callers build names under it themselves. Failures come back
 * as false or nothing rather than as exceptions from the filesystem calls, which are given an
 * error code.
 */
#include "platform/gamesvc/CloudFolder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace platform {

std::filesystem::path CloudFolder::Path() {
    const engine::LaunchOptions& options = engine::Application::options();
    if (!options.cloudDir.empty()) {
        return options.cloudDir;
    }
    // An empty data folder is returned as it is; appending to it would give the relative path
    // "cloud" under the working directory.
    const std::filesystem::path& data = engine::Application::persistentDataPath();
    return data.empty() ? data : data / "cloud";
}

bool CloudFolder::WriteAtomically(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    // Folders that already exist are not an error here, so later writes pass straight through.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        engine::Debug::LogWarning("cloud: cannot make " + file.parent_path().string() + ": " +
                                  ec.message());
        return false;
    }
    // one temporary name per process, so two installations on one folder never share it
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        // The inner scope closes the stream before the rename below, so the file is complete when
        // it takes the final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            engine::Debug::LogWarning("cloud: cannot write " + temp.string());
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        engine::Debug::LogWarning("cloud: cannot replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> CloudFolder::Read(const std::filesystem::path& file,
                                             std::size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    // The size is checked before anything is loaded; a file of exactly maxBytes is still accepted.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) {
        engine::Debug::LogWarning("cloud: " + file.string() + " is unreadable or too large");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace platform
