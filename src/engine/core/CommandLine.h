#pragma once
// Parses the command line into LaunchOptions.

#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

struct ParsedCommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    LaunchOptions options;
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace engine
