/*
 * Keeps a mesh's cached bounds and version in step with its triangles.
 */
#include "engine/render/mesh.h"

namespace engine::render {

// bounds_ is declared after data_, so data_ is already filled when ComputeBounds runs.
Mesh::Mesh(MeshData data, std::string name)
    : name_(std::move(name)), data_(std::move(data)), bounds_(data_.ComputeBounds()) {}

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  bounds_ = data_.ComputeBounds();
  ++version_;
}

}  // namespace engine::render
