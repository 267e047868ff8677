#include "engine/core/Check.h"

#include <cstdlib>
#include <iostream>

#include "engine/core/Debug.h"

namespace engine {

void FailCheck(const char* file, int line, const std::string& message) {
    const std::string text =
        std::string(file) + ":" + std::to_string(line) + ": check failed: " + message;
    Debug::SetQuiet(false);  // the one line that explains the abort must reach stderr
    Debug::LogError(text);
    std::cerr.flush();
    std::abort();
}

}  // namespace engine
