/*
 * Opens one small offscreen window on the first call; the renderer is made only if that worked, so
 * a null renderer tells GlTest to skip.
 */
#include "gl_fixture.h"

#include <cstdlib>

namespace render_test {

GlContext& SharedGl() {
  static GlContext context = [] {
    GlContext c;
    engine::render::WindowOptions options;
    options.title = "render test";
    options.width = 320;
    options.height = 240;
    options.offscreen = true;
    options.vsync = false;
    c.window = engine::render::Window::Open(options);
    if (c.window) c.renderer = engine::render::CreateGlRenderer();
    return c;
  }();
  return context;
}

}  // namespace render_test
