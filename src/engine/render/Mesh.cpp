/*
 * Holds mesh data in memory until it is uploaded to GL buffers, then drops that copy if a source
 * can supply it again. SetData checks and installs new data and marks it dirty; GlVertexArray
 * creates the GL objects for the current context and uploads whatever is dirty. HoldData refills
 * the vectors from the source when an accessor or a rebuild needs them. The context generation
 * stored with the GL names decides whether they may still be used or deleted.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstddef>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};
// One counter for all meshes: a change says that some mesh got new data, not which one.
std::atomic<std::uint64_t> meshDataVersion{0};
}  // namespace

std::uint64_t Mesh::dataVersion() {
    return meshDataVersion.load(std::memory_order_relaxed);
}

Mesh::Mesh() : id_(nextMeshId++) {}

Mesh::~Mesh() {
    ReleaseGl();
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
                   std::vector<SubMesh> subMeshes) {
    // All checks come before the first member is written, so a throw leaves the mesh as it was.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            throw std::invalid_argument("mesh " + name + ": index " + std::to_string(i) +
                                        " is past its " + std::to_string(vertices.size()) +
                                        " vertices");
        }
    }
    // Without sub-meshes the whole index list becomes one, so 36 indices give the range 0 to 36.
    if (subMeshes.empty()) {
        subMeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    }
    for (const SubMesh& s : subMeshes) {
        // Widened before adding, because a 32-bit sum could wrap around and pass the check.
        if (static_cast<std::size_t>(s.firstIndex) + s.indexCount > indices.size()) {
            throw std::invalid_argument("mesh " + name + ": a sub-mesh runs past its indices");
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // The counts are kept apart from the vectors, which may be emptied after an upload.
    indexCount_ = indices_.size();
    vertexCount_ = vertices_.size();
    source_ = nullptr;  // this data is the only copy until a source is given
    subMeshes_ = std::move(subMeshes);
    // Starts from a real vertex, since starting from zero would stretch the box to the origin. An
    // empty mesh gets a zero box.
    boundsMin_ = boundsMax_ = vertices_.empty() ? glm::vec3(0.0f) : vertices_.front().position;
    for (const Vertex& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
    const glm::vec3 center = boundsCenter();
    boundsRadius_ = 0.0f;
    for (const Vertex& v : vertices_) {
        boundsRadius_ = std::max(boundsRadius_, glm::length(v.position - center));
    }
    // Only marks the data; the upload waits for GlVertexArray, so this needs no GL context.
    dirty_ = true;
    meshDataVersion.fetch_add(1, std::memory_order_relaxed);
}

// May read the source again. The returned reference shows the live vector, which a later upload
// can empty and SetData replaces.
const std::vector<Mesh::Vertex>& Mesh::vertices() const {
    HoldData();
    return vertices_;
}

const std::vector<std::uint32_t>& Mesh::indices() const {
    HoldData();
    return indices_;
}

void Mesh::HoldData() const {
    if (holdsData() || !source_) {
        return;
    }
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // A reread with other counts is refused, because the sub-mesh ranges were checked against the
    // original ones.
    if (source_(vertices, indices) && vertices.size() == vertexCount_ &&
        indices.size() == indexCount_) {
        vertices_ = std::move(vertices);
        indices_ = std::move(indices);
        return;
    }
    Debug::LogError("mesh " + name + " cannot be read again from its file; it draws nothing");
    // one vertex and every index on it: the sub-meshes' ranges stay valid and draw nothing
    vertices_.assign(1, Vertex{});
    indices_.assign(indexCount_, 0);
}

// Returns 0 without touching GL when no context is alive; otherwise the mesh's vertex array is
// left bound.
unsigned Mesh::GlVertexArray() {
    if (!GlContext::isAlive()) {
        return 0;
    }
    // The old names are dropped, not deleted: in the new context the same numbers may belong to
    // other objects.
    if (vao_ != 0 && glGeneration_ != GlContext::generation()) {
        vao_ = vbo_ = ebo_ = 0;  // made under a context that is gone
    }
    if (vao_ == 0) {
        GLuint names[2] = {0, 0};
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, names);
        vao_ = vao;
        vbo_ = names[0];
        ebo_ = names[1];
        glGeneration_ = GlContext::generation();
        // Bound first, because the attribute layout and element buffer below are recorded in the
        // bound vertex array.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        // The new buffers are empty, so the data must go up again even if it was uploaded before.
        dirty_ = true;
    } else {
        glBindVertexArray(vao_);
    }
    if (dirty_) {
        HoldData();
        // The array buffer binding is not part of the vertex array, so it has to be set again
        // here.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STATIC_DRAW);
        // the element buffer binding belongs to the bound vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                     indices_.data(), GL_STATIC_DRAW);
        dirty_ = false;
        // Without a source the vectors are the only copy and stay. Swapping with an empty vector
        // releases the memory, which clear would keep.
        if (source_) {
            // the GL buffers hold the mesh now; a new context reads the source again
            std::vector<Vertex>().swap(vertices_);
            std::vector<std::uint32_t>().swap(indices_);
        }
    }
    return vao_;
}

// Deletes only under the context that made the objects; otherwise it just forgets the names, and
// the next GlVertexArray builds new ones.
void Mesh::ReleaseGl() {
    if (vao_ != 0 && GlContext::isAlive() && glGeneration_ == GlContext::generation()) {
        const GLuint vao = vao_;
        const GLuint buffers[2] = {vbo_, ebo_};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, buffers);
    }
    vao_ = vbo_ = ebo_ = 0;
}

}  // namespace engine
