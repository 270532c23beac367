/*
 * Keeps GL copies of meshes and textures up to date and builds the pictures and framebuffer that
 * have no asset behind them. UseMesh and UseTexture share one scheme: look in the object's slot,
 * replace a resource that belongs to a different queue, then upload again if the version differs.
 * Destroying a resource only puts its GL names on the shared DeletionQueue, and Flush later
 * deletes them in batches. Apart from the resource destructors and the two picture generators, the
 * functions here make GL calls and need the context to be current.
 */
#include "engine/render/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine::render::gl {

// Clearing the lists after the delete calls matters: GL may hand the same names out again, and a
// second delete would then destroy a new object.
void DeletionQueue::Flush() {
  if (!buffers.empty()) glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
  if (!vertexArrays.empty())
    glDeleteVertexArrays(GLsizei(vertexArrays.size()), vertexArrays.data());
  if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
  buffers.clear();
  vertexArrays.clear();
  textures.clear();
}

// Makes no GL call, so a mesh may die at a time when no context is current. If the queue itself is
// gone, the names are simply dropped. Zero means a name was never generated.
MeshResource::~MeshResource() {
  if (auto q = queue_.lock()) {
    if (vbo) q->buffers.push_back(vbo);
    if (ebo) q->buffers.push_back(ebo);
    if (vao) q->vertexArrays.push_back(vao);
  }
}

TextureResource::~TextureResource() {
  if (auto q = queue_.lock())
    if (texture) q->textures.push_back(texture);
}

const MeshResource& UseMesh(const Mesh& mesh, const std::shared_ptr<DeletionQueue>& queue,
                            GLuint instanceBuffer, bool& rebound) {
  GpuSlot& slot = mesh.Gpu();
  auto* res = dynamic_cast<MeshResource*>(slot.resource.get());
  // GL names mean nothing in another context, so a resource tied to a different queue is not
  // reused. OwnedBy compares ownership rather than pointers, which still works after the old queue
  // has expired.
  if (res == nullptr || !res->OwnedBy(queue)) {
    auto fresh = std::make_unique<MeshResource>(queue);
    res = fresh.get();
    // The assignment destroys the previous resource, which sends its names to its own queue. The
    // raw pointer is taken beforehand because fresh is null after the move.
    slot.resource = std::move(fresh);
    slot.uploadedVersion = 0;
    glGenVertexArrays(1, &res->vao);
    glGenBuffers(1, &res->vbo);
    glGenBuffers(1, &res->ebo);
    rebound = true;
    glBindVertexArray(res->vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, res->ebo);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that moment,
    // so the mesh buffer has to be bound before attributes 0 to 3 and the instance buffer before 4
    // to 8.
    glBindBuffer(GL_ARRAY_BUFFER, res->vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix attribute takes one location per column. With 16-byte steps, k = 0..3 covers the
    // model matrix and k = 4 lands on byte 64, where the colour begins. Divisor 1 advances these
    // once per instance instead of once per vertex.
    for (GLuint k = 0; k < 5; ++k) {
      glEnableVertexAttribArray(4 + k);
      glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<void*>(sizeof(glm::vec4) * k));
      glVertexAttribDivisor(4 + k, 1);
    }
  }
  if (slot.uploadedVersion != mesh.Version()) {
    const auto& corners = mesh.Data().vertices;
    // Drops an incomplete last triangle: 8 corners give 8 / 3 * 3 = 6.
    const std::size_t count = corners.size() / 3 * 3;
    // Corners that agree in everything are shared, so each is shaded once per draw: faces keep
    // their own normals, but the corners of one face (and of coplanar neighbours) are one.
    std::vector<Vertex> unique;
    std::vector<std::uint32_t> indices(count);
    // The keys are views of the bytes in corners, not copies. They must not point into unique,
    // whose storage moves as it grows. Comparison is bytewise, so 0.0 and -0.0 count as different.
    std::unordered_map<std::string_view, std::uint32_t> seen;
    seen.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view key(reinterpret_cast<const char*>(&corners[i]), sizeof(Vertex));
      // The value offered is the position the corner would take if it is new; for a known corner,
      // emplace keeps the earlier one. Corners A B C A C D give unique A B C D and indices 0 1 2 0
      // 2 3.
      auto [it, inserted] = seen.emplace(key, std::uint32_t(unique.size()));
      if (inserted) unique.push_back(corners[i]);
      indices[i] = it->second;
    }
    glBindBuffer(GL_ARRAY_BUFFER, res->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(unique.size() * sizeof(Vertex)), unique.data(),
                 GL_STATIC_DRAW);
    // The index buffer is part of the vertex array; bind that array to change it.
    glBindVertexArray(res->vao);
    rebound = true;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, res->ebo);
    // With 65535 unique vertices the highest index is 65534, which fits in 16 bits; one vertex
    // more switches to 32-bit indices. Draw calls must use the indexType and indexSize stored
    // here.
    if (unique.size() <= 0xffff) {
      std::vector<std::uint16_t> small(indices.begin(), indices.end());
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(small.size() * 2), small.data(),
                   GL_STATIC_DRAW);
      res->indexType = GL_UNSIGNED_SHORT;
      res->indexSize = 2;
    } else {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(),
                   GL_STATIC_DRAW);
      res->indexType = GL_UNSIGNED_INT;
      res->indexSize = 4;
    }
    res->vertexCount = GLsizei(count);
    // The same MeshResource serves later versions of the mesh, so the old ranges have to go before
    // the new ones are added.
    res->submeshes.clear();
    for (int i = 0; i < mesh.Data().SubmeshCount(); ++i)
      res->submeshes.push_back(mesh.Data().Submesh(i));
    slot.uploadedVersion = mesh.Version();
  }
  return *res;
}

// When the version matches, this returns the name without binding it, so the caller does the
// binding. A new version keeps the GL name and replaces its storage. Filter, wrap and mipmap
// settings are read only during an upload, so a change to them takes effect with the next version
// change.
GLuint UseTexture(const Texture& texture, const std::shared_ptr<DeletionQueue>& queue,
                  bool& rebound) {
  GpuSlot& slot = texture.Gpu();
  auto* res = dynamic_cast<TextureResource*>(slot.resource.get());
  if (res == nullptr || !res->OwnedBy(queue)) {
    auto fresh = std::make_unique<TextureResource>(queue);
    res = fresh.get();
    slot.resource = std::move(fresh);
    slot.uploadedVersion = 0;
    glGenTextures(1, &res->texture);
  }
  if (slot.uploadedVersion != texture.Version()) {
    glBindTexture(GL_TEXTURE_2D, res->texture);
    rebound = true;
    const Image& img = texture.Pixels();
    // Texture coordinates have v = 0 at the bottom of the picture, GL's first row.
    Image flipped = img.Empty() ? Image::Filled(1, 1, 255, 255, 255) : img;
    // Works on a copy, leaving the texture's own pixels in top-first order. An empty picture has
    // become one opaque white pixel by now, so there is something to upload.
    FlipVertically(flipped);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.width, flipped.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.pixels.data());
    const bool linear = texture.Filter() == TextureFilter::Linear;
    const bool mips = texture.Mipmaps();
    // Has to follow glTexImage2D, since the smaller levels are computed from level 0.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // A mipmap filter is chosen only if the levels exist; without them the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                         : (linear ? GL_LINEAR : GL_NEAREST));
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    slot.uploadedVersion = texture.Version();
  }
  return res->texture;
}

// White everywhere, with the shape held in alpha alone. A size of zero or less gives an empty
// image.
Image SoftDotImage(int size) {
  Image img = Image::Filled(size, size, 255, 255, 255, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1..1: for size 4, x = 0..3 gives -0.75, -0.25, 0.25, 0.75.
      float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // The curve a * a * (3 - 2a) is flat at both ends, so the dot has no visible rim. For size
      // 4, pixel (1, 1) has d = 0.354 and a = 0.646, giving alpha 182; the corners have d > 1 and
      // give 0.
      img.pixels[(std::size_t(y) * size + x) * 4 + 3] =
          std::uint8_t(std::lround(255.0f * a * a * (3.0f - 2.0f * a)));
    }
  return img;
}

// Unlike SoftDotImage, the shape is in the colour and alpha stays 255, which suits additive
// blending, where black adds nothing.
Image GlowImage(int size) {
  Image img = Image::Filled(size, size, 255, 255, 255, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      float core = std::exp(-d * d * 18.0f);
      float halo = std::clamp(1.0f - d, 0.0f, 1.0f) * 0.35f;
      // Thin streaks along both axes, as a bright light through a lens.
      float streak = (std::exp(-dy * dy * 900.0f) + std::exp(-dx * dx * 900.0f)) *
                     std::clamp(1.0f - d, 0.0f, 1.0f) * 0.5f;
      // The sum needs the clamp: at the exact centre it is 1 + 0.1225 + 1, well above 1.
      float v = std::clamp(core + halo * halo + streak, 0.0f, 1.0f);
      std::uint8_t c = std::uint8_t(std::lround(255.0f * v));
      std::uint8_t* p = &img.pixels[(std::size_t(y) * size + x) * 4];
      p[0] = p[1] = p[2] = c;
      p[3] = 255;
    }
  return img;
}

// Deletes directly instead of through a DeletionQueue, so the target must be destroyed while its
// context is current.
OffscreenTarget::~OffscreenTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool OffscreenTarget::Resize(glm::ivec2 size) {
  // GL needs at least one pixel each way to complete a framebuffer, so (0, 720) becomes (1, 720).
  size = glm::max(size, glm::ivec2(1));
  if (fbo_ != 0 && size == size_) return true;
  if (fbo_ == 0) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  // The names are kept and only the storage is replaced, which loses the previous contents. This
  // path leaves the framebuffer bound, while the early return above binds nothing, so call Bind
  // before drawing.
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  size_ = size;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Offscreen target " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " is not usable");
    return false;
  }
  return true;
}

// Sets the framebuffer only; the viewport is left to the caller.
void OffscreenTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace engine::render::gl
