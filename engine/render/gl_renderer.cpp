// The OpenGL backend of the frame renderer (3.3 core or ES 3.0).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/gl_resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"

namespace engine::render {

namespace {

// One vertex of the basic program, which draws sky, lines, flares and overlay quads. Init
// describes the layout to GL, so a changed field needs its attribute changed there too.
struct BasicVertex {
  glm::vec3 position;
  Rgba color;
  glm::vec2 uv;
};

// One sprite: its position in centerSize.xyz, its size in w and its rotation in radians. The
// corners come from quadCorners_, so this data advances once per sprite and not once per vertex.
struct ParticleInstance {
  glm::vec4 centerSize;
  Rgba color;
  float rotation;
};

// Uniform locations looked up once per program.
struct SurfaceUniforms {
  GLint viewProj, color, texture, unlit, cameraPos, sunDir, sunColor, ambient, pointCount,
      pointPosRange, pointColor, fogColor, fog, wetDry, textured, cameraForward;
};
struct ParticleUniforms {
  GLint viewProj, camRight, camUp, color, texture, cameraPos, fogColor, fog, additive;
};
struct BasicUniforms {
  GLint matrix, color, texture, cameraPos, fogColor, fog, textured;
};

// One build of the surface shader: bit 0 of its index adds point lights and wet surfaces,
// bit 1 the main texture.
struct SurfaceVariant {
  std::unique_ptr<ShaderProgram> program;
  SurfaceUniforms u{};
};
// Bits of the index into surfaces_: 0 is the plain build, 1 has lights, 2 a texture, 3 both. Init
// and BindMaterial must build the index the same way.
constexpr int kLightsVariant = 1;
constexpr int kTexturedVariant = 2;

// A growable GL buffer refilled every frame.
class StreamBuffer {
 public:
  ~StreamBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
  }
  void Create() { glGenBuffers(1, &id_); }
  GLuint Id() const { return id_; }
  // Replaces the whole content and leaves the buffer bound to GL_ARRAY_BUFFER. The storage can
  // grow but the id stays the same, so vertex arrays that refer to it remain valid.
  void Upload(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    // Orphaning the old storage lets the driver keep drawing from it while we refill.
    if (bytes > capacity_) {
      // With a capacity of 1000, a request for 1200 bytes allocates 2000 and one for 5000
      // allocates 5000.
      capacity_ = std::max<std::size_t>(bytes, capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
  }

 private:
  GLuint id_ = 0;
  std::size_t capacity_ = 0;
};

// Materials that draw alike but for their colour share a batch (the colour goes per instance).
bool SameState(const SurfaceParams& a, const SurfaceParams& b) {
  // A new field of SurfaceParams that changes what BindMaterial sets must be compared here and
  // enter StateKey, or a batch would be drawn with the state of its first item.
  return a.texture == b.texture && a.unlit == b.unlit && a.blend == b.blend &&
         a.doubleSided == b.doubleSided && a.depthWrite == b.depthWrite;
}
// Orders draws so that equal states (SameState) are adjacent: the texture's address above a
// few flag bits.
std::uint64_t StateKey(const SurfaceParams& s) {
  // The shift by 8 keeps the address clear of the flags: unlit in bit 5, the blend mode from bit
  // 2, doubleSided in bit 1, depthWrite in bit 0. Addresses differ between runs, so the key is
  // good for grouping but not for a repeatable order.
  return (std::uint64_t(reinterpret_cast<std::uintptr_t>(s.texture)) << 8) |
         (std::uint64_t(s.unlit > 0.5f) << 5) | (std::uint64_t(s.blend) << 2) |
         (std::uint64_t(s.doubleSided) << 1) | std::uint64_t(s.depthWrite);
}

// Sort key of one opaque item. State, mesh and submesh come first, so items that can share a draw
// become neighbours. Distance comes last, so the first item of such a group is its nearest, which
// OrderBatchesNearFirst relies on.
struct SortEntry {
  std::uint64_t state;
  std::uintptr_t mesh;
  int submesh;
  float distance;
  int index;
  bool operator<(const SortEntry& o) const {
    if (state != o.state) return state < o.state;
    if (mesh != o.mesh) return mesh < o.mesh;
    if (submesh != o.submesh) return submesh < o.submesh;
    return distance < o.distance;
  }
};

// Skips GL calls that would not change anything; each one costs validation in software GL.
class StateCache {
 public:
  // Puts GL in a known state and trusts the cache from here on.
  void Reset() {
    // These calls must match the default values of the members: after the assignment below, the
    // cache claims blending off, culling, depth test and depth writes on, and nothing bound. With
    // a mismatch, later calls would skip changes that GL needs.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    *this = StateCache();
  }
  void Blend(BlendMode mode) {
    if (mode == blend_) return;
    switch (mode) {
      case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
      case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors, so coverage builds up as a + d * (1 - a): 0.5 drawn over 0.5
        // gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
    blend_ = mode;
  }
  void Cull(bool on) {
    if (cull_ == on) return;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    cull_ = on;
  }
  void DepthWrite(bool on) {
    if (depthWrite_ == on) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthWrite_ = on;
  }
  void DepthTest(bool on) {
    if (depthTest_ == on) return;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    depthTest_ = on;
  }
  void Program(const ShaderProgram& p) {
    if (program_ == p.Id()) return;
    p.Use();
    program_ = p.Id();
  }
  // With force the call goes out even when the id equals the cached one. BindTexture passes what
  // gl::UseTexture reports in rebound, for the case where the cached id cannot be relied on.
  void Texture(GLuint id, bool force = false) {
    if (texture_ == id && !force) return;
    glBindTexture(GL_TEXTURE_2D, id);
    texture_ = id;
  }
  void VertexArray(GLuint id, bool force = false) {
    if (vao_ == id && !force) return;
    glBindVertexArray(id);
    vao_ = id;
  }

 private:
  BlendMode blend_ = BlendMode::Opaque;
  bool cull_ = true, depthWrite_ = true, depthTest_ = true;
  GLuint program_ = 0, texture_ = 0, vao_ = 0;
};

// Draws one frame at a time: BeginFrame binds and clears the target, DrawCamera adds a camera's
// view, DrawOverlay puts quads on top and EndFrame submits the work. State that StateCache covers
// must change through state_ while drawing, or the cache goes stale. Viewport, scissor and colour
// mask are outside it, so a method that changes them for its own drawing puts them back.
class GlRenderer final : public Renderer {
 public:
  bool Init();
  ~GlRenderer() override {
    if (lastFrameDone_) glDeleteSync(lastFrameDone_);
  }
  bool IsNull() const override { return false; }
  void BeginFrame(glm::ivec2 size, bool offscreen) override;
  void DrawCamera(const DrawList& list, const CameraView& camera, const Environment& env) override;
  void DrawOverlay(const OverlayList& overlay) override;
  Image ReadPixels() override;
  void EndFrame() override;
  const FrameStats& Stats() const override { return stats_; }
  glm::ivec2 FrameSize() const override { return size_; }

 private:
  void SetFrameUniforms(const CameraView& camera, const Environment& env,
                        const glm::mat4& viewProj);
  void DrawSky(const CameraView& camera, const Environment& env);
  void DrawMeshes(const DrawList& list, const std::vector<int>& order, bool opaquePass);
  void DrawLines(const DrawList& list, const std::vector<int>& visible, const CameraView& camera);
  void DrawParticles(const DrawList& list, const std::vector<int>& visible,
                     const CameraView& camera, const glm::mat4& viewProj);
  void DrawFlares(const DrawList& list, const std::vector<int>& visible, const CameraView& camera,
                  const glm::mat4& viewProj);
  void DrawBasic(const std::vector<BasicVertex>& verts, GLenum mode);
  void BindTexture(const Texture* t);  // nullptr: plain white
  // For the basic program: samples the texture, or skips sampling when there is none.
  void BasicTexture(const Texture* t);
  void BindMaterial(const SurfaceParams& s);

  std::shared_ptr<gl::DeletionQueue> queue_ = std::make_shared<gl::DeletionQueue>();
  SurfaceVariant surfaces_[4];
  const SurfaceVariant* surface_ = nullptr;  // the variant bound by BindMaterial
  bool frameLights_ = false;                 // point lights or wet surfaces this camera
  std::unique_ptr<ShaderProgram> particle_, basic_;
  ParticleUniforms pu_{};
  BasicUniforms bu_{};
  StreamBuffer instances_, particleInstances_, basicVerts_;
  GLuint basicVao_ = 0, particleVao_ = 0, quadCorners_ = 0;
  std::unique_ptr<Texture> white_, dot_, glow_;
  gl::OffscreenTarget offscreen_;
  StateCache state_;
  bool baseInstance_ = false;
  bool usingOffscreen_ = false;
  glm::ivec2 size_{1, 1};
  FrameStats stats_;
  FogSettings fog_;
  glm::vec3 cameraPos_{0.0f};
  // Occlusion of flares, by flare id: a query issued one frame is read back on a later one, so
  // testing never stalls the frame.
  struct FlareQuery {
    GLuint query = 0;
    bool pending = false;
    // Starts true, so a new flare shows until its first query result is in.
    bool visible = true;
    long long lastUsed = 0;
  };
  std::map<std::uint32_t, FlareQuery> flareQueries_;
  long long frameNumber_ = 0;
  // The end of the last frame's commands: the next frame waits for it (see EndFrame).
  GLsync lastFrameDone_ = nullptr;
  void TestFlareOcclusion(const DrawList& list, const std::vector<int>& visible,
                          const CameraView& camera, const glm::mat4& viewProj);
  void ForgetOldFlareQueries();
  void OrderBatchesNearFirst(const DrawList& list, std::vector<int>& order);
  std::vector<gl::InstanceData> instanceData_;
  std::vector<float> distance_;
  std::vector<SortEntry> sortEntries_;
  std::vector<BasicVertex> scratch_;
};

// Builds the programs, looks up their uniforms and sets up buffers, vertex arrays and built-in
// textures. It needs a current GL context. It returns false as soon as a program fails to build,
// and the renderer must not be used then.
bool GlRenderer::Init() {
  const GlslDialect dialect = CurrentDialect();
  for (int v = 0; v < 4; ++v) {
    std::string defines;
    if (v & kLightsVariant) defines += "#define LIGHTS\n";
    if (v & kTexturedVariant) defines += "#define TEXTURED\n";
    surfaces_[v].program = ShaderProgram::Build(
        "surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, dialect, nullptr, defines);
    if (!surfaces_[v].program) return false;
    const ShaderProgram& s = *surfaces_[v].program;
    // Values go in by position, so their order must match the fields of SurfaceUniforms. The two
    // -1 entries are color and textured: the colour travels with each instance, and the TEXTURED
    // define decides about texturing.
    surfaces_[v].u = {s.Uniform("uViewProj"),
                      -1,
                      s.Uniform("uTexture"),
                      s.Uniform("uUnlit"),
                      s.Uniform("uCameraPos"),
                      s.Uniform("uSunDir"),
                      s.Uniform("uSunColor"),
                      s.Uniform("uAmbient"),
                      s.Uniform("uPointCount"),
                      s.Uniform("uPointPosRange"),
                      s.Uniform("uPointColor"),
                      s.Uniform("uFogColor"),
                      s.Uniform("uFog"),
                      s.Uniform("uWetDry"),
                      -1,
                      s.Uniform("uCameraForward")};
  }
  particle_ = ShaderProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                                   dialect);
  basic_ = ShaderProgram::Build("basic", shaders::kBasicVertex, shaders::kBasicFragment, dialect);
  if (!particle_ || !basic_) return false;
  const ShaderProgram& p = *particle_;
  pu_ = {p.Uniform("uViewProj"), p.Uniform("uCamRight"), p.Uniform("uCamUp"),
         p.Uniform("uColor"),    p.Uniform("uTexture"),  p.Uniform("uCameraPos"),
         p.Uniform("uFogColor"), p.Uniform("uFog"),      p.Uniform("uAdditive")};
  const ShaderProgram& b = *basic_;
  bu_ = {b.Uniform("uMatrix"),    b.Uniform("uColor"),    b.Uniform("uTexture"),
         b.Uniform("uCameraPos"), b.Uniform("uFogColor"), b.Uniform("uFog"),
         b.Uniform("uTextured")};

  // Without base instance support, DrawMeshes moves the attribute pointers for each batch instead.
  baseInstance_ = epoxy_is_desktop_gl() &&
                  (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"));
  instances_.Create();
  particleInstances_.Create();
  basicVerts_.Create();

  glGenVertexArrays(1, &basicVao_);
  state_.VertexArray(basicVao_);
  // A vertex array records the buffer that is bound to GL_ARRAY_BUFFER when glVertexAttribPointer
  // is called, so the buffer has to be bound before its attributes are set.
  glBindBuffer(GL_ARRAY_BUFFER, basicVerts_.Id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BasicVertex),
                        reinterpret_cast<void*>(offsetof(BasicVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BasicVertex),
                        reinterpret_cast<void*>(offsetof(BasicVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BasicVertex),
                        reinterpret_cast<void*>(offsetof(BasicVertex, uv)));

  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &quadCorners_);
  glGenVertexArrays(1, &particleVao_);
  state_.VertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.Id());
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<void*>(offsetof(ParticleInstance, centerSize)));
  // A divisor of 1 moves to the next value once per sprite. Attribute 0 keeps the default of 0 and
  // advances with each of the four corners.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<void*>(offsetof(ParticleInstance, rotation)));
  glVertexAttribDivisor(3, 1);
  // This goes past state_, which still holds particleVao_ as bound. The Reset in BeginFrame brings
  // the two in line again before anything is drawn.
  glBindVertexArray(0);

  white_ = std::make_unique<Texture>(Image::Filled(1, 1, 255, 255, 255), "white");
  white_->SetMipmaps(false);
  dot_ = std::make_unique<Texture>(gl::SoftDotImage(32), "soft dot");
  dot_->SetWrap(TextureWrap::Clamp);
  glow_ = std::make_unique<Texture>(gl::GlowImage(64), "flare glow");
  glow_->SetWrap(TextureWrap::Clamp);

  std::vector<const ShaderProgram*> programs = {particle_.get(), basic_.get()};
  for (const SurfaceVariant& v : surfaces_)
    programs.push_back(v.program.get());
  for (const ShaderProgram* prog : programs) {
    prog->Use();
    // A sampler uniform keeps its value in the program, so setting it to texture unit 0 once is
    // enough.
    glUniform1i(prog->Uniform("uTexture"), 0);
  }
  return true;
}

// Starts a frame on the offscreen target if that is asked for and Resize succeeds, otherwise on
// framebuffer 0. It must run before the frame's draw calls, since it resets both GL and the cache.
void GlRenderer::BeginFrame(glm::ivec2 size, bool offscreen) {
  queue_->Flush();
  ++frameNumber_;
  ForgetOldFlareQueries();
  // A size of 0 or less becomes 1, because the projection in DrawOverlay divides by it.
  size_ = glm::max(size, glm::ivec2(1));
  stats_ = {};
  usingOffscreen_ = offscreen && offscreen_.Resize(size_);
  if (usingOffscreen_)
    offscreen_.Bind();
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  // glClear obeys the scissor box and the depth mask. So the scissor goes off here and Reset turns
  // depth writes on before the clear, or parts of the last frame could survive.
  glDisable(GL_SCISSOR_TEST);
  state_.Reset();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Faces are wound clockwise as seen from the side their normal points to (left-handed world).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LEQUAL);
}

void GlRenderer::BindTexture(const Texture* t) {
  bool rebound = false;
  GLuint id = gl::UseTexture(t ? *t : *white_, queue_, rebound);
  state_.Texture(id, rebound);
}

void GlRenderer::BasicTexture(const Texture* t) {
  // The uniform goes to the bound program, so basic_ must be current when this is called.
  glUniform1f(bu_.textured, t ? 1.0f : 0.0f);
  if (t) BindTexture(t);
}

// Picks the shader build and sets the GL state for one material. SetFrameUniforms has to run
// first: it decides frameLights_ for this camera, and it fills all four builds, so this method can
// switch between them without sending the camera's values again.
void GlRenderer::BindMaterial(const SurfaceParams& s) {
  surface_ = &surfaces_[(frameLights_ ? kLightsVariant : 0) | (s.texture ? kTexturedVariant : 0)];
  state_.Program(*surface_->program);
  glUniform1f(surface_->u.unlit, s.unlit);
  if (s.texture) BindTexture(s.texture);
  state_.Blend(s.blend);
  state_.Cull(!s.doubleSided);
  state_.DepthWrite(s.depthWrite);
}

void GlRenderer::SetFrameUniforms(const CameraView& camera, const Environment& env,
                                  const glm::mat4& viewProj) {
  const glm::vec3 forward = glm::normalize(camera.rotation * glm::vec3(0, 0, 1));
  // Normalising a zero vector would give NaN, so a sun without a direction shines straight down.
  const glm::vec3 sunDir = glm::length(env.sun.direction) > 1e-6f
                               ? glm::normalize(env.sun.direction)
                               : glm::vec3(0, -1, 0);
  const glm::vec3 sunColor = env.sun.enabled ? env.sun.color * env.sun.intensity : glm::vec3(0.0f);
  // The lights nearest the camera; with more than four the far ones would barely show.
  std::vector<const PointLight*> lights;
  for (const PointLight& l : env.pointLights)
    if (l.range > 0.0f && l.intensity > 0.0f) lights.push_back(&l);
  const std::size_t n = std::min<std::size_t>(lights.size(), kMaxPointLights);
  std::partial_sort(lights.begin(), lights.begin() + n, lights.end(),
                    [&](const PointLight* a, const PointLight* b) {
                      // Lights compete by the distance from the camera to the edge of their range:
                      // one 30 away with range 25 scores 5 and beats one 10 away with range 2,
                      // which scores 8. Only the first n have to be in order, so a partial sort
                      // will do.
                      return glm::distance(a->position, camera.position) - a->range <
                             glm::distance(b->position, camera.position) - b->range;
                    });
  glm::vec4 posRange[kMaxPointLights]{};
  glm::vec3 colors[kMaxPointLights]{};
  for (std::size_t i = 0; i < n; ++i) {
    posRange[i] = glm::vec4(lights[i]->position, lights[i]->range);
    colors[i] = lights[i]->color * lights[i]->intensity;
  }
  const float wet = env.globals ? env.globals->GetFloat("_WetDry") : 0.0f;
  frameLights_ = n > 0 || wet > 0.0f;
  fog_ = env.fog;
  cameraPos_ = camera.position;
  // The shaders get the fog start, the inverse of its length and an on/off factor. Fog from 20 to
  // 70 sends 20 and 1 / 50 = 0.02. The floor of 0.001 avoids a division by zero or a negative
  // factor when end is not beyond start.
  const float span = std::max(env.fog.end - env.fog.start, 1e-3f);
  const glm::vec3 fog(env.fog.start, 1.0f / span, env.fog.enabled ? 1.0f : 0.0f);
  // Uniform values belong to a program and not to the context, so each build needs its own copy,
  // whichever ones this camera's materials will use.
  for (const SurfaceVariant& v : surfaces_) {
    const SurfaceUniforms& u = v.u;
    state_.Program(*v.program);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(u.cameraForward, 1, glm::value_ptr(forward));
    glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(env.ambient));
    glUniform4fv(u.fogColor, 1, glm::value_ptr(env.fog.color));
    glUniform3fv(u.fog, 1, glm::value_ptr(fog));
    if (u.pointCount >= 0) {
      glUniform1i(u.pointCount, GLint(n));
      glUniform4fv(u.pointPosRange, kMaxPointLights, glm::value_ptr(posRange[0]));
      glUniform3fv(u.pointColor, kMaxPointLights, glm::value_ptr(colors[0]));
      glUniform1f(u.wetDry, wet);
    }
  }
  state_.Program(*particle_);
  glUniform4fv(pu_.fogColor, 1, glm::value_ptr(env.fog.color));
  glUniform3fv(pu_.fog, 1, glm::value_ptr(fog));
  glUniform3fv(pu_.cameraPos, 1, glm::value_ptr(camera.position));
  // bu_.fog is left out because the users of the basic program set it themselves: sky, flares and
  // overlay switch fog off, and lines take it from fog_.
  state_.Program(*basic_);
  glUniform4fv(bu_.fogColor, 1, glm::value_ptr(env.fog.color));
  glUniform3fv(bu_.cameraPos, 1, glm::value_ptr(camera.position));
}

// Common last step of sky, lines, flares and overlay. The caller sets program, matrix, texture and
// state first. The upload replaces the whole buffer, so nothing from an earlier call can be drawn
// again.
void GlRenderer::DrawBasic(const std::vector<BasicVertex>& verts, GLenum mode) {
  if (verts.empty()) return;
  basicVerts_.Upload(verts.data(), verts.size() * sizeof(BasicVertex));
  state_.VertexArray(basicVao_);
  glDrawArrays(mode, 0, GLsizei(verts.size()));
}

// The corners are given straight in clip space, so the matrix is the identity and the camera's
// viewport bounds the result. The depth test must be on, since it keeps the sky off the pixels the
// opaque pass covered.
void GlRenderer::DrawSky(const CameraView& camera, const Environment& env) {
  // Horizontal bands across the view, coloured by how high the view ray at that row looks.
  constexpr int kBands = 24;
  // Just in front of the far plane: covered pixels keep what the opaque pass drew.
  constexpr float kSkyDepth = 0.99999f;
  scratch_.clear();
  for (int i = 0; i <= kBands; ++i) {
    float v = float(i) / kBands;
    Ray ray = ViewportPointToRay(camera, size_, {0.5f, v});
    float up = std::clamp(ray.direction.y, -1.0f, 1.0f);
    // The square root makes the colour change fast near the horizon and slowly overhead: up = 0.25
    // is already halfway to the zenith colour.
    float t = up > 0.0f ? std::sqrt(up) : 0.0f;
    Rgba c = glm::mix(env.skyHorizon, env.skyZenith, t);
    // Below the horizon the colour darkens to 85 percent, reached at up = -0.25. At up = -0.1 the
    // mix is 0.4, which gives 94 percent.
    if (up < 0.0f) c = glm::mix(env.skyHorizon, env.skyHorizon * 0.85f, std::min(-up * 4.0f, 1.0f));
    c.a = 1.0f;
    float y = v * 2.0f - 1.0f;
    if (i > 0) {
      // Close the strip begun by the row below.
      scratch_.push_back({{-1.0f, y, kSkyDepth}, c, {0, 0}});
      scratch_.push_back({{1.0f, y, kSkyDepth}, c, {0, 0}});
    }
    if (i < kBands) {
      scratch_.push_back({{-1.0f, y, kSkyDepth}, c, {0, 0}});
      scratch_.push_back({{1.0f, y, kSkyDepth}, c, {0, 0}});
    }
  }
  // Turn each pair of rows into two triangles.
  std::vector<BasicVertex> tris;
  tris.reserve(kBands * 6);
  // Each group of four is the lower left, lower right, upper left and upper right of one band,
  // since a row closes one band and opens the next. The 24 bands give 96 entries here and 144
  // vertices in tris.
  for (std::size_t i = 0; i + 3 < scratch_.size(); i += 4) {
    const BasicVertex &a = scratch_[i], &b = scratch_[i + 1], &c = scratch_[i + 2],
                      &d = scratch_[i + 3];
    tris.insert(tris.end(), {a, b, d, a, d, c});
  }
  state_.Program(*basic_);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(bu_.matrix, 1, GL_FALSE, glm::value_ptr(identity));
  glUniform4f(bu_.color, 1, 1, 1, 1);
  glUniform3f(bu_.fog, 0, 1, 0);
  BasicTexture(nullptr);
  state_.DepthTest(true);
  // The sky leaves no depth behind, so it cannot hide anything that is drawn later.
  state_.DepthWrite(false);
  state_.Cull(false);
  state_.Blend(BlendMode::Opaque);
  DrawBasic(tris, GL_TRIANGLES);
  state_.DepthWrite(true);
}

// Draws the items in the given order and merges neighbours with equal mesh, submesh and state into
// one instanced draw. Only neighbours merge, so the caller's sorting decides how many draws there
// are, and the far to near order of blended items is kept.
void GlRenderer::DrawMeshes(const DrawList& list, const std::vector<int>& order, bool opaquePass) {
  if (order.empty()) return;
  instanceData_.clear();
  instanceData_.reserve(order.size());
  for (int i : order)
    instanceData_.push_back({list.items[i].model, list.items[i].material->Surface().color});
  // All instances go up at once in drawing order, so a batch is simply the range from start to end
  // of this buffer. If items 0 to 2 match and item 3 does not, the first batch has 3 instances and
  // the next one starts at 3.
  instances_.Upload(instanceData_.data(), instanceData_.size() * sizeof(gl::InstanceData));
  const SurfaceParams* bound = nullptr;
  std::size_t start = 0;
  while (start < order.size()) {
    const DrawItem& first = list.items[order[start]];
    const SurfaceParams& state = first.material->Surface();
    std::size_t end = start + 1;
    while (end < order.size() && list.items[order[end]].mesh == first.mesh &&
           list.items[order[end]].submesh == first.submesh &&
           SameState(list.items[order[end]].material->Surface(), state))
      ++end;
    // This compares values and not addresses, so two materials with equal state need no rebinding.
    // Their colours may differ, as those come from instanceData_.
    if (bound == nullptr || !SameState(*bound, state)) {
      SurfaceParams s = state;
      if (!opaquePass && s.blend == BlendMode::Opaque) s.blend = BlendMode::Alpha;
      BindMaterial(s);
      bound = &state;
    }
    bool rebound = false;
    const gl::MeshResource& mesh = gl::UseMesh(*first.mesh, queue_, instances_.Id(), rebound);
    state_.VertexArray(mesh.vao, rebound);
    const GLsizei count = GLsizei(end - start);
    const SubMesh range = first.submesh >= 0 && first.submesh < int(mesh.submeshes.size())
                              ? mesh.submeshes[std::size_t(first.submesh)]
                              : SubMesh{};
    // start has to move on before the next round, or an empty range would keep the loop going
    // forever.
    if (range.count == 0) {
      start = end;
      continue;
    }
    if (baseInstance_) {
      // The instance attributes stay at offset 0; the base instance picks the batch's matrices.
      glDrawElementsInstancedBaseInstance(
          GL_TRIANGLES, GLsizei(range.count), mesh.indexType,
          reinterpret_cast<void*>(std::size_t(range.first) * mesh.indexSize), count, GLuint(start));
    } else {
      // Here the pointers move instead: attributes 4 to 8 are the four model columns and the
      // colour of the batch's first instance, one vec4 apart. They are part of the vertex array's
      // state, so they are set after it is bound, and again for each batch.
      glBindBuffer(GL_ARRAY_BUFFER, instances_.Id());
      const std::size_t base = start * sizeof(gl::InstanceData);
      for (GLuint k = 0; k < 5; ++k)
        glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, sizeof(gl::InstanceData),
                              reinterpret_cast<void*>(base + sizeof(glm::vec4) * k));
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.count), mesh.indexType,
                              reinterpret_cast<void*>(std::size_t(range.first) * mesh.indexSize),
                              count);
    }
    ++stats_.drawCalls;
    // With 36 indices and 10 instances this adds 12 * 10 = 120 triangles.
    stats_.triangles += std::int64_t(range.count / 3) * count;
    start = end;
  }
  // The last material may have left depth writes off.
  state_.DepthWrite(true);
}

// Turns each line strip into a flat ribbon that faces the camera, built on the CPU in world space
// with two triangles per segment. A strip of n points gives 6 * (n - 1) vertices; a single point
// gives none, and DrawBasic then returns without drawing.
void GlRenderer::DrawLines(const DrawList& list, const std::vector<int>& visible,
                           const CameraView& camera) {
  if (visible.empty()) return;
  state_.Program(*basic_);
  glm::mat4 viewProj = ViewProjection(camera, size_);
  glUniformMatrix4fv(bu_.matrix, 1, GL_FALSE, glm::value_ptr(viewProj));
  const float span = std::max(fog_.end - fog_.start, 1e-3f);
  glUniform3f(bu_.fog, fog_.start, 1.0f / span, fog_.enabled ? 1.0f : 0.0f);
  state_.Cull(false);
  for (int index : visible) {
    const LineStrip& line = list.lines[index];
    scratch_.clear();
    const std::size_t n = line.points.size();
    float total = 0.0f;
    // Length of the line up to each point, divided by total further down to give t. Points at 0, 1
    // and 4 on one axis get t = 0, 0.25 and 1, so width, colour and texture follow length and not
    // the point count.
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
      along[i] = total += glm::distance(line.points[i - 1], line.points[i]);
    glm::vec3 prevA{}, prevB{};
    Rgba prevColor{};
    float prevU = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3 p = line.points[i];
      // Inner points use the direction from the previous point to the next one, which evens out
      // the joints; end points use their one segment.
      glm::vec3 tangent = (i + 1 < n ? line.points[i + 1] : p) - (i > 0 ? line.points[i - 1] : p);
      glm::vec3 toCamera = camera.position - p;
      glm::vec3 side = glm::cross(tangent, toCamera);
      float len = glm::length(side);
      // The cross product vanishes when the line runs straight at the camera or neighbouring
      // points coincide. A fixed direction then avoids dividing by zero.
      side = len > 1e-9f ? side / len : glm::vec3(0, 1, 0);
      float t = total > 0.0f ? along[i] / total : 0.0f;
      float width = glm::mix(line.startWidth, line.endWidth, t);
      Rgba color = glm::mix(line.startColor, line.endColor, t);
      glm::vec3 a = p + side * (width * 0.5f), b = p - side * (width * 0.5f);
      if (i > 0) {
        scratch_.insert(scratch_.end(), {{prevA, prevColor, {prevU, 1}},
                                         {prevB, prevColor, {prevU, 0}},
                                         {b, color, {t, 0}},
                                         {prevA, prevColor, {prevU, 1}},
                                         {b, color, {t, 0}},
                                         {a, color, {t, 1}}});
      }
      prevA = a;
      prevB = b;
      prevColor = color;
      prevU = t;
    }
    SurfaceParams s;
    s.unlit = 1.0f;
    s.blend = BlendMode::Alpha;
    if (line.material) s = line.material->Surface();
    glUniform4fv(bu_.color, 1, glm::value_ptr(s.color));
    BasicTexture(s.texture);
    // A line with an opaque material still blends when either end colour is translucent, so that a
    // fade along the line shows.
    state_.Blend(s.blend == BlendMode::Opaque &&
                         (line.startColor.a < 1.0f || line.endColor.a < 1.0f)
                     ? BlendMode::Alpha
                     : s.blend);
    state_.DepthWrite(s.blend == BlendMode::Opaque);
    DrawBasic(scratch_, GL_TRIANGLES);
  }
  state_.DepthWrite(true);
}

// Gathers the sprites of all visible batches into one upload, then draws each batch as instanced
// quads from its own part of the buffer. Both loops must go through visible in the same order,
// because offsets[k] belongs to visible[k].
void GlRenderer::DrawParticles(const DrawList& list, const std::vector<int>& visible,
                               const CameraView& camera, const glm::mat4& viewProj) {
  if (visible.empty()) return;
  const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
  const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
  std::vector<ParticleInstance> data;
  std::vector<std::size_t> offsets;
  for (int index : visible) {
    const ParticleBatch& batch = list.particles[index];
    offsets.push_back(data.size());
    const std::size_t first = data.size();
    for (const Particle& p : batch.particles)
      data.push_back({glm::vec4(p.position, p.size), p.color, glm::radians(p.rotation)});
    // Additive sprites need no sorting, because a sum does not depend on its order.
    const bool additive = batch.material && batch.material->Surface().blend == BlendMode::Additive;
    if (!additive) {
      // Blended sprites far to near, so nearer smoke covers farther smoke.
      std::sort(data.begin() + std::ptrdiff_t(first), data.end(),
                [&](const ParticleInstance& a, const ParticleInstance& b) {
                  // This compares depth along the view direction, not distance from the camera.
                  // Only the current batch's part of data is sorted, so batches never mix.
                  return glm::dot(glm::vec3(a.centerSize), forward) >
                         glm::dot(glm::vec3(b.centerSize), forward);
                });
    }
  }
  particleInstances_.Upload(data.data(), data.size() * sizeof(ParticleInstance));
  state_.Program(*particle_);
  glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(pu_.camRight, 1, glm::value_ptr(right));
  glUniform3fv(pu_.camUp, 1, glm::value_ptr(up));
  state_.VertexArray(particleVao_);
  state_.Cull(false);
  // Sprites are tested against depth but do not write it, or the transparent edge of one could
  // hide others drawn after it.
  state_.DepthWrite(false);
  for (std::size_t k = 0; k < visible.size(); ++k) {
    const ParticleBatch& batch = list.particles[visible[k]];
    SurfaceParams s;
    s.blend = BlendMode::Alpha;
    s.texture = dot_.get();
    if (batch.material) {
      s = batch.material->Surface();
      if (s.blend == BlendMode::Opaque) s.blend = BlendMode::Alpha;
      if (!s.texture) s.texture = dot_.get();
    }
    glUniform4fv(pu_.color, 1, glm::value_ptr(s.color));
    glUniform1f(pu_.additive, s.blend == BlendMode::Additive ? 1.0f : 0.0f);
    BindTexture(s.texture);
    state_.Blend(s.blend);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.Id());
    // Batches of 10 and 5 sprites have the offsets 0 and 10, so the second one reads from 10 *
    // sizeof(ParticleInstance) onwards.
    const std::size_t base = offsets[k] * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(base + offsetof(ParticleInstance, centerSize)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(base + offsetof(ParticleInstance, rotation)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(batch.particles.size()));
    ++stats_.drawCalls;
  }
  state_.DepthWrite(true);
}

// For each flare that asks for it, reads back a finished query and issues a new one by drawing a
// tiny triangle at the flare, with colour and depth writes off. It has to run after the opaque
// meshes, whose depth it tests against. It only updates q.visible; DrawFlares does the hiding.
void GlRenderer::TestFlareOcclusion(const DrawList& list, const std::vector<int>& visible,
                                    const CameraView& camera, const glm::mat4& viewProj) {
  state_.Program(*basic_);
  glUniformMatrix4fv(bu_.matrix, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(bu_.fog, 0, 1, 0);
  BasicTexture(nullptr);
  state_.DepthTest(true);
  state_.DepthWrite(false);
  state_.Cull(false);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (int index : visible) {
    const Flare& f = list.flares[index];
    if (!f.occlusion || f.id == 0) continue;
    FlareQuery& q = flareQueries_[f.id];
    q.lastUsed = frameNumber_;
    if (q.query == 0) glGenQueries(1, &q.query);
    if (q.pending) {
      GLuint available = 0;
      glGetQueryObjectuiv(q.query, GL_QUERY_RESULT_AVAILABLE, &available);
      // Until the result is in, q.visible keeps the last answer and no new query starts. Asking
      // for the result itself at this point would make the CPU wait.
      if (!available) continue;
      GLuint passed = 0;
      glGetQueryObjectuiv(q.query, GL_QUERY_RESULT, &passed);
      q.visible = passed != 0;
      q.pending = false;
    }
    // The test point sits a little toward the camera so the light's own lens does not hide it.
    glm::vec3 toCamera = camera.position - f.position;
    const float distance = glm::length(toCamera);
    glm::vec3 point = f.position;
    // Moves the point a tenth of the way, but at most 0.5: a flare 2 away moves by 0.2, one 10
    // away by 0.5. The check avoids dividing by a distance of zero.
    if (distance > 1e-4f) point += toCamera / distance * std::min(0.5f, distance * 0.1f);
    scratch_.clear();
    // A tiny triangle around the point: a single pixel's worth of depth test.
    const glm::vec4 clip = viewProj * glm::vec4(point, 1.0f);
    // With a perspective camera, w is zero or negative for a point level with the camera or behind
    // it. It has no place on the screen, so the flare counts as hidden.
    if (clip.w <= 1e-6f) {
      q.visible = false;
      continue;
    }
    const glm::mat4 inv = glm::inverse(viewProj);
    // One pixel in normalised coordinates, which run from -1 to 1 across the frame: 2 / 800 =
    // 0.0025 at a width of 800.
    const float px = 2.0f / float(std::max(size_.x, 1)), py = 2.0f / float(std::max(size_.y, 1));
    // Shifts the point on the screen and takes it back to world space, because the matrix uniform
    // is still viewProj and will project it again. The offset is multiplied by w since the
    // perspective division takes that factor out.
    auto back = [&](float dx, float dy) {
      glm::vec4 c = clip + glm::vec4(dx * clip.w, dy * clip.w, 0.0f, 0.0f);
      glm::vec4 w = inv * c;
      return glm::vec3(w) / w.w;
    };
    scratch_.push_back({back(-px, -py), kWhite, {0, 0}});
    scratch_.push_back({back(px, -py), kWhite, {0, 0}});
    scratch_.push_back({back(0.0f, py), kWhite, {0, 0}});
    glBeginQuery(GL_ANY_SAMPLES_PASSED, q.query);
    DrawBasic(scratch_, GL_TRIANGLES);
    glEndQuery(GL_ANY_SAMPLES_PASSED);
    q.pending = true;
  }
  // The colour mask is not part of StateCache, so without this line the flares and later draws
  // would stay invisible.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::ForgetOldFlareQueries() {
  for (auto it = flareQueries_.begin(); it != flareQueries_.end();) {
    // An entry last used in frame 10 goes in frame 131, the first one where the difference is
    // above 120. A flare that returns later starts again as visible.
    if (frameNumber_ - it->second.lastUsed > 120) {
      if (it->second.query) glDeleteQueries(1, &it->second.query);
      it = flareQueries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws each flare as a quad in normalised coordinates whose size does not depend on distance. The
// depth test is off, so a flare shows whole or not at all, as its last query result says.
// TestFlareOcclusion comes first because it needs the depth test on and sets its own matrix.
void GlRenderer::DrawFlares(const DrawList& list, const std::vector<int>& visible,
                            const CameraView& camera, const glm::mat4& viewProj) {
  if (visible.empty()) return;
  TestFlareOcclusion(list, visible, camera, viewProj);
  const float aspect = AspectRatio(camera, size_);
  state_.Program(*basic_);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(bu_.matrix, 1, GL_FALSE, glm::value_ptr(identity));
  glUniform4f(bu_.color, 1, 1, 1, 1);
  glUniform3f(bu_.fog, 0, 1, 0);
  state_.Cull(false);
  state_.DepthTest(false);
  state_.DepthWrite(false);
  state_.Blend(BlendMode::Additive);
  for (int index : visible) {
    const Flare& f = list.flares[index];
    if (f.occlusion && f.id != 0) {
      auto it = flareQueries_.find(f.id);
      if (it != flareQueries_.end() && !it->second.visible) continue;
    }
    glm::vec4 clip = viewProj * glm::vec4(f.position, 1.0f);
    if (clip.w <= 1e-6f) continue;
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const float brightness = std::clamp(f.brightness, 0.0f, 1.0f);
    // Brightness shrinks the flare as well as dimming it, and size is half its height in
    // normalised units. Size 0.1, brightness 0.5 and aspect 2 give h = 0.05 and w = 0.025, which
    // cancels the stretch of a wide view.
    const float h = f.size * brightness, w = h / aspect;
    Rgba c = f.color * brightness;
    // Additive blending multiplies by the source alpha, so 1 keeps brightness from being applied
    // twice.
    c.a = 1.0f;
    scratch_.clear();
    const glm::vec3 p0(ndc.x - w, ndc.y - h, 0), p1(ndc.x + w, ndc.y - h, 0),
        p2(ndc.x + w, ndc.y + h, 0), p3(ndc.x - w, ndc.y + h, 0);
    scratch_.insert(scratch_.end(), {{p0, c, {0, 0}},
                                     {p1, c, {1, 0}},
                                     {p2, c, {1, 1}},
                                     {p0, c, {0, 0}},
                                     {p2, c, {1, 1}},
                                     {p3, c, {0, 1}}});
    BasicTexture(f.texture ? f.texture : glow_.get());
    DrawBasic(scratch_, GL_TRIANGLES);
  }
  state_.DepthTest(true);
  state_.DepthWrite(true);
}

// Expects order to be sorted by SortEntry, so that the first item of a run is its nearest. It
// moves whole runs and leaves the order inside them alone, so DrawMeshes finds the same batches
// again.
void GlRenderer::OrderBatchesNearFirst(const DrawList& list, std::vector<int>& order) {
  // Batches (runs of one mesh in one state) go out nearest first, so that what is near fills
  // the depth buffer before what it hides gets shaded; a software rasteriser pays for every
  // pixel it shades.
  struct Run {
    std::size_t first, count;
    float nearest;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < order.size();) {
    const DrawItem& head = list.items[order[i]];
    std::size_t j = i + 1;
    while (j < order.size() && list.items[order[j]].mesh == head.mesh &&
           list.items[order[j]].submesh == head.submesh &&
           SameState(list.items[order[j]].material->Surface(), head.material->Surface()))
      ++j;
    runs.push_back({i, j - i, distance_[order[i]]});
    i = j;
  }
  // Runs whose nearest items are 12, 3 and 7 away go out as 3, 7, 12. A stable sort leaves runs at
  // equal distance in state order, which saves rebinding.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  std::vector<int> sorted;
  sorted.reserve(order.size());
  for (const Run& r : runs)
    sorted.insert(sorted.end(), order.begin() + std::ptrdiff_t(r.first),
                  order.begin() + std::ptrdiff_t(r.first + r.count));
  order.swap(sorted);
}

// Renders one camera into its part of the frame. Opaque meshes come first to fill the depth buffer
// and the sky fills what they left open. Lines, blended meshes, particles and flares follow, since
// they mix with the colours already there.
void GlRenderer::DrawCamera(const DrawList& list, const CameraView& camera,
                            const Environment& env) {
  ++stats_.cameras;
  const Rect px = PixelRect(camera, size_);
  // A camera smaller than a pixel is counted in stats_.cameras but changes no GL state.
  if (px.width < 1.0f || px.height < 1.0f) return;
  glViewport(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
  glScissor(GLint(px.x), GLint(px.y), GLsizei(px.width), GLsizei(px.height));
  // The viewport does not limit glClear but the scissor box does; without it a camera with a small
  // rectangle would clear the whole frame. Depth writes must be on as well, because a depth clear
  // obeys the mask.
  glEnable(GL_SCISSOR_TEST);
  state_.DepthTest(true);
  state_.DepthWrite(true);
  switch (camera.clearFlags) {
    case ClearFlags::Skybox:
      // The sky is drawn after the opaque pass, only where nothing else is.
      glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                   1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours of earlier cameras and lets this one draw over them, as their depth no
    // longer hides anything.
    case ClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearFlags::Nothing:
      break;
  }

  CullResult visible = Cull(list, camera, size_, stats_.visibleIds);
  stats_.itemsDrawn += int(visible.items.size());
  stats_.itemsCulled += visible.culled;
  const glm::mat4 viewProj = ViewProjection(camera, size_);
  // Has to come before the passes, which read frameLights_ and fog_ from it.
  SetFrameUniforms(camera, env, viewProj);

  std::vector<int> opaque, blended;
  // Indexed like list.items and not like visible.items, so both sorts can look up a distance by
  // item index. Culled items keep 0 and are not read.
  distance_.assign(list.items.size(), 0.0f);
  for (int i : visible.items) {
    const DrawItem& item = list.items[i];
    glm::vec3 center = glm::vec3(item.model * glm::vec4(item.mesh->LocalBounds().Center(), 1.0f));
    distance_[i] = glm::distance(center, camera.position);
    (item.material->Surface().blend == BlendMode::Opaque ? opaque : blended).push_back(i);
  }
  // Opaque: batched by material and mesh, each batch near to far so hidden pixels are
  // rejected by the depth test before shading.
  sortEntries_.clear();
  for (int i : opaque) {
    const DrawItem& item = list.items[i];
    sortEntries_.push_back({StateKey(item.material->Surface()),
                            reinterpret_cast<std::uintptr_t>(item.mesh), item.submesh, distance_[i],
                            i});
  }
  std::sort(sortEntries_.begin(), sortEntries_.end());
  for (std::size_t k = 0; k < sortEntries_.size(); ++k)
    opaque[k] = sortEntries_[k].index;
  // Far to near, so each blended surface mixes with what lies behind it. The sort is stable, so
  // items at equal distance keep their order from visible.items.
  std::stable_sort(blended.begin(), blended.end(),
                   [&](int a, int b) { return distance_[a] > distance_[b]; });
  OrderBatchesNearFirst(list, opaque);

  DrawMeshes(list, opaque, true);
  if (camera.clearFlags == ClearFlags::Skybox) DrawSky(camera, env);
  DrawLines(list, visible.lines, camera);
  DrawMeshes(list, blended, false);
  DrawParticles(list, visible.particles, camera, viewProj);
  DrawFlares(list, visible.flares, camera, viewProj);
  // DrawFlares can leave additive blending on. Scissor and viewport go back to the whole frame for
  // whatever is drawn next.
  state_.Blend(BlendMode::Opaque);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size_.x, size_.y);
}

// Draws screen quads in list order and without depth, so a later quad covers an earlier one.
// Corners are in pixels with the origin at the bottom left, as the ortho matrix sets it up.
void GlRenderer::DrawOverlay(const OverlayList& overlay) {
  if (overlay.quads.empty()) return;
  glViewport(0, 0, size_.x, size_.y);
  state_.Program(*basic_);
  const glm::mat4 ortho = glm::ortho(0.0f, float(size_.x), 0.0f, float(size_.y), -1.0f, 1.0f);
  glUniformMatrix4fv(bu_.matrix, 1, GL_FALSE, glm::value_ptr(ortho));
  glUniform4f(bu_.color, 1, 1, 1, 1);
  glUniform3f(bu_.fog, 0, 1, 0);
  state_.DepthTest(false);
  state_.DepthWrite(false);
  state_.Cull(false);
  state_.Blend(BlendMode::Alpha);
  std::vector<BasicVertex> verts;
  verts.reserve(overlay.quads.size() * 6);
  // Consecutive quads with the same picture and clip go out as one draw.
  std::size_t start = 0;
  while (start < overlay.quads.size()) {
    const ScreenQuad& first = overlay.quads[start];
    std::size_t end = start;
    verts.clear();
    while (end < overlay.quads.size()) {
      const ScreenQuad& q = overlay.quads[end];
      // Clip rectangles are compared only between clipped quads; unclipped ones may hold different
      // values and still join.
      if (q.texture != first.texture || q.clipped != first.clipped ||
          (q.clipped && (q.clip.x != first.clip.x || q.clip.y != first.clip.y ||
                         q.clip.width != first.clip.width || q.clip.height != first.clip.height)))
        break;
      BasicVertex v[4];
      const Rgba color = ToRgba(q.color);
      for (int k = 0; k < 4; ++k)
        v[k] = {glm::vec3(q.corners[k], 0.0f), color, q.uvs[k]};
      verts.insert(verts.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
      ++end;
    }
    if (first.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // A negative width or height is an error in GL and would leave the old box in force. Clamped
      // to 0, the box lets nothing through.
      glScissor(GLint(std::floor(first.clip.x)), GLint(std::floor(first.clip.y)),
                GLsizei(std::max(0.0f, std::ceil(first.clip.width))),
                GLsizei(std::max(0.0f, std::ceil(first.clip.height))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    BasicTexture(first.texture);
    DrawBasic(verts, GL_TRIANGLES);
    ++stats_.drawCalls;
    start = end;
  }
  glDisable(GL_SCISSOR_TEST);
  state_.DepthTest(true);
  state_.DepthWrite(true);
  state_.Blend(BlendMode::Opaque);
}

// Reads the framebuffer that is bound, so for an offscreen frame it has to run before EndFrame,
// which binds the window again.
Image GlRenderer::ReadPixels() {
  Image image = Image::Filled(size_.x, size_.y, 0, 0, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL delivers the bottom row first, so the flip puts the top row at the start.
  FlipVertically(image);
  // A window's alpha channel means nothing once on screen; pictures are opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    image.pixels[i] = 255;
  return image;
}

// Completes the statistics, sends the commands off and waits for the frame before this one. Then
// it sets a fence behind its own commands for the next call to wait on.
void GlRenderer::EndFrame() {
  // std::unique removes only equal neighbours, so the ids have to be sorted first.
  std::sort(stats_.visibleIds.begin(), stats_.visibleIds.end());
  stats_.visibleIds.erase(std::unique(stats_.visibleIds.begin(), stats_.visibleIds.end()),
                          stats_.visibleIds.end());
  if (usingOffscreen_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  usingOffscreen_ = false;
  // Offscreen frames have no swap to send the work off; queries would never complete.
  glFlush();
  // At most one frame in flight: a software rasteriser (or an offscreen surface, which no swap
  // paces) otherwise lets frames queue up behind it, and their commands fill memory without
  // bound. The wait is for the frame before this one, so drawing still overlaps the next frame.
  if (lastFrameDone_) {
    // The timeout is in nanoseconds: the wait lasts two seconds at most, then the frame goes on.
    glClientWaitSync(lastFrameDone_, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);
    glDeleteSync(lastFrameDone_);
  }
  lastFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace

// Returns null after logging an error when Init fails, so the caller must check the result. A GL
// context has to be current.
std::unique_ptr<Renderer> CreateGlRenderer() {
  auto renderer = std::make_unique<GlRenderer>();
  if (!renderer->Init()) {
    Log::Error("The GL renderer cannot start: its shaders do not build");
    return nullptr;
  }
  return renderer;
}

}  // namespace engine::render
