/*
 * Reads a glTF file into a Model: Parse checks the size and runs tinygltf with the PNG decoder,
 * then Load converts textures, materials, meshes and nodes in that order, since later steps point
 * to or check against earlier ones. Accessor bytes are reached through Reader, which turns a bad
 * reference into an AssetError naming the file. ReadMeshData serves both the first load and a mesh
 * reading dropped data back, so an unchanged file gives the same vertices and indices again. The
 * parsed document is gone once Load returns.
 */
#include "engine/render/ModelLoader.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/LoadContext.h"
#include "engine/image/Png.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The sRGB transfer curve: a straight line near black, a power curve above it. 0.001 gives about
// 0.013 and 0.5 about 0.735; input above 1 is cut to 1 first.
float LinearToDisplay(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Alpha is coverage, not light, so it keeps its linear value.
glm::vec4 ToDisplay(const glm::vec4& linear) {
    return {LinearToDisplay(linear.r), LinearToDisplay(linear.g), LinearToDisplay(linear.b),
            linear.a};
}

// pictures inside models go through our own PNG decoder and its limits
bool DecodeImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    Png::Image decoded;
    std::string error;
    // The size is tested before the cast, which would turn a negative one into a huge span. In
    // that case error is still blank, and the message says "empty".
    if (size <= 0 ||
        !Png::Decode(std::span(bytes, static_cast<std::size_t>(size)), decoded, error)) {
        if (err != nullptr) {
            *err += "image " + image->name + ": " + (error.empty() ? "empty" : error) +
                    " (textures must be PNG)\n";
        }
        // False makes tinygltf give up on the file, and Parse then throws with the text gathered
        // in err.
        return false;
    }
    // Describes the pixels as four 8-bit channels, which is what ReadTexture tests for before it
    // makes a texture.
    image->width = decoded.width;
    image->height = decoded.height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.rgba);
    return true;
}

// Typed access to the document's accessors: Accessor checks the index, Span finds the bytes, and
// Floats and Indices convert them. It keeps a reference to the document, so the document must
// outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, std::string where)
        : gltf_(gltf), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw AssetError(where_ + ": " + problem);
    }

    /// Reads accessor values as floats, n components each (normalising integers when asked).
    std::vector<float> Floats(int accessorIndex, int components) const {
        const tinygltf::Accessor& a = Accessor(accessorIndex);
        // Three components are accepted where four are asked for, because COLOR_0 may be RGB or
        // RGBA. Any other mismatch fails.
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components &&
            !(components == 4 && a.type == TINYGLTF_TYPE_VEC3)) {
            Fail("accessor " + std::to_string(accessorIndex) + " has the wrong type");
        }
        const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const auto [data, stride, size] = Span(a);
        std::vector<float> out;
        out.reserve(a.count * static_cast<std::size_t>(components));
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* e = data + i * stride;
            for (int c = 0; c < components; ++c) {
                if (c >= have) {
                    out.push_back(1.0f);  // alpha of an RGB colour
                    continue;
                }
                // For a normalised RGB byte colour, 255, 0, 51 comes out as 1, 0, 0.2 and the
                // filled-in alpha 1.
                out.push_back(Component(e, c, a.componentType, a.normalized));
            }
        }
        (void)size;
        return out;
    }

    // Widens 8-bit and 16-bit indices to 32 bits. The values are still relative to their own
    // primitive and unchecked; AppendPrimitive compares them with its vertex count.
    std::vector<std::uint32_t> Indices(int accessorIndex) const {
        const tinygltf::Accessor& a = Accessor(accessorIndex);
        if (a.type != TINYGLTF_TYPE_SCALAR) {
            Fail("index accessor " + std::to_string(accessorIndex) + " is not scalar");
        }
        const auto [data, stride, size] = Span(a);
        std::vector<std::uint32_t> out(a.count);
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* e = data + i * stride;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    out[i] = *e;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    // Copied by memcpy since the element may not be aligned for a 16-bit read.
                    std::uint16_t v;
                    std::memcpy(&v, e, sizeof v);
                    out[i] = v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&out[i], e, sizeof out[i]);
                    break;
                default:
                    Fail("index accessor " + std::to_string(accessorIndex) +
                         " has a component type indices cannot have");
            }
        }
        (void)size;
        return out;
    }

    std::size_t Count(int accessorIndex) const { return Accessor(accessorIndex).count; }

private:
    // The first element, the bytes from one element to the next, and the bytes from the start of
    // the first to the end of the last.
    struct SpanInfo {
        const unsigned char* data;
        std::size_t stride;
        std::size_t size;
    };

    const tinygltf::Accessor& Accessor(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size()) {
            Fail("accessor " + std::to_string(index) + " does not exist");
        }
        return gltf_.accessors[static_cast<std::size_t>(index)];
    }

    // Follows accessor, buffer view and buffer, failing at the first link that is missing, and
    // returns a pointer into the document's own buffer. Nothing is copied.
    SpanInfo Span(const tinygltf::Accessor& a) const {
        if (a.sparse.isSparse) {
            Fail("sparse accessors are not supported");
        }
        if (a.bufferView < 0 ||
            static_cast<std::size_t>(a.bufferView) >= gltf_.bufferViews.size()) {
            Fail("an accessor has no buffer view");
        }
        const tinygltf::BufferView& view =
            gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf_.buffers.size()) {
            Fail("a buffer view names no buffer");
        }
        const tinygltf::Buffer& buffer = gltf_.buffers[static_cast<std::size_t>(view.buffer)];
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        if (componentSize <= 0 || components <= 0) {
            Fail("an accessor has an unknown component type");
        }
        const std::size_t element = static_cast<std::size_t>(componentSize * components);
        // A byteStride of 0 means the elements are packed; otherwise the view is interleaved and
        // the step is larger. Both offsets add up, as the accessor's counts from the start of its
        // view.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
        const std::size_t start = view.byteOffset + a.byteOffset;
        // Must come before the size is worked out, where count − 1 would wrap around for an empty
        // accessor.
        if (a.count == 0) {
            return {buffer.data.data(), stride, 0};
        }
        // The last element needs no padding after it: ten float VEC3s (12 bytes) at stride 32 need
        // 9 · 32 + 12 = 300 bytes, not 320.
        const std::size_t needed = (a.count - 1) * stride + element;
        // The order matters: each offset is compared with its limit before it is subtracted from
        // it, as the unsigned difference would wrap otherwise. The range has to fit the view as
        // well as the buffer.
        if (stride < element || view.byteOffset > buffer.data.size() ||
            view.byteLength > buffer.data.size() - view.byteOffset ||
            a.byteOffset > view.byteLength || needed > view.byteLength - a.byteOffset ||
            start + needed > buffer.data.size()) {
            Fail("an accessor reaches past its buffer");
        }
        return {buffer.data.data() + start, stride, needed};
    }

    // Reads component c of the element at e. Normalised integers are divided by their largest
    // value, so byte 51 becomes 0.2; others keep their number, 51.
    static float Component(const unsigned char* e, int c, int type, bool normalise) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, e + c * 4, sizeof v);
                // NaN and infinity become 0, so one bad float cannot spread into the bounds or the
                // normals.
                return std::isfinite(v) ? v : 0.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalise ? e[c] / 255.0f : e[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, e + c * 2, sizeof v);
                return normalise ? v / 65535.0f : v;
            }
            default:
                return 0.0f;
        }
    }

    const tinygltf::Model& gltf_;
    std::string where_;
};

// Every mode other than clamp, mirrored repeat included, becomes Repeat.
Texture::WrapMode Wrap(int mode) {
    return mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? Texture::WrapMode::Clamp
                                                       : Texture::WrapMode::Repeat;
}

/// The document, parsed with the size limit and our own image decoder.
tinygltf::Model Parse(const std::filesystem::path& file, const std::string& where) {
    // With an error code, a missing file does not throw a filesystem error of its own but ends in
    // the same AssetError as one that is too large.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > ModelLoader::kMaxFileBytes) {
        throw AssetError(where + ": missing or over " + std::to_string(ModelLoader::kMaxFileBytes) +
                         " bytes");
    }
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, since the images are decoded while the document is parsed.
    loader.SetImageLoader(DecodeImage, nullptr);
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    // Only the exact extension ".glb" selects the binary reader; everything else is read as JSON
    // text.
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&gltf, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&gltf, &err, &warn, file.string());
    if (!ok) {
        // DecodeImage ends its messages with a newline, which would otherwise trail in the
        // exception's text.
        while (!err.empty() && err.back() == '\n') {
            err.pop_back();
        }
        throw AssetError(where + ": " + (err.empty() ? "does not parse" : err));
    }
    return gltf;
}

/// A glTF texture as ours: its decoded picture with its sampler's wrap and filter.
std::unique_ptr<Texture> ReadTexture(const tinygltf::Model& gltf, std::size_t index,
                                     const Reader& read) {
    // The caller has already checked that source names an existing image; it is used as an index
    // here without another test.
    const tinygltf::Texture& t = gltf.textures[index];
    const tinygltf::Image& image = gltf.images[static_cast<std::size_t>(t.source)];
    if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8) {
        read.Fail("texture " + std::to_string(index) + " did not decode to RGBA8");
    }
    auto texture = std::make_unique<Texture>(image.width, image.height, image.image);
    if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < gltf.samplers.size()) {
        const tinygltf::Sampler& s = gltf.samplers[static_cast<std::size_t>(t.sampler)];
        // One wrap mode is set for the whole texture, taken from the S axis; wrapT is not read.
        texture->SetWrapMode(Wrap(s.wrapS));
        // Nearest magnification wins whatever the other filter says. Trilinear needs the
        // linear-mipmap-linear minification, and all else, an unset filter included, is bilinear.
        texture->SetFilterMode(s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST
                                   ? Texture::FilterMode::Point
                               : s.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR
                                   ? Texture::FilterMode::Trilinear
                                   : Texture::FilterMode::Bilinear);
    } else {
        // Repeat is glTF's default where a texture names no sampler. The filter stays as the
        // Texture was made.
        texture->SetWrapMode(Texture::WrapMode::Repeat);
    }
    return texture;
}

/// A glTF material as ours: the shader from unlit and blend, colours turned to
/// display colours, the base colour texture (textures: ours by glTF index, or null).
std::unique_ptr<Material> ReadMaterial(const tinygltf::Material& m,
                                       const std::vector<Texture*>& textures) {
    const bool unlit = m.extensions.count("KHR_materials_unlit") != 0;
    const bool blend = m.alphaMode == "BLEND";
    // Two independent choices give four shaders. Only BLEND selects a transparent one, so MASK
    // draws with the opaque shader.
    const Shader* shader = Shader::Find(unlit ? (blend ? "Unlit/Transparent" : "Unlit")
                                              : (blend ? "Lit/Transparent" : "Lit"));
    auto material = std::make_unique<Material>(shader);
    material->name = m.name;
    const auto& f = m.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) {
        const glm::vec4 c = ToDisplay(glm::vec4(f[0], f[1], f[2], f[3]));
        material->SetColor("_BaseColor", Color(c.r, c.g, c.b, c.a));
    }
    const auto& e = m.emissiveFactor;
    // A black emissive factor, glTF's default, leaves _Color as the shader or Material has it
    // instead of setting it to black.
    if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0)) {
        const glm::vec4 c = ToDisplay(glm::vec4(e[0], e[1], e[2], 1.0));
        material->SetColor("_Color", Color(c.r, c.g, c.b, 1.0f));
    }
    const int tex = m.pbrMetallicRoughness.baseColorTexture.index;
    // The index is −1 when the material has no texture, and the entry is null when the texture has
    // no picture; both leave _MainTex unset.
    if (tex >= 0 && static_cast<std::size_t>(tex) < textures.size() &&
        textures[static_cast<std::size_t>(tex)] != nullptr) {
        material->SetTexture("_MainTex", textures[static_cast<std::size_t>(tex)]);
    }
    return material;
}

/// One mesh's vertices and triangles as they are gathered, a sub-mesh per primitive.
struct MeshData {
    std::vector<Mesh::Vertex> vertices;
    // Indices into the whole vertices list above, already moved past the earlier primitives'
    // vertices.
    std::vector<std::uint32_t> indices;
    std::vector<Mesh::SubMesh> subMeshes;
};

/// The vertex attributes of one primitive, each checked to have an entry per vertex.
struct PrimitiveAttributes {
    // Flat lists with 3, 3, 4 and 2 floats per vertex. An empty optional list means the primitive
    // lacks that attribute.
    std::vector<float> position, normal, color, uv;
    std::size_t count = 0;
};

// POSITION is required and sets the vertex count that the other attributes are measured against.
PrimitiveAttributes ReadAttributes(const tinygltf::Primitive& p, const std::string& meshName,
                                   const Reader& read) {
    const auto attribute = [&](const char* name) {
        const auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    PrimitiveAttributes out;
    const int position = attribute("POSITION");
    if (position < 0) {
        read.Fail("mesh " + meshName + ": a primitive has no POSITION");
    }
    out.position = read.Floats(position, 3);
    out.count = out.position.size() / 3;
    const auto optional = [&](const char* name, int n) {
        const int a = attribute(name);
        std::vector<float> values;
        if (a >= 0) {
            values = read.Floats(a, n);
            // AppendPrimitive reads all lists with the same vertex number, so a shorter one would
            // be read past its end. 20 texture coordinates for 24 positions fail here.
            if (values.size() / static_cast<std::size_t>(n) != out.count) {
                read.Fail("mesh " + meshName + ": " + name + " has " +
                          std::to_string(values.size() / static_cast<std::size_t>(n)) +
                          " entries for " + std::to_string(out.count) + " vertices");
            }
        }
        return values;
    };
    out.normal = optional("NORMAL", 3);
    out.color = optional("COLOR_0", 4);
    out.uv = optional("TEXCOORD_0", 2);
    return out;
}

/// Gives each triangle of a primitive without normals its flat normal; at is the
/// first of its three indices.
void SetFlatNormal(MeshData& mesh, std::size_t at) {
    // The normal is stored on the vertices, so where triangles share a vertex the last one handled
    // decides it. All three indices must already be in the mesh and in range.
    std::vector<Mesh::Vertex>& v = mesh.vertices;
    const std::vector<std::uint32_t>& i = mesh.indices;
    const Mesh::Vertex& a = v[i[at]];
    const glm::vec3 n =
        glm::cross(v[i[at + 1]].position - a.position, v[i[at + 2]].position - a.position);
    // A triangle without area has no direction and normalising it would divide by zero. Its
    // vertices keep the normal they have, at first the default (0, 1, 0).
    if (glm::length(n) > 0.0f) {
        for (std::size_t k = 0; k < 3; ++k) {
            v[i[at + k]].normal = glm::normalize(n);
        }
    }
}

/// Adds one primitive (a triangle list) to the mesh as a sub-mesh of its own.
void AppendPrimitive(const tinygltf::Primitive& p, const std::string& meshName, const Reader& read,
                     MeshData& mesh) {
    // tinygltf leaves the mode at −1 when it is not set; that counts as triangles.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
        read.Fail("mesh " + meshName + ": only triangle lists are supported");
    }
    const PrimitiveAttributes at = ReadAttributes(p, meshName, read);
    const std::size_t count = at.count;
    std::vector<std::uint32_t> local;
    // Without indices the vertices are taken in file order, three to a triangle.
    if (p.indices >= 0) {
        local = read.Indices(p.indices);
    } else {
        for (std::uint32_t i = 0; i < count; ++i) {
            local.push_back(i);
        }
    }
    // Drops an unfinished triangle at the end: 8 indices become 6. The loop below steps by three
    // and relies on this.
    local.resize(local.size() / 3 * 3);
    // Taken before this primitive's vertices are added. With 24 vertices already there, local
    // index 2 becomes 26.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        Mesh::Vertex v;
        v.position = {at.position[i * 3], at.position[i * 3 + 1], at.position[i * 3 + 2]};
        // A missing attribute leaves the Vertex default: normal up, colour white, texture
        // coordinate 0.
        if (!at.normal.empty()) {
            v.normal = {at.normal[i * 3], at.normal[i * 3 + 1], at.normal[i * 3 + 2]};
        }
        if (!at.color.empty()) {
            v.color = ToDisplay(
                {at.color[i * 4], at.color[i * 4 + 1], at.color[i * 4 + 2], at.color[i * 4 + 3]});
        }
        if (!at.uv.empty()) {
            v.uv = {at.uv[i * 2], at.uv[i * 2 + 1]};
        }
        mesh.vertices.push_back(v);
    }
    // Added before the indices, so the current size is the first index: with 36 there and 12 to
    // come, the range is {36, 12}. A primitive without triangles still gets its empty range, which
    // keeps sub-meshes in step with the material list made in Load.
    mesh.subMeshes.push_back({static_cast<std::uint32_t>(mesh.indices.size()),
                              static_cast<std::uint32_t>(local.size())});
    for (std::size_t t = 0; t < local.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Compared with this primitive's own count, before base is added. Against the whole
            // mesh, a bad index could pass and pick a vertex of another primitive.
            if (local[t + k] >= count) {
                read.Fail("mesh " + meshName + ": an index is past its vertices");
            }
            mesh.indices.push_back(base + local[t + k]);
        }
        if (at.normal.empty()) {
            // The triangle's three indices have just been added, so it starts three before the
            // end.
            SetFlatNormal(mesh, mesh.indices.size() - 3);
        }
    }
}

/// A glTF mesh's primitives, each a sub-mesh.
MeshData ReadMeshData(const tinygltf::Mesh& gm, const Reader& read) {
    MeshData data;
    for (const tinygltf::Primitive& p : gm.primitives) {
        AppendPrimitive(p, gm.name, read, data);
    }
    return data;
}

/// A glTF node as ours: its local pose (from a matrix or its parts), mesh and children.
Model::Node ReadNode(const tinygltf::Node& gn, std::size_t meshes, std::size_t nodes,
                     const Reader& read) {
    Model::Node node;
    node.name = gn.name;
    // A matrix takes precedence over separate parts. glTF stores it column by column, as glm does;
    // the skew and perspective that decompose also returns are dropped.
    if (gn.matrix.size() == 16) {
        glm::mat4 m = glm::make_mat4(gn.matrix.data());
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(m, node.scale, node.rotation, node.position, skew, perspective);
    } else {
        if (gn.translation.size() == 3) {
            node.position = {gn.translation[0], gn.translation[1], gn.translation[2]};
        }
        if (gn.rotation.size() == 4) {
            // glTF orders a quaternion x, y, z, w, while this glm constructor takes w first.
            node.rotation =
                glm::quat(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                          static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2]));
        }
        if (gn.scale.size() == 3) {
            node.scale = {gn.scale[0], gn.scale[1], gn.scale[2]};
        }
    }
    // −1, a node without a mesh, passes and is kept as it is.
    if (gn.mesh >= 0 && static_cast<std::size_t>(gn.mesh) >= meshes) {
        read.Fail("node " + gn.name + " names a mesh that does not exist");
    }
    node.mesh = gn.mesh;
    for (int child : gn.children) {
        // Checked against the number of nodes in the document, not those read so far, since a
        // child may come later in the file.
        if (child < 0 || static_cast<std::size_t>(child) >= nodes) {
            read.Fail("node " + gn.name + " has a child that does not exist");
        }
        node.children.push_back(child);
    }
    return node;
}

}  // namespace

// Errors leave as exceptions, and the half-built model is freed on the way out. Messages carry
// only the file's name, not its folder.
std::unique_ptr<Model> ModelLoader::Load(const std::filesystem::path& file) {
    const std::string where = "model " + file.filename().string();
    const tinygltf::Model gltf = Parse(file, where);
    const Reader read(gltf, where);
    auto model = std::make_unique<Model>();

    // ours by glTF index; a texture without a picture stays null
    std::vector<Texture*> textures(gltf.textures.size(), nullptr);
    // textures_ skips textures without a picture, so its positions can differ from glTF's.
    // Materials look textures up in the local list, whose pointers stay good as textures_ grows
    // because each texture has its own allocation.
    for (std::size_t i = 0; i < gltf.textures.size(); ++i) {
        const int source = gltf.textures[i].source;
        if (source >= 0 && static_cast<std::size_t>(source) < gltf.images.size()) {
            model->textures_.push_back(ReadTexture(gltf, i, read));
            textures[i] = model->textures_.back().get();
        }
    }
    for (const tinygltf::Material& m : gltf.materials) {
        // One entry per glTF material with none skipped, so a primitive's material number can
        // index materials_ directly.
        model->materials_.push_back(ReadMaterial(m, textures));
    }
    for (std::size_t meshIndex = 0; meshIndex < gltf.meshes.size(); ++meshIndex) {
        const tinygltf::Mesh& gm = gltf.meshes[meshIndex];
        MeshData data = ReadMeshData(gm, read);
        std::vector<Material*> materials;
        for (const tinygltf::Primitive& p : gm.primitives) {
            // A primitive with no material, or a number out of range, gets null instead of failing
            // the load. Each primitive adds one entry, so entry i belongs to sub-mesh i.
            const bool known =
                p.material >= 0 && static_cast<std::size_t>(p.material) < model->materials_.size();
            materials.push_back(
                known ? model->materials_[static_cast<std::size_t>(p.material)].get() : nullptr);
        }
        auto mesh = std::make_unique<Mesh>();
        mesh->name = gm.name;
        mesh->SetData(std::move(data.vertices), std::move(data.indices), std::move(data.subMeshes));
        // The source captures copies of the path, label and mesh number, as the parsed document is
        // gone by the time it runs. It parses the entire file again, pictures included, to get one
        // mesh back.
        mesh->SetSource([file, where, meshIndex](std::vector<Mesh::Vertex>& vertices,
                                                 std::vector<std::uint32_t>& indices) {
            try {
                const tinygltf::Model again = Parse(file, where);
                // The file may have changed on disk since the load and have fewer meshes now.
                if (meshIndex >= again.meshes.size()) {
                    return false;
                }
                MeshData reread = ReadMeshData(again.meshes[meshIndex], Reader(again, where));
                // Only vertices and indices are handed back; the reread sub-meshes are discarded,
                // as Mesh keeps its own.
                vertices = std::move(reread.vertices);
                indices = std::move(reread.indices);
                return true;
            } catch (const AssetError&) {
                // A file that is now missing or broken becomes false here, so the mesh can handle
                // it without an exception from this loader.
                return false;
            }
        });
        model->meshes_.push_back(std::move(mesh));
        model->meshMaterials_.push_back(std::move(materials));
    }
    for (const tinygltf::Node& gn : gltf.nodes) {
        // Comes after the meshes because ReadNode checks mesh numbers against how many there are.
        model->nodes_.push_back(ReadNode(gn, model->meshes_.size(), gltf.nodes.size(), read));
    }
    // A document that names no default scene uses its first one. With no scenes at all, the model
    // loads with no roots.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (static_cast<std::size_t>(sceneIndex) < gltf.scenes.size()) {
        for (int n : gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
            if (n < 0 || static_cast<std::size_t>(n) >= model->nodes_.size()) {
                read.Fail("the scene names a node that does not exist");
            }
            model->roots_.push_back(n);
        }
    }
    return model;
}

}  // namespace engine
