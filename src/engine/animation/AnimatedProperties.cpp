/*
 * Keeps one process-wide table from property prefix to handler and passes each "prefix.name" value
 * to the handler found there; Register fills the table and Apply reads it.
 */
#include "engine/animation/AnimatedProperties.h"

#include <map>

namespace engine {
namespace {

// The table is a function-local static, built on first use, so Register also works from another
// file's static initialiser.
std::map<std::string, AnimatedProperties::Handler, std::less<>>& Handlers() {
    static std::map<std::string, AnimatedProperties::Handler, std::less<>> handlers;
    return handlers;
}

}  // namespace

void AnimatedProperties::Register(std::string prefix, Handler handler) {
    if (handler) {
        Handlers()[std::move(prefix)] = std::move(handler);
    } else {
        Handlers().erase(prefix);
    }
}

bool AnimatedProperties::Apply(GameObject& target, std::string_view property, float value) {
    const size_t dot = property.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const auto it = Handlers().find(property.substr(0, dot));
    if (it == Handlers().end()) {
        return false;
    }
    it->second(target, property.substr(dot + 1), value);
    return true;
}

}  // namespace engine
