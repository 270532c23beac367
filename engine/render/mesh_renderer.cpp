/*
 * Turns the mesh held by an object's MeshFilter into draw items, one for each submesh. The world
 * matrix and the bounding sphere are cached and compared by version numbers, so an object that
 * stays still costs little per frame. WorldBounds keeps no such cache and transforms the box on
 * each call.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/asset_fields.h"
#include "engine/render/frustum.h"
#include "engine/render/render_system.h"

namespace engine {

RC_REGISTER_COMPONENT(MeshFilter);
RC_REGISTER_COMPONENT(MeshRenderer);

void MeshFilter::SetMesh(std::string_view name) {
  mesh = RenderSystem::Current().Assets().GetMesh(name);
}

void MeshFilter::Describe(Fields& f) {
  f.Field("mesh", mesh);
}

// The filter is looked up once and remembered, but its mesh is read on every call, so a swapped
// mesh shows at once. The pointer is borrowed from the filter's shared_ptr and must not be kept
// past it.
const render::Mesh* MeshRenderer::CurrentMesh() const {
  if (!filter_) filter_.Reset(GetComponent<MeshFilter>());
  return filter_ ? filter_->mesh.get() : nullptr;
}

const glm::mat4& MeshRenderer::ModelMatrix() const {
  // The chain's version changes with any move of the object or an ancestor.
  const unsigned long long version = transform().Version();
  // modelVersion_ starts at the largest value, so the first call normally fills the cache.
  if (version != modelVersion_) {
    model_ = transform().LocalToWorldMatrix();
    modelVersion_ = version;
  }
  return model_;
}

render::Bounds MeshRenderer::WorldBounds() const {
  const render::Mesh* mesh = CurrentMesh();
  const glm::vec3 origin = transform().Position();
  if (!mesh) return {origin, origin};
  const render::Bounds local = mesh->LocalBounds();
  const glm::mat4& m = ModelMatrix();
  render::Bounds out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick min or max for each axis: i = 5 (binary 101) takes max x, min y, max z.
    // All eight corners are needed because a rotation can make any of them the outermost.
    glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                     (i & 4) ? local.max.z : local.min.z);
    glm::vec3 w(m * glm::vec4(corner, 1.0f));
    if (i == 0) {
      // The first corner starts the box; growing it from the default zeros would always take in
      // the world origin.
      out.min = out.max = w;
    } else {
      out.min = glm::min(out.min, w);
      out.max = glm::max(out.max, w);
    }
  }
  return out;
}

void MeshRenderer::AppendDraws(render::DrawList& list, std::uint32_t id) {
  const render::Mesh* mesh = CurrentMesh();
  if (!mesh || mesh->Data().Empty()) return;
  const int submeshes = mesh->Data().SubmeshCount();
  // This call must come before the sphere test, since it is what brings modelVersion_ up to date.
  const glm::mat4& model = ModelMatrix();
  // The bounds are worked out again only when the object or its mesh changed.
  if (sphereModelVersion_ != modelVersion_ || sphereMesh_ != mesh ||
      sphereMeshVersion_ != mesh->Version()) {
    const render::Sphere s = render::WorldSphere(mesh->LocalBounds(), model);
    sphere_ = glm::vec4(s.center, s.radius);
    // The pointer catches a different mesh, and the version catches a change inside the same one.
    sphereMesh_ = mesh;
    sphereMeshVersion_ = mesh->Version();
    sphereModelVersion_ = modelVersion_;
  }
  for (int i = 0; i < submeshes; ++i) {
    const render::Material* material = DrawMaterial(i);
    // Without a material the mesh still shows, plain white, so a missing one is noticed.
    if (!material) material = &RenderSystem::Current().DefaultMaterial();
    render::DrawItem item;
    item.mesh = mesh;
    item.submesh = i;
    item.material = material;
    item.model = model;
    item.layer = gameObject().Layer();
    item.id = id;
    // Every submesh carries the sphere of the whole mesh, and they all share one id.
    item.sphere = sphere_;
    list.items.push_back(item);
  }
}

}  // namespace engine
