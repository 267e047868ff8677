#pragma once
// Triangles to draw: vertices with position, normal, colour and texture
// coordinate, indices, and sub-meshes (index ranges, one material each). The
// data stays on the CPU; the GL buffers are made the first time it is drawn.
//
// Winding: seen from outside, cross(b − a, c − a) points out of the surface
// (the renderers cull the other side). Texture coordinate v = 0 is the top
// of a picture, as in glTF.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec4 color{1.0f};
        glm::vec2 uv{0.0f};
    };
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    /// Different for every mesh made in this process (sorting, batching).
    std::uint64_t id() const { return id_; }

    /// Replaces the data; with no sub-meshes given, all indices form one.
    /// Throws std::invalid_argument for an index past the vertices or a range past the indices.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
                 std::vector<SubMesh> subMeshes = {});
    /// Changes whenever any mesh of the process is given new data (and so new bounds).
    static std::uint64_t dataVersion();
    /// Gives the vertices and indices SetData was given again; false when it cannot.
    using Source = std::function<bool(std::vector<Vertex>&, std::vector<std::uint32_t>&)>;
    /// After SetData: where the data can be read again, so it need not stay in memory.
    void SetSource(Source source) { source_ = std::move(source); }

    /// The data, read from the source first when it was dropped.
    const std::vector<Vertex>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    std::size_t indexCount() const { return indexCount_; }
    std::uint32_t triangleCount() const { return static_cast<std::uint32_t>(indexCount_ / 3); }
    /// Whether the vertices and indices are in memory now.
    bool holdsData() const { return !vertices_.empty() || vertexCount_ == 0; }

    /// Local bounds: box and the sphere around the box's centre.
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }
    glm::vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    float boundsRadius() const { return boundsRadius_; }

    /// The GL vertex array, made or refreshed now (main thread, current context).
    /// Attributes: 0 position, 1 normal, 2 colour, 3 texture coordinate.
    unsigned GlVertexArray();

private:
    void ReleaseGl();
    /// Reads the data back from the source when it was dropped (logged when it cannot:
    /// the mesh then draws nothing).
    void HoldData() const;

    mutable std::vector<Vertex> vertices_;
    mutable std::vector<std::uint32_t> indices_;
    std::size_t indexCount_ = 0;
    std::size_t vertexCount_ = 0;
    Source source_;
    std::vector<SubMesh> subMeshes_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    float boundsRadius_ = 0.0f;
    std::uint64_t id_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    std::uint64_t glGeneration_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
