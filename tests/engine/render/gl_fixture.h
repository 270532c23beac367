#pragma once
// One offscreen GL window shared by the tests of a binary; tests skip with a clear message
// where no GL context can be made.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace render_test {

struct GlContext {
  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
};

// Opened on first use, kept for the whole run.
GlContext& SharedGl();

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SharedGl().renderer) GTEST_SKIP() << "no OpenGL context could be made (offscreen EGL)";
    // Other tests may have made a context of their own current.
    SharedGl().window->MakeCurrent();
  }
  engine::render::Renderer& Gl() { return *SharedGl().renderer; }
};

}  // namespace render_test
