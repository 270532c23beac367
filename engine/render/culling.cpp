/*
 * Selects the entries of a DrawList that one camera should draw. Cull builds a frustum from the
 * camera and puts meshes, particles, lines and flares through the same steps: something to draw, a
 * layer in the mask, bounds that meet the frustum. Survivors are recorded as indices into the
 * list, so the list must keep its order while the result is in use.
 */
#include "engine/render/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine::render {

namespace {
Bounds PointsBounds(const std::vector<glm::vec3>& points, float pad) {
  Bounds b;
  if (points.empty()) return b;
  b.min = b.max = points.front();
  for (const glm::vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Half the ribbon's width on every axis covers it whichever way it turns to face the camera.
  b.min -= glm::vec3(pad);
  b.max += glm::vec3(pad);
  return b;
}
}  // namespace

// Ids are appended to visibleIds without clearing it or removing repeats, so one vector can gather
// several cameras.
CullResult Cull(const DrawList& list, const CameraView& camera, glm::ivec2 screenSize,
                std::vector<std::uint32_t>& visibleIds) {
  CullResult out;
  const Frustum frustum(ViewProjection(camera, screenSize));
  out.items.reserve(list.items.size());
  for (int i = 0; i < int(list.items.size()); ++i) {
    const DrawItem& item = list.items[i];
    // The null tests must come first, since the later ones read through the mesh. A sphere with
    // radius 0 or more is used as given, which saves transforming the mesh bounds.
    if (item.mesh == nullptr || item.material == nullptr || item.mesh->Data().Empty() ||
        !LayerInMask(item.layer, camera.cullingMask) ||
        !frustum.Intersects(item.sphere.w >= 0.0f
                                ? Sphere{glm::vec3(item.sphere), item.sphere.w}
                                : WorldSphere(item.mesh->LocalBounds(), item.model))) {
      // Counts mesh items rejected for any of these reasons; particles, lines and flares are not
      // counted.
      ++out.culled;
      continue;
    }
    out.items.push_back(i);
    if (item.id != 0) visibleIds.push_back(item.id);
  }
  for (int i = 0; i < int(list.particles.size()); ++i) {
    const ParticleBatch& batch = list.particles[i];
    if (batch.particles.empty() || !LayerInMask(batch.layer, camera.cullingMask)) continue;
    Bounds b;
    // Starting from a real particle keeps the world origin from stretching the box.
    b.min = b.max = batch.particles.front().position;
    for (const Particle& p : batch.particles) {
      b.min = glm::min(b.min, p.position - glm::vec3(p.size * 0.5f));
      b.max = glm::max(b.max, p.position + glm::vec3(p.size * 0.5f));
    }
    if (!frustum.Intersects(b)) continue;
    out.particles.push_back(i);
    if (batch.id != 0) visibleIds.push_back(batch.id);
  }
  for (int i = 0; i < int(list.lines.size()); ++i) {
    const LineStrip& line = list.lines[i];
    if (line.points.size() < 2 || !LayerInMask(line.layer, camera.cullingMask)) continue;
    float pad = std::max(line.startWidth, line.endWidth) * 0.5f;
    if (!frustum.Intersects(PointsBounds(line.points, pad))) continue;
    out.lines.push_back(i);
    if (line.id != 0) visibleIds.push_back(line.id);
  }
  for (int i = 0; i < int(list.flares.size()); ++i) {
    const Flare& flare = list.flares[i];
    if (flare.brightness <= 0.0f || !LayerInMask(flare.layer, camera.cullingMask)) continue;
    // Tested as a point, because a flare's size is a fraction of the view height and not metres;
    // it goes once the light's centre leaves the frustum.
    if (!frustum.Intersects(Sphere{flare.position, 0.0f})) continue;
    out.flares.push_back(i);
    if (flare.id != 0) visibleIds.push_back(flare.id);
  }
  return out;
}

}  // namespace engine::render
