/*
 * Holds the GLSL sources as text pieces and turns them into programs on demand. Use builds a
 * program the first time it is asked for, keeps it, and makes it current. Build joins a version
 * header, the shared chunks and the main bodies, then compiles, links and records the uniform
 * locations. A program that fails is logged once and refused from then on. A GL context must be
 * current for all of this.
 */
#include "engine/render/GlShaderLibrary.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// shared by every fragment shader: exp² fog, then colour grading
constexpr const char* kFinish = R"(
uniform vec3 uFogColor;
uniform float uFogDensity;   // 0: no fog
uniform int uAdditive;       // additive blending fogs towards nothing
uniform vec2 uGrading;       // saturation factor, brightness factor
vec3 Finish(vec3 c, float dist) {
    float f = exp(-(uFogDensity * dist) * (uFogDensity * dist));
    c = uAdditive == 1 ? c * f : mix(uFogColor, c, f);
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    return mix(vec3(l), c, uGrading.x) * uGrading.y;
}
)";

// the curved world: a vertex moves by uBend · (depth / 100)²
constexpr const char* kBend = R"(
uniform vec2 uBend;
vec4 Bend(vec4 view) {
    view.xy += uBend * (view.z * view.z * 0.0001);
    return view;
}
)";

// Locations 0 to 3 are per vertex, 4 to 10 per instance, and GlRenderSystem binds them by number.
// vDistance is taken before Bend, so fog follows the true distance rather than the curved one. The
// bend grows with the square of depth: uBend.y = -5 lowers a vertex by 5 at depth 100 and by 20 at
// depth 200.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 view = uView * (model * vec4(aPosition, 1.0));
    vDistance = length(view.xyz);
    gl_Position = uProjection * Bend(view);
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = aColor;
    vUv = aUv;
}
)";

// One source serves both mesh programs, with LIT switching the lighting on. uLightDir is negated
// because the dot product needs the direction towards the light. Emission and tronPower are added
// after lighting, so they glow in the dark too, but before Finish, so fog still covers them.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform sampler2D uMainTex;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uTronPower;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;   // colour × intensity
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uBaseColor * vColor;
    vec3 c = albedo.rgb;
#ifdef LIT
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c = albedo.rgb * (uAmbient + uLightColor * diffuse);
#endif
    c += uEmission + albedo.rgb * uTronPower;
    fragColor = vec4(Finish(c, vDistance), albedo.a);
}
)";

// Corners are offset in view space, so the quads face the camera. When stretched, the long side
// follows the motion seen on screen, while its length uses the full speed: size 0.2, length scale
// 2, speed 10 and velocity scale 0.1 give 0.4 + 1 = 1.4. Motion straight along the view has no
// screen direction, so up is used instead of dividing by zero.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;       // −0.5 … 0.5
layout(location = 1) in vec4 iPositionSize; // world position, size
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec3 iVelocity;     // world units per second
uniform mat4 uView;
uniform mat4 uProjection;
uniform int uStretched;
uniform float uLengthScale;
uniform float uVelocityScale;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 view = uView * vec4(iPositionSize.xyz, 1.0);
    float size = iPositionSize.w;
    vec2 offset = aCorner * size;
    if (uStretched == 1) {
        vec2 along = (mat3(uView) * iVelocity).xy;
        float len = length(along);
        along = len > 1e-5 ? along / len : vec2(0.0, 1.0);
        vec2 side = vec2(along.y, -along.x);
        float streak = size * uLengthScale + length(iVelocity) * uVelocityScale;
        offset = side * aCorner.x * size + along * aCorner.y * streak;
    }
    view.xy += offset;
    vDistance = length(view.xyz);
    gl_Position = uProjection * Bend(view);
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = iColor;
}
)";

// Without a texture the quad becomes a soft round spot: alpha is 1 at the centre, 0.25 halfway out
// and 0 from the rim to the corners. Pixels that are almost invisible are discarded and skip
// blending.
constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uMainTex;
uniform int uHasTexture;
uniform vec4 uBaseColor;
out vec4 fragColor;
void main() {
    vec4 t;
    if (uHasTexture == 1) {
        t = texture(uMainTex, vUv);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        float a = clamp(1.0 - r, 0.0, 1.0);
        t = vec4(1.0, 1.0, 1.0, a * a);
    }
    vec4 c = t * vColor * uBaseColor;
    if (c.a <= 0.002) {
        discard;
    }
    fragColor = vec4(Finish(c.rgb, vDistance), c.a);
}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole
// screen without any vertex buffer. z = w = 1 puts it at the largest depth, which is why DrawSky
// needs GL_LEQUAL.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // one triangle over the whole screen, on the far plane
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view direction comes from unprojecting the pixel on the near and far planes. The gradient
// reaches its top colour at dir.y = 0.6 and its bottom colour at -0.3. Grading is repeated here
// because the sky takes no fog and so does not use Finish.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.6, dir.y))
                          : mix(uSkyHorizon, uSkyBottom, smoothstep(0.0, 0.3, -dir.y));
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(l), c, uGrading.x) * uGrading.y, 1.0);
}
)";

// Returns 0 on failure, with the compiler's log in error, cut to fit the buffer. On success error
// is left untouched.
unsigned Compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShaderLibrary::~GlShaderLibrary() {
    for (unsigned p : programs_) {
        if (p != 0) {
            glDeleteProgram(p);
        }
    }
}

unsigned GlShaderLibrary::Build(Program program) {
    // GLSL wants #version ahead of everything else, so the define and the chunks are appended
    // after it.
    std::string header = "#version 330 core\n";
    std::string vertex;
    std::string fragment;
    switch (program) {
        case Program::MeshLit:
            header += "#define LIT 1\n";
            [[fallthrough]];
        case Program::MeshUnlit:
            vertex = header + kBend + kMeshVertex;
            fragment = header + kFinish + kMeshFragment;
            break;
        case Program::Particles:
            vertex = header + kBend + kParticleVertex;
            fragment = header + kFinish + kParticleFragment;
            break;
        case Program::Sky:
            vertex = header + kSkyVertex;
            fragment = header + "uniform vec2 uGrading;\n" + kSkyFragment;
            break;
        case Program::Count:
            return 0;
    }
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error_);
    // The fragment stage is skipped once the vertex stage has failed, so error_ keeps the first
    // message.
    const unsigned fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragment, error_) : 0;
    if (vs == 0 || fs == 0) {
        if (vs != 0) {
            glDeleteShader(vs);
        }
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes away with the program, so nothing
    // has to remember these ids.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = log;
        glDeleteProgram(p);
        return 0;
    }
    Uniforms& u = uniforms_[static_cast<std::size_t>(program)];
    // A uniform the program lacks gets location -1, which glUniform calls silently ignore. That
    // lets one struct serve all programs: uLightDir, for instance, is -1 in the sky program.
    const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    u.view = at("uView");
    u.projection = at("uProjection");
    u.bend = at("uBend");
    u.mainTex = at("uMainTex");
    u.baseColor = at("uBaseColor");
    u.emission = at("uEmission");
    u.tronPower = at("uTronPower");
    u.lightDir = at("uLightDir");
    u.lightColor = at("uLightColor");
    u.ambient = at("uAmbient");
    u.fogColor = at("uFogColor");
    u.fogDensity = at("uFogDensity");
    u.additive = at("uAdditive");
    u.grading = at("uGrading");
    u.hasTexture = at("uHasTexture");
    u.stretched = at("uStretched");
    u.lengthScale = at("uLengthScale");
    u.velocityScale = at("uVelocityScale");
    u.inverseViewProjection = at("uInverseViewProjection");
    u.skyTop = at("uSkyTop");
    u.skyHorizon = at("uSkyHorizon");
    u.skyBottom = at("uSkyBottom");
    // glUniform1i writes to the current program, so p must be in use first. The sampler stays on
    // unit 0 for good, where SetMaterialUniforms binds its texture.
    glUseProgram(p);
    if (u.mainTex >= 0) {
        glUniform1i(u.mainTex, 0);
    }
    return p;
}

// Call this before reading uniforms(program) for drawing, because the locations are filled in by
// the first successful build. On false the current program is unchanged and the caller should skip
// its draw.
bool GlShaderLibrary::Use(Program program) {
    const auto i = static_cast<std::size_t>(program);
    if (failed_[i]) {
        return false;
    }
    if (programs_[i] == 0) {
        programs_[i] = Build(program);
        if (programs_[i] == 0) {
            // Remembering the failure prevents a new compile and another log line on each later
            // draw.
            failed_[i] = true;
            Debug::LogError("renderer: a shader does not build: " + error_);
            return false;
        }
    }
    glUseProgram(programs_[i]);
    return true;
}

}  // namespace engine
