/*
 * Swaps the process-wide resource root for the object's lifetime, so nested folders must be
 * destroyed in reverse order to restore the right one.
 */
#pragma once
// A temporary assets folder for tests: write files, point Resources at it, and
// put the real folder back afterwards.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"

namespace engine_test {

class AssetFolder {
public:
    AssetFolder() {
        previous_ = engine::Resources::Root();
        // The process id separates test programs running at once, and the counter separates
        // folders within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("vondrel-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
    }
    ~AssetFolder() {
        engine::Resources::SetRoot(previous_);
        // With an error code, remove_all reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        // Parent folders are created first because ofstream does not make them.
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace engine_test
