#pragma once
// The slot where a GPU backend keeps what it uploaded for a CPU-side resource (a mesh, a
// texture). The CPU object owns the slot; the backend fills it on first use and re-uploads
// when the resource's version changes. Destroying the slot releases the GPU objects through
// the backend (deferred to its next frame, so no GL call happens outside the render thread).
#include <cstdint>
#include <memory>

namespace engine::render {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

struct GpuSlot {
  std::unique_ptr<GpuResource> resource;
  std::uint32_t uploadedVersion = 0;  // 0: never uploaded
};

}  // namespace engine::render
