#pragma once
// The GLSL programs of the GL renderer, compiled the first time they are used,
// with their uniform locations. One mesh program per Shader (lit or not), one
// for particles and one for the sky; every one of them bends the curved world,
// fogs and grades colour the same way.

#include <array>
#include <string>

namespace engine {

class GlShaderLibrary {
public:
    enum class Program { MeshLit, MeshUnlit, Particles, Sky, Count };

    struct Uniforms {
        int view = -1;
        int projection = -1;
        int bend = -1;
        int mainTex = -1;
        int baseColor = -1;
        int emission = -1;
        int tronPower = -1;
        int lightDir = -1;
        int lightColor = -1;
        int ambient = -1;
        int fogColor = -1;
        int fogDensity = -1;
        int additive = -1;
        int grading = -1;
        int hasTexture = -1;
        int stretched = -1;
        int lengthScale = -1;
        int velocityScale = -1;
        int inverseViewProjection = -1;
        int skyTop = -1;
        int skyHorizon = -1;
        int skyBottom = -1;
    };

    GlShaderLibrary() = default;
    GlShaderLibrary(const GlShaderLibrary&) = delete;
    GlShaderLibrary& operator=(const GlShaderLibrary&) = delete;
    ~GlShaderLibrary();

    /// Binds a program (compiling it on first use); false when it does not build.
    bool Use(Program program);
    const Uniforms& uniforms(Program program) const {
        return uniforms_[static_cast<std::size_t>(program)];
    }
    /// The compiler's complaint about the last program that failed.
    const std::string& lastError() const { return error_; }

private:
    unsigned Build(Program program);

    std::array<unsigned, static_cast<std::size_t>(Program::Count)> programs_{};
    std::array<bool, static_cast<std::size_t>(Program::Count)> failed_{};
    std::array<Uniforms, static_cast<std::size_t>(Program::Count)> uniforms_{};
    std::string error_;
};

}  // namespace engine
