#pragma once
// A mesh resource: its triangles, their bounds and the backend's upload slot. Shared between
// renderers through std::shared_ptr; changing the data re-uploads it on the next frame.
#include <string>

#include "engine/render/gpu_resource.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

class Mesh {
 public:
  explicit Mesh(MeshData data = {}, std::string name = "Mesh");
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const MeshData& Data() const { return data_; }
  void SetData(MeshData data);
  const Bounds& LocalBounds() const { return bounds_; }
  std::size_t TriangleCount() const { return data_.TriangleCount(); }
  // Starts at 1 and grows with every SetData.
  std::uint32_t Version() const { return version_; }

  GpuSlot& Gpu() const { return gpu_; }

 private:
  std::string name_;
  MeshData data_;
  Bounds bounds_;
  std::uint32_t version_ = 1;
  mutable GpuSlot gpu_;
};

}  // namespace engine::render
