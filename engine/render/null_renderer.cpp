// The headless backend: no GPU, but culling and visibility as in a drawn frame.
#include <algorithm>

#include "engine/render/renderer.h"

namespace engine::render {

namespace {
// Calls follow the frame: BeginFrame clears the statistics, each DrawCamera adds to them, and
// EndFrame tidies the visible ids.
class NullRenderer final : public Renderer {
 public:
  bool IsNull() const override { return true; }
  void BeginFrame(glm::ivec2 size, bool) override {
    // Each side is at least one pixel, so (0, 720) becomes (1, 720) and culling never sees an
    // empty frame.
    size_ = glm::max(size, glm::ivec2(1));
    stats_ = {};
  }
  void DrawCamera(const DrawList& list, const CameraView& camera, const Environment&) override {
    CullResult r = Cull(list, camera, size_, stats_.visibleIds);
    ++stats_.cameras;
    // Counts add up over cameras: an item seen by two counts twice.
    stats_.itemsDrawn += int(r.items.size());
    stats_.itemsCulled += r.culled;
  }
  void DrawOverlay(const OverlayList&) override {}
  Image ReadPixels() override { return {}; }
  void EndFrame() override {
    // Sorting comes first because std::unique only removes equal neighbours: 7, 3, 7 becomes 3, 7,
    // 7 and then 3, 7.
    std::sort(stats_.visibleIds.begin(), stats_.visibleIds.end());
    stats_.visibleIds.erase(std::unique(stats_.visibleIds.begin(), stats_.visibleIds.end()),
                            stats_.visibleIds.end());
  }
  const FrameStats& Stats() const override { return stats_; }
  glm::ivec2 FrameSize() const override { return size_; }

 private:
  glm::ivec2 size_{1, 1};
  FrameStats stats_;
};
}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() {
  return std::make_unique<NullRenderer>();
}

}  // namespace engine::render
