#pragma once
// A throw-away assets folder: files written into it are loadable by resource
// path while the object lives; the previous assets root comes back after.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"

namespace testing_support {

class TempAssets {
public:
    explicit TempAssets(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
          previous_(engine::Resources::Root()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
    }
    ~TempAssets() {
        engine::Resources::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes text to assets/<relative> (folders made as needed).
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
