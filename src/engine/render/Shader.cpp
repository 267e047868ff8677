/*
 * Holds the fixed shader table and finds entries by exact, case-sensitive name; the table is built
 * on first use and stays const, so pointers from Find and Default remain valid while the program
 * runs.
 */
#include "engine/render/Shader.h"

namespace engine {

const std::vector<Shader>& Shader::All() {
    // Braces fill name, lit, blend and index in declaration order. Each index equals the entry's
    // position, and Default() returns the first entry.
    static const std::vector<Shader> shaders = {
        {"Lit", true, Blend::Opaque, 0},
        {"Lit/Transparent", true, Blend::Alpha, 1},
        {"Unlit", false, Blend::Opaque, 2},
        {"Unlit/Transparent", false, Blend::Alpha, 3},
        {"Unlit/Additive", false, Blend::Additive, 4},
    };
    return shaders;
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : All()) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const Shader* Shader::Default() {
    return &All().front();
}

std::string Shader::Names() {
    std::string names;
    for (const Shader& s : All()) {
        names += (names.empty() ? "" : ", ") + s.name;
    }
    return names;
}

}  // namespace engine
