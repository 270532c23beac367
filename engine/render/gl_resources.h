#pragma once
// GL objects behind meshes and textures, for the GL renderer only. Uploads happen on first use
// and again when a resource's version changes; GL names of destroyed resources wait in a queue
// until the renderer's next frame, so they are deleted with the context current.
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gpu_resource.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::render::gl {

struct DeletionQueue {
  std::vector<GLuint> buffers;
  std::vector<GLuint> vertexArrays;
  std::vector<GLuint> textures;
  void Flush();
};

class MeshResource final : public GpuResource {
 public:
  explicit MeshResource(std::weak_ptr<DeletionQueue> queue) : queue_(std::move(queue)) {}
  ~MeshResource() override;
  bool OwnedBy(const std::shared_ptr<DeletionQueue>& q) const {
    return !queue_.owner_before(q) && !q.owner_before(queue_);
  }
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;  // indices into the unique vertices, one per triangle corner
  GLenum indexType = GL_UNSIGNED_SHORT;
  GLsizei indexSize = 2;
  GLsizei vertexCount = 0;         // triangle corners
  std::vector<SubMesh> submeshes;  // as uploaded

 private:
  std::weak_ptr<DeletionQueue> queue_;
};

class TextureResource final : public GpuResource {
 public:
  explicit TextureResource(std::weak_ptr<DeletionQueue> queue) : queue_(std::move(queue)) {}
  ~TextureResource() override;
  bool OwnedBy(const std::shared_ptr<DeletionQueue>& q) const {
    return !queue_.owner_before(q) && !q.owner_before(queue_);
  }
  GLuint texture = 0;

 private:
  std::weak_ptr<DeletionQueue> queue_;
};

// What each instance of a batched draw carries: attributes 4..7 the model matrix, 8 the
// material colour (so materials that differ only in colour share one draw).
struct InstanceData {
  glm::mat4 model;
  glm::vec4 color;
};

// The vertex array of a mesh, uploaded if needed. `instanceBuffer` is bound to the
// per-instance attributes when the array is first made. `rebound` is set
// when the call changed the vertex array or texture binding.
const MeshResource& UseMesh(const Mesh& mesh, const std::shared_ptr<DeletionQueue>& queue,
                            GLuint instanceBuffer, bool& rebound);
GLuint UseTexture(const Texture& texture, const std::shared_ptr<DeletionQueue>& queue,
                  bool& rebound);

// Generated pictures for what has no texture of its own.
Image SoftDotImage(int size);
Image GlowImage(int size);

// A framebuffer with colour and depth render buffers, for offscreen frames.
class OffscreenTarget {
 public:
  ~OffscreenTarget();
  // Makes sure the target has this size; false when the driver refuses the framebuffer.
  bool Resize(glm::ivec2 size);
  void Bind() const;
  glm::ivec2 Size() const { return size_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0, 0};
};

}  // namespace engine::render::gl
