/*
 * Loads a glTF document through tinygltf and converts it into a Model in a fixed order: textures,
 * materials, meshes, nodes, then the scene's roots. Each stage refers to earlier ones by glTF
 * index, so materials, meshes and nodes are appended in document order, one for each entry. Vertex
 * and index data come through Reader, which checks an accessor against its buffer view and buffer
 * before handing out a pointer. Problems found on the way are thrown as AssetError with the
 * model's file name in front, and the half-built Model is freed as the exception leaves Load.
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

// The sRGB transfer curve, with a straight piece near black and a power curve above it. Input is
// clamped to 0..1 first, so brighter factors end at 1. For example 0.5 becomes 1.055 * 0.749 -
// 0.055, about 0.735.
float LinearToDisplay(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Alpha is coverage and not light, so it passes through unconverted.
glm::vec4 ToDisplay(const glm::vec4& linear) {
    return {LinearToDisplay(linear.r), LinearToDisplay(linear.g), LinearToDisplay(linear.b),
            linear.a};
}

// pictures inside models go through our own PNG decoder and its limits
bool DecodeImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    Png::Image decoded;
    std::string error;
    // The size is tested before the cast, because a negative int would turn into a huge unsigned
    // length for the span.
    if (size <= 0 ||
        !Png::Decode(std::span(bytes, static_cast<std::size_t>(size)), decoded, error)) {
        if (err != nullptr) {
            *err += "image " + image->name + ": " + (error.empty() ? "empty" : error) +
                    " (textures must be PNG)\n";
        }
        // Returning false makes tinygltf's load fail as a whole, and the text added to err ends up
        // in the AssetError that Load throws.
        return false;
    }
    image->width = decoded.width;
    image->height = decoded.height;
    // These fields describe the decoder's RGBA output. The texture stage of Load tests component
    // and bits again before it uses the pixels.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.rgba);
    return true;
}

// Typed access to the accessors of one document. Public methods take an accessor index, resolve it
// with Accessor, get a checked byte range from Span and copy the elements out into a vector of
// their own.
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
        // The type must match the requested width, with one exception: a VEC3 may be read as four
        // components. COLOR_0 needs this, since glTF allows it as RGB or RGBA.
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components &&
            !(components == 4 && a.type == TINYGLTF_TYPE_VEC3)) {
            Fail("accessor " + std::to_string(accessorIndex) + " has the wrong type");
        }
        const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        // Span comes before the vector is sized from a.count, so an accessor it rejects throws
        // before memory is reserved for it.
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
                out.push_back(Component(e, c, a.componentType, a.normalized));
            }
        }
        (void)size;
        return out;
    }

    // Widens byte, short and int indices to 32 bits. The values stay relative to their own
    // primitive; Load checks them against the vertex count and shifts them.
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
                    std::uint16_t v;
                    // Copied with memcpy because the element's address need not be aligned for a
                    // 16-bit read.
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

    // Resolves accessor, buffer view and buffer to a start pointer, a stride and a byte length,
    // and fails if any link is out of range. The pointer goes into the tinygltf buffer, so it is
    // valid only while that document lives.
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
        // A byteStride of 0 means tightly packed elements, so the stride is then the element size,
        // 12 bytes for a float VEC3. Interleaved vertices give a larger stride.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
        const std::size_t start = view.byteOffset + a.byteOffset;
        // Must come before the size computation, where count - 1 would wrap around for an empty
        // accessor.
        if (a.count == 0) {
            return {buffer.data.data(), stride, 0};
        }
        // The last element needs only its own bytes and no padding after it. Four float VEC3 at a
        // stride of 32 need 3 * 32 + 12 = 108 bytes, not 128.
        const std::size_t needed = (a.count - 1) * stride + element;
        // The order of the tests matters: each subtraction follows the comparison that keeps its
        // unsigned result from wrapping. First the view must lie in the buffer, then the
        // accessor's offset in the view, then its elements in what is left of the view. A stride
        // below the element size would make elements overlap and is refused.
        if (stride < element || view.byteOffset > buffer.data.size() ||
            view.byteLength > buffer.data.size() - view.byteOffset ||
            a.byteOffset > view.byteLength || needed > view.byteLength - a.byteOffset ||
            start + needed > buffer.data.size()) {
            Fail("an accessor reaches past its buffer");
        }
        return {buffer.data.data() + start, stride, needed};
    }

    static float Component(const unsigned char* e, int c, int type, bool normalise) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                std::memcpy(&v, e + c * 4, sizeof v);
                // NaN and infinity become 0, so they cannot spread into positions, normals or
                // colours.
                return std::isfinite(v) ? v : 0.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // A normalised byte maps 0..255 to 0..1, so 51 reads as 0.2; without the flag it
                // stays 51. Shorts work the same way with 65535.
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

    // Held by reference, so the document must outlive the Reader. In Load both are locals and the
    // document is declared first.
    const tinygltf::Model& gltf_;
    std::string where_;
};

// Mirrored repeat, like every mode other than clamp to edge, becomes Repeat.
Texture::WrapMode Wrap(int mode) {
    return mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? Texture::WrapMode::Clamp
                                                       : Texture::WrapMode::Repeat;
}

}  // namespace

std::unique_ptr<Model> ModelLoader::Load(const std::filesystem::path& file) {
    const std::string where = "model " + file.filename().string();
    std::error_code ec;
    // The error_code overload does not throw, so a missing file is reported as an AssetError like
    // the other failures.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        throw AssetError(where + ": missing or over " + std::to_string(kMaxFileBytes) + " bytes");
    }
    tinygltf::TinyGLTF loader;
    // Has to be set before the load call, since tinygltf decodes images while it parses.
    loader.SetImageLoader(DecodeImage, nullptr);
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    // The extension alone picks the parser: exactly .glb is read as a binary container, anything
    // else as JSON text.
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&gltf, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&gltf, &err, &warn, file.string());
    if (!ok) {
        // Error lines end in a newline, as those of DecodeImage do; they are trimmed so that the
        // exception text ends cleanly.
        while (!err.empty() && err.back() == '\n') {
            err.pop_back();
        }
        throw AssetError(where + ": " + (err.empty() ? "does not parse" : err));
    }
    Reader read(gltf, where);
    auto model = std::make_unique<Model>();

    // textures
    std::vector<Texture*> textures(gltf.textures.size(), nullptr);
    for (std::size_t i = 0; i < gltf.textures.size(); ++i) {
        const tinygltf::Texture& t = gltf.textures[i];
        if (t.source < 0 || static_cast<std::size_t>(t.source) >= gltf.images.size()) {
            // The slot stays null, and a material that names this texture is left without
            // _MainTex. That is why the local table exists: it keeps glTF numbering, while
            // textures_ holds just the ones that were made and may be shorter.
            continue;
        }
        const tinygltf::Image& image = gltf.images[static_cast<std::size_t>(t.source)];
        if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8) {
            read.Fail("texture " + std::to_string(i) + " did not decode to RGBA8");
        }
        auto texture = std::make_unique<Texture>(image.width, image.height, image.image);
        // The wrap mode is taken from wrapS. Nearest magnification wins over the minification
        // filter and gives Point; otherwise linear filtering between mipmaps gives Trilinear and
        // the rest Bilinear. With no sampler the texture repeats, which is glTF's default, and its
        // filter mode is not touched.
        if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < gltf.samplers.size()) {
            const tinygltf::Sampler& s = gltf.samplers[static_cast<std::size_t>(t.sampler)];
            texture->SetWrapMode(Wrap(s.wrapS));
            texture->SetFilterMode(s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST
                                       ? Texture::FilterMode::Point
                                   : s.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR
                                       ? Texture::FilterMode::Trilinear
                                       : Texture::FilterMode::Bilinear);
        } else {
            texture->SetWrapMode(Texture::WrapMode::Repeat);
        }
        textures[i] = texture.get();
        model->textures_.push_back(std::move(texture));
    }

    // materials
    for (const tinygltf::Material& m : gltf.materials) {
        const bool unlit = m.extensions.count("KHR_materials_unlit") != 0;
        // BLEND alone selects a transparent shader; OPAQUE and MASK both draw with the opaque one.
        const bool blend = m.alphaMode == "BLEND";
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
        // A black emissive factor is glTF's default and means no emission, so _Color then keeps
        // the value the new material came with.
        if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0)) {
            const glm::vec4 c = ToDisplay(glm::vec4(e[0], e[1], e[2], 1.0));
            material->SetColor("_Color", Color(c.r, c.g, c.b, 1.0f));
        }
        const int tex = m.pbrMetallicRoughness.baseColorTexture.index;
        if (tex >= 0 && static_cast<std::size_t>(tex) < textures.size() &&
            textures[static_cast<std::size_t>(tex)] != nullptr) {
            material->SetTexture("_MainTex", textures[static_cast<std::size_t>(tex)]);
        }
        // One material per glTF entry and in the same order, because primitives index materials_
        // directly with their glTF number.
        model->materials_.push_back(std::move(material));
    }

    // meshes: every primitive becomes a sub-mesh
    for (const tinygltf::Mesh& gm : gltf.meshes) {
        std::vector<Mesh::Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Mesh::SubMesh> subMeshes;
        std::vector<Material*> materials;
        for (const tinygltf::Primitive& p : gm.primitives) {
            // tinygltf leaves the mode at -1 when it was not set, and glTF's default is a triangle
            // list, so both values are accepted.
            if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
                read.Fail("mesh " + gm.name + ": only triangle lists are supported");
            }
            const auto attribute = [&](const char* name) {
                const auto it = p.attributes.find(name);
                return it == p.attributes.end() ? -1 : it->second;
            };
            const int position = attribute("POSITION");
            if (position < 0) {
                read.Fail("mesh " + gm.name + ": a primitive has no POSITION");
            }
            const std::vector<float> pos = read.Floats(position, 3);
            const std::size_t count = pos.size() / 3;
            // An empty result means the attribute is absent, and the vertex loop tests for that.
            // One that is present must have as many entries as POSITION, because the loop reads
            // them all with the same index: 20 normals for 24 positions are an error.
            const auto optional = [&](const char* name, int n) {
                const int a = attribute(name);
                std::vector<float> values;
                if (a >= 0) {
                    values = read.Floats(a, n);
                    if (values.size() / static_cast<std::size_t>(n) != count) {
                        read.Fail("mesh " + gm.name + ": " + name + " has " +
                                  std::to_string(values.size() / static_cast<std::size_t>(n)) +
                                  " entries for " + std::to_string(count) + " vertices");
                    }
                }
                return values;
            };
            const std::vector<float> normal = optional("NORMAL", 3);
            const std::vector<float> color = optional("COLOR_0", 4);
            const std::vector<float> uv = optional("TEXCOORD_0", 2);
            std::vector<std::uint32_t> local;
            if (p.indices >= 0) {
                local = read.Indices(p.indices);
            } else {
                // Without an index accessor the vertices are used in their stored order, three to
                // a triangle.
                for (std::uint32_t i = 0; i < count; ++i) {
                    local.push_back(i);
                }
            }
            // Integer division drops an incomplete triangle at the end, so 8 indices become 6. The
            // loop below reads in threes and relies on it.
            local.resize(local.size() / 3 * 3);
            // Where this primitive's vertices begin in the shared array; it must be taken before
            // they are appended. If an earlier primitive brought 24 vertices, index 0 of this one
            // is stored as 24.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (std::size_t i = 0; i < count; ++i) {
                Mesh::Vertex v;
                v.position = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
                if (!normal.empty()) {
                    v.normal = {normal[i * 3], normal[i * 3 + 1], normal[i * 3 + 2]};
                }
                if (!color.empty()) {
                    v.color = ToDisplay(
                        {color[i * 4], color[i * 4 + 1], color[i * 4 + 2], color[i * 4 + 3]});
                }
                if (!uv.empty()) {
                    v.uv = {uv[i * 2], uv[i * 2 + 1]};
                }
                vertices.push_back(v);
            }
            // First index and index count of the sub-mesh, recorded before the loop below adds the
            // indices.
            Mesh::SubMesh sub{static_cast<std::uint32_t>(indices.size()),
                              static_cast<std::uint32_t>(local.size())};
            for (std::size_t t = 0; t < local.size(); t += 3) {
                for (int k = 0; k < 3; ++k) {
                    // Checked while still relative to the primitive. After adding base, a bad
                    // index could land on another primitive's vertex and go unnoticed.
                    if (local[t + static_cast<std::size_t>(k)] >= count) {
                        read.Fail("mesh " + gm.name + ": an index is past its vertices");
                    }
                    indices.push_back(base + local[t + static_cast<std::size_t>(k)]);
                }
                if (normal.empty()) {
                    // flat normals for a primitive that brings none
                    const std::size_t at = indices.size() - 3;
                    Mesh::Vertex& a = vertices[indices[at]];
                    const glm::vec3 n = glm::cross(vertices[indices[at + 1]].position - a.position,
                                                   vertices[indices[at + 2]].position - a.position);
                    // The cross product follows the winding: (0,0,0), (1,0,0), (0,1,0) gives
                    // (0,0,1). A triangle without area has length 0 and is skipped, since
                    // normalising it would divide by zero.
                    if (glm::length(n) > 0.0f) {
                        for (int k = 0; k < 3; ++k) {
                            vertices[indices[at + static_cast<std::size_t>(k)]].normal =
                                glm::normalize(n);
                        }
                    }
                }
            }
            subMeshes.push_back(sub);
            Material* material = nullptr;
            if (p.material >= 0 &&
                static_cast<std::size_t>(p.material) < model->materials_.size()) {
                material = model->materials_[static_cast<std::size_t>(p.material)].get();
            }
            // Pushed even when null, so that entry i still belongs to sub-mesh i.
            materials.push_back(material);
        }
        auto mesh = std::make_unique<Mesh>();
        mesh->name = gm.name;
        mesh->SetData(std::move(vertices), std::move(indices), std::move(subMeshes));
        model->meshes_.push_back(std::move(mesh));
        // Grows together with meshes_, because MaterialsOf uses the mesh's index to find this
        // list.
        model->meshMaterials_.push_back(std::move(materials));
    }

    // nodes
    for (const tinygltf::Node& gn : gltf.nodes) {
        Model::Node node;
        node.name = gn.name;
        // A glTF node has either a matrix or separate translation, rotation and scale. A matrix is
        // split into those three, as they are what Node stores; skew and perspective are dropped.
        // Parts that are not given keep Node's identity defaults.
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
                // glTF stores x, y, z, w but the glm constructor takes w first. A quarter turn
                // about y, [0, 0.707, 0, 0.707], becomes quat(0.707, 0, 0.707, 0).
                node.rotation = glm::quat(
                    static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                    static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2]));
            }
            if (gn.scale.size() == 3) {
                node.scale = {gn.scale[0], gn.scale[1], gn.scale[2]};
            }
        }
        // A negative index means the node has no mesh and passes; one past the end is an error, so
        // later code can index meshes() once it has ruled out negatives.
        if (gn.mesh >= 0 && static_cast<std::size_t>(gn.mesh) >= model->meshes_.size()) {
            read.Fail("node " + gn.name + " names a mesh that does not exist");
        }
        node.mesh = gn.mesh;
        for (int child : gn.children) {
            // Compared with the document's node count and not nodes_, because a child may come
            // later in the list than its parent.
            if (child < 0 || static_cast<std::size_t>(child) >= gltf.nodes.size()) {
                read.Fail("node " + gn.name + " has a child that does not exist");
            }
            node.children.push_back(child);
        }
        model->nodes_.push_back(std::move(node));
    }
    // Without a default scene the first one is used. A document that has no scenes leaves roots_
    // empty.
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
