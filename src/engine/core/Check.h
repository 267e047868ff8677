#pragma once
// VONDREL_CHECK(condition, message): a programming fault stops the program at
// once, with where it happened and what to do about it. The message says the
// fix ("create an engine::Runtime first"), not only what went wrong.

#include <string>

namespace engine {

/// Writes "file:line: check failed: message" to the log and stderr, then aborts.
[[noreturn]] void FailCheck(const char* file, int line, const std::string& message);

}  // namespace engine

#define VONDREL_CHECK(condition, message)                       \
    do {                                                        \
        if (!(condition)) [[unlikely]] {                        \
            ::engine::FailCheck(__FILE__, __LINE__, (message)); \
        }                                                       \
    } while (false)
